#!/usr/bin/env bash
# The Debian package: built by CPack from the build tree into a scratch folder, its control
# fields and file list read back (dpkg-deb -I/-c), unpacked into a scratch root (dpkg-deb -x)
# and the command line started from there; the manual pages rendered, the completion sourced;
# lintian (when installed) reports no error.
#   test_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-shlibdeps > /dev/null || fail "dpkg-shlibdeps (package dpkg-dev) is needed to build the package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$work/out/tarikon_${version}_${arch}.deb
[ -s "$deb" ] || { ls "$work/out"; fail "no tarikon_${version}_${arch}.deb"; }

# The control fields; the libraries were found in the programs (Qt, the C++ runtime).
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarikon ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for d in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6gui6 qt6-translations-l10n fonts-freefont-ttf; do
  case ", $depends" in *", $d "* | *", $d,"* | *", $d") ;; *) fail "Depends lacks $d: $depends" ;; esac
done
info=$(dpkg-deb -I "$deb")
case "$info" in *" md5sums"*) ;; *) fail "no md5sums" ;; esac

# The files: everything under /usr and owned by root, the desktop's caches left to the system.
dpkg-deb -c "$deb" > "$work/list"
awk '{print $2}' "$work/list" | grep -v '^root/root$' && fail "a file not owned by root"
awk '{print $6}' "$work/list" | grep -v '^\./usr/' | grep -v '^\./$' && fail "a file outside /usr"
grep -E 'mime\.cache|mimeinfo\.cache|/globs2?$|/usr/local' "$work/list" && fail "a cache or /usr/local in the package"
for f in usr/bin/tarikon usr/bin/tarikon-calc \
         usr/share/man/man1/tarikon.1.gz usr/share/man/man1/tarikon-calc.1.gz \
         usr/share/bash-completion/completions/tarikon usr/share/bash-completion/completions/tarikon-calc \
         usr/share/applications/tarikon.desktop usr/share/mime/packages/tarikon.xml \
         usr/share/icons/hicolor/48x48/apps/tarikon.png usr/share/icons/hicolor/256x256/apps/tarikon.png \
         usr/share/tarikon/Ot.lrf usr/share/tarikon/Tbl.lrf \
         usr/share/doc/tarikon/copyright usr/share/doc/tarikon/changelog.gz; do
  grep -q " \./$f\$" "$work/list" || fail "$f not in the package"
done
[ "$(grep -c ' \./usr/share/tarikon/examples/.*\.dU$' "$work/list")" -ge 3 ] || fail "the examples are not in the package"

# Unpacked into a scratch root, the command line runs from there and finds its examples.
root=$work/root
dpkg-deb -x "$deb" "$root"
out=$("$root/usr/bin/tarikon-calc" --version) || fail "tarikon-calc --version"
[ "$out" = "Тарикон $version" ] || fail "tarikon-calc --version: $out"
for e in "$root"/usr/share/tarikon/examples/*.dU; do
  "$root/usr/bin/tarikon-calc" run "$e" > /dev/null || fail "tarikon-calc run $(basename "$e")"
done
if command -v man > /dev/null; then
  for p in tarikon tarikon-calc; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$p.1.gz" 2>&1 > /dev/null)
    [ -z "$out" ] || fail "man $p: $out"
  done
fi
bash -c "source '$root/usr/share/bash-completion/completions/tarikon-calc' && complete -p tarikon-calc" > /dev/null ||
  fail "the completion of tarikon-calc"

if command -v lintian > /dev/null; then
  lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
  cat "$work/lintian.log"
else
  echo "lintian not installed: not run"
fi
echo "package $(basename "$deb"): ok"
