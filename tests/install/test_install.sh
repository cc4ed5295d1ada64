#!/usr/bin/env bash
# The installed program: `cmake --install` into a fresh prefix, then both programs started from
# PREFIX/bin in an empty folder, the tree moved after the install and no display, find their
# data (the drawing program in libexec/tarikon too: a PDF report and a chart), a .dU file named
# on the command line is read, and the desktop entry, the icon and the MIME type of .dU files
# are in place. The window's options that show no window need no display and write nothing.
#   test_install.sh BUILD_DIR
set -euo pipefail
build=$1
no_templates="Не найдены вспомогательные файлы"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

for f in bin/tarikon bin/tarikon-calc; do [ -x "$prefix/$f" ] || fail "$f not installed"; done
for f in share/tarikon/Ot.lrf share/tarikon/Tbl.lrf share/applications/tarikon.desktop \
         share/mime/packages/tarikon.xml share/icons/hicolor/48x48/apps/tarikon.png \
         share/icons/hicolor/256x256/apps/tarikon.png; do
  [ -s "$prefix/$f" ] || fail "$f not installed"
done
# The icon is a real PNG of its size: the signature, then the IHDR width and height (256 = 0x100).
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/tarikon.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is not a PNG"
[ "$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/tarikon.png" | tr -d ' \n')" = 0000010000000100 ] ||
  fail "the 256x256 icon has another size"

# The desktop entry: valid, in the menu under Science and Engineering, opening .dU files.
desktop=$prefix/share/applications/tarikon.desktop
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: the entry is checked by its lines only"
fi
grep -qx 'Name=Тарикон' "$desktop" || fail "Name"
grep -q '^GenericName\[ru\]=.' "$desktop" || fail "GenericName[ru]"
grep -qx 'Categories=Science;Engineering;' "$desktop" || fail "Categories"
grep -qx 'Exec=tarikon %f' "$desktop" || fail "Exec passes the file"
grep -qx 'Icon=tarikon' "$desktop" || fail "Icon"
grep -qx 'MimeType=application/x-tarikon;' "$desktop" || fail "MimeType"

# The MIME type: the install brought the prefix's MIME database up to date when the tool is
# there; the glob matches .dU whatever the case.
if command -v update-mime-database > /dev/null; then
  grep -q ':application/x-tarikon:\*\.du$' "$prefix/share/mime/globs2" || fail "application/x-tarikon not in the MIME database"
  [ -s "$prefix/share/mime/mime.cache" ] || fail "no mime.cache"
  if command -v update-desktop-database > /dev/null; then
    grep -q '^application/x-tarikon=tarikon.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
      fail "the desktop entry is not the handler of application/x-tarikon"
  fi
else
  echo "update-mime-database not installed: the MIME file is checked by its lines only"
fi
grep -q '<mime-type type="application/x-tarikon">' "$prefix/share/mime/packages/tarikon.xml" || fail "mime-type"
grep -q '<glob pattern="\*.du"/>' "$prefix/share/mime/packages/tarikon.xml" || fail "glob"

# Started from the prefix, in an empty folder, with the prefix moved after the install: the
# templates are found next to the program, not in the source or build tree.
mv "$prefix" "$work/moved"
prefix=$work/moved
empty=$work/empty
mkdir "$empty"
cd "$empty"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$("$prefix/bin/tarikon" --check 2>&1) || fail "tarikon --check in an empty folder: $out"
[ -z "$(ls -A "$empty")" ] || fail "tarikon --check wrote into the folder: $(ls -A "$empty")"
out=$("$prefix/bin/tarikon" --version 2>&1) || fail "tarikon --version: $out"
case "$out" in "tarikon "[0-9]*) ;; *) fail "tarikon --version: $out" ;; esac
out=$("$prefix/bin/tarikon" --help 2>&1) || fail "tarikon --help: $out"
case "$out" in *--check*) ;; *) fail "tarikon --help: $out" ;; esac
rc=0
"$prefix/bin/tarikon" --no-such-option > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "tarikon --no-such-option: exit $rc"
# An output that cannot be written (a full disk) is an error, as for the command line.
for o in --version --help --check; do
  rc=0
  out=$("$prefix/bin/tarikon" $o 2>&1 > /dev/full) || rc=$?
  [ "$rc" -eq 2 ] || fail "tarikon $o > /dev/full: exit $rc"
  case "$out" in *"не удалось записать вывод"*) ;; *) fail "tarikon $o > /dev/full: $out" ;; esac
