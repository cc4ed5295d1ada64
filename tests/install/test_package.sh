#!/usr/bin/env bash
# The Debian packages: built by CPack from the build tree into a scratch folder, their control
# fields and file lists read back (dpkg-deb -f/-c), unpacked into a scratch root (dpkg-deb -x) and
# the programs started from there without a display: a PDF report with pages, a chart, the window's
# --version and --check. The manual pages render in any locale, the completion is sourced, the
# AppStream data validate and lintian reports no error, warning or hardening tag.
#   test_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-shlibdeps > /dev/null || fail "dpkg-shlibdeps (package dpkg-dev) is needed to build the packages"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
upstream=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
version=$upstream-1
arch=$(dpkg --print-architecture)
deb() { echo "$work/out/$1_${version}_${arch}.deb"; }
for p in tarikon-calc tarikon-calc-draw tarikon; do
  [ -s "$(deb $p)" ] || { ls "$work/out"; fail "no $(basename "$(deb $p)")"; }
done

# The control fields. Each package depends on what its own programs need: the command line on
# no graphics library at all, the drawing program and the window on Qt (read from the programs).
field() { dpkg-deb -f "$(deb "$1")" "$2"; }
has() {  # has PACKAGE FIELD DEP: DEP is among the packages the field names
  case ", $(field "$1" "$2")," in *", $3 "* | *", $3,"*) ;; *) fail "$1: $2 lacks $3: $(field "$1" "$2")" ;; esac
}
for p in tarikon-calc tarikon-calc-draw tarikon; do
  [ "$(field $p Package)" = $p ] || fail "Package: $(field $p Package)"
  [ "$(field $p Version)" = "$version" ] || fail "$p Version: $(field $p Version)"
  [ "$(field $p Architecture)" = "$arch" ] || fail "$p Architecture: $(field $p Architecture)"
  [ "$(field $p Section)" = science ] || fail "$p Section: $(field $p Section)"
  [ "$(field $p Source)" = tarikon ] || [ $p = tarikon ] || fail "$p Source: $(field $p Source)"
  [ -n "$(field $p Maintainer)" ] || fail "$p: no Maintainer"
  field $p Description | grep -q GERG-2008 || fail "$p: the Description does not name GERG-2008"
  field $p Description | grep -q 'by GSSSD' && fail "$p: the Description says gas properties come by GSSSD MR 113-03"
  has $p Depends libc6
  has $p Depends libstdc++6
  case "$(dpkg-deb -I "$(deb $p)")" in *" md5sums"*) ;; *) fail "$p: no md5sums" ;; esac
done
case "$(field tarikon-calc Depends)" in *qt6* | *libx* | *libgl* | *font*) fail "tarikon-calc depends on graphics: $(field tarikon-calc Depends)" ;; esac
has tarikon-calc Recommends tarikon-calc-draw
for d in tarikon-calc libqt6gui6 libqt6charts6 fonts-freefont-ttf; do has tarikon-calc-draw Depends $d; done
for d in tarikon-calc libqt6widgets6 libqt6gui6 qt6-translations-l10n fonts-freefont-ttf; do has tarikon Depends $d; done
case "$(field tarikon Depends)" in *"tarikon-calc (= $version)"*) ;; *) fail "tarikon: not tied to its tarikon-calc" ;; esac

# The files: everything under /usr and owned by root, the desktop's caches left to the system;
# each file in one package.
for p in tarikon-calc tarikon-calc-draw tarikon; do
  dpkg-deb -c "$(deb $p)" > "$work/$p.list"
  awk '{print $2}' "$work/$p.list" | grep -v '^root/root$' && fail "$p: a file not owned by root"
  awk '{print $6}' "$work/$p.list" | grep -v '^\./usr/' | grep -v '^\./$' && fail "$p: a file outside /usr"
  grep -E 'mime\.cache|mimeinfo\.cache|/globs2?$|/usr/local' "$work/$p.list" && fail "$p: a cache or /usr/local"
  grep -q " \./usr/share/doc/$p/copyright\$" "$work/$p.list" || fail "$p: no copyright"
  grep -q " \./usr/share/doc/$p/changelog.Debian.gz\$" "$work/$p.list" || fail "$p: no changelog.Debian.gz"
