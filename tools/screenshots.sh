#!/usr/bin/env bash
# Pictures of every page of the main window for a filled-in metering point, under a virtual
# X display with the program's own font. Usage: tools/screenshots.sh [BUILD_DIR] [OUTDIR]
#   BUILD_DIR defaults to build, OUTDIR to docs/screenshots; docs/tarikon.png is the main page.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshots}
cmake --build "$build" --target tarikon-screenshots -j2
xvfb-run -a -s "-screen 0 1280x900x24" "$build/tools/screenshots/tarikon-screenshots" "$out"
cp "$out/main.png" docs/tarikon.png