done

# The drawing program (libexec/tarikon) finds the templates of the same tree: a PDF report with
# pages, and a chart.
example=$(ls "$prefix"/share/tarikon/examples/*.dU | head -1)
"$prefix/bin/tarikon-calc" report "$example" -o "$work/report.pdf" > "$work/report.log" 2>&1 ||
  { cat "$work/report.log"; fail "tarikon-calc report -o X.pdf"; }
[ "$(head -c 5 "$work/report.pdf")" = "%PDF-" ] || fail "report.pdf is not a PDF"
grep -aq '/Type /Page\b' "$work/report.pdf" || fail "report.pdf has no page"
"$prefix/bin/tarikon-calc" plot "$example" -o "$work/chart.svg" > "$work/plot.log" 2>&1 ||
  { cat "$work/plot.log"; fail "tarikon-calc plot"; }
grep -q '<svg' "$work/chart.svg" || fail "chart.svg is not an SVG"

rc=0
out=$("$prefix/bin/tarikon-calc" report --defaults -o report.html 2>&1) || rc=$?
case "$out" in *"$no_templates"*) fail "tarikon-calc report: $out" ;; esac
[ "$rc" -le 1 ] || fail "tarikon-calc report exits $rc: $out"

# A file named on the command line: one saved by the command line is read; a missing one is
# named in a message.
"$prefix/bin/tarikon-calc" run --defaults --set NameIzmTrub=Проверка --save "$empty/point.dU" > /dev/null 2>&1 || true
[ -s "$empty/point.dU" ] || fail "tarikon-calc run --save wrote nothing"
out=$("$prefix/bin/tarikon" --check "$empty/point.dU" 2>&1) || fail "tarikon --check point.dU: $out"
rc=0
out=$("$prefix/bin/tarikon" --check no-such-file.dU 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "a missing file: exit $rc"
case "$out" in *"Файл не найден: «no-such-file.dU»"*) ;; *) fail "a missing file: $out" ;; esac

# The bundled examples are installed beside the templates, load in the program and compute
# without a blocking message.
n=0
for e in "$prefix"/share/tarikon/examples/*.dU; do
  [ -s "$e" ] || continue
  n=$((n + 1))
  out=$("$prefix/bin/tarikon" --check "$e" 2>&1) || fail "tarikon --check $(basename "$e"): $out"
  out=$("$prefix/bin/tarikon-calc" run "$e" 2>&1) || fail "tarikon-calc run $(basename "$e"): $out"
  out=$("$prefix/bin/tarikon-calc" run "$e" --sep . 2>&1) || fail "tarikon-calc run $(basename "$e") --sep .: $out"
done
[ "$n" -eq 3 ] || fail "$n examples installed, 3 expected"

# The guide of "Справка" → "Руководство" is installed beside them; the help of a field is built in.
grep -q '<h2 id="first">' "$prefix/share/tarikon/help/guide.html" || fail "the guide is not installed"
out=$("$prefix/bin/tarikon-calc" help PizbStr 2>&1) || fail "tarikon-calc help PizbStr: $out"

# Without the templates the working area is blocked: the checks above were not vacuous.
rm -r "$prefix/share/tarikon"
rc=0
out=$("$prefix/bin/tarikon" --check 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "without templates: exit $rc"
case "$out" in *"$no_templates"*) ;; *) fail "without templates: $out" ;; esac
rc=0
out=$("$prefix/bin/tarikon-calc" report --defaults -o "$work/again.pdf" 2>&1) || rc=$?
[ "$rc" -eq 2 ] || fail "report without templates: exit $rc"
case "$out" in *"$no_templates"*) ;; *) fail "report without templates: $out" ;; esac
echo "installed program: ok"