done
cat "$work"/*.list | grep -v '^d' | sed -E 's/^([^ ]+ +){5}//' | sort | uniq -d | grep . && fail "a file in two packages"
in_package() {  # in_package PACKAGE FILE...
  local p=$1
  shift
  for f in "$@"; do grep -q " \./$f\$" "$work/$p.list" || fail "$f not in $p"; done
}
in_package tarikon-calc usr/bin/tarikon-calc usr/share/tarikon/Ot.lrf usr/share/tarikon/Tbl.lrf \
  usr/share/man/man1/tarikon-calc.1.gz usr/share/man/ru/man1/tarikon-calc.1.gz \
  usr/share/bash-completion/completions/tarikon-calc
in_package tarikon-calc-draw usr/libexec/tarikon/tarikon-calc-draw
in_package tarikon usr/bin/tarikon usr/share/man/man1/tarikon.1.gz usr/share/man/ru/man1/tarikon.1.gz \
  usr/share/bash-completion/completions/tarikon usr/share/applications/tarikon.desktop \
  usr/share/mime/packages/tarikon.xml usr/share/icons/hicolor/48x48/apps/tarikon.png \
  usr/share/icons/hicolor/256x256/apps/tarikon.png usr/share/metainfo/tarikon.metainfo.xml \
  usr/share/tarikon/help/guide.html
[ "$(grep -c ' \./usr/share/tarikon/examples/.*\.dU$' "$work/tarikon-calc.list")" -ge 3 ] || fail "the examples are not in tarikon-calc"

# Unpacked into a scratch root, the programs run from there without a display and find their data.
root=$work/root
for p in tarikon-calc tarikon-calc-draw tarikon; do dpkg-deb -x "$(deb $p)" "$root"; done
here=$work/here
mkdir "$here"
cd "$here"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$("$root/usr/bin/tarikon-calc" --version) || fail "tarikon-calc --version"
[ "$out" = "Тарикон $upstream" ] || fail "tarikon-calc --version: $out"
examples=("$root"/usr/share/tarikon/examples/*.dU)
for e in "${examples[@]}"; do
  "$root/usr/bin/tarikon-calc" run "$e" > /dev/null || fail "tarikon-calc run $(basename "$e")"
done
"$root/usr/bin/tarikon-calc" report "${examples[0]}" -o X.pdf > "$work/report.log" 2>&1 ||
  { cat "$work/report.log"; fail "tarikon-calc report -o X.pdf"; }
[ "$(head -c 5 X.pdf)" = "%PDF-" ] || fail "X.pdf is not a PDF"
if command -v pdfinfo > /dev/null; then
  pages=$(pdfinfo X.pdf | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -ge 1 ] || fail "X.pdf has no page"
else
  grep -aq '/Type /Page\b' X.pdf || fail "X.pdf has no page"
fi
"$root/usr/bin/tarikon-calc" plot "${examples[0]}" -o X.svg > "$work/plot.log" 2>&1 ||
  { cat "$work/plot.log"; fail "tarikon-calc plot"; }
grep -q '<svg' X.svg || fail "X.svg is not an SVG"
out=$("$root/usr/bin/tarikon" --version 2>&1) || fail "tarikon --version: $out"
[ "$out" = "tarikon $upstream" ] || fail "tarikon --version: $out"
out=$("$root/usr/bin/tarikon" --check 2>&1) || fail "tarikon --check: $out"
case "$out" in *ok) ;; *) fail "tarikon --check: $out" ;; esac

# Without the drawing program, the command line still computes and says what a PDF needs.
rm "$root/usr/libexec/tarikon/tarikon-calc-draw"
"$root/usr/bin/tarikon-calc" report "${examples[0]}" -o X.txt > /dev/null 2>&1 || fail "report -o X.txt without tarikon-calc-draw"
rc=0
out=$("$root/usr/bin/tarikon-calc" report "${examples[0]}" -o Y.pdf 2>&1) || rc=$?
[ "$rc" -eq 2 ] || fail "report -o Y.pdf without tarikon-calc-draw: exit $rc"
case "$out" in *tarikon-calc-draw*) ;; *) fail "report -o Y.pdf without tarikon-calc-draw: $out" ;; esac

# The manual pages: NAME and SYNOPSIS, without a warning, in a UTF-8 locale and in the C locale.
if command -v man > /dev/null; then
  for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/ru/man1/*.1.gz; do
    name=$(basename "$page" .1.gz)
    for locale in C C.UTF-8; do
      out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1) || fail "man $page ($locale)"
      case "$out" in *warning*) fail "man $page ($locale): $out" ;; esac
      case "$out" in *"$name - "*) ;; *) fail "man $page ($locale) has no NAME: $out" ;; esac
      [ "$(printf '%s\n' "$out" | grep -c "^ *$name")" -ge 2 ] || fail "man $page ($locale) has no SYNOPSIS: $out"
    done
  done
fi
bash -c "source '$root/usr/share/bash-completion/completions/tarikon-calc' && complete -p tarikon-calc" > /dev/null ||
  fail "the completion of tarikon-calc"

if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/tarikon.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi

if command -v lintian > /dev/null; then
  debs=("$(deb tarikon-calc)" "$(deb tarikon-calc-draw)" "$(deb tarikon)")
  lintian -I --fail-on error,warning "${debs[@]}" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
  grep -q 'hardening' "$work/lintian.log" && { cat "$work/lintian.log"; fail "lintian: a hardening tag"; }
  cat "$work/lintian.log"
else
  echo "lintian not installed: not run"
fi
echo "packages $(cd "$work/out" && echo *.deb): ok"
