#!/usr/bin/env bash
# Whole set-up of Тарикон on a Debian 12 machine, as root.
#   bash tools/bootstrap.sh run    install what is missing, build, start the program (without a
#                                  display: check its start-up and say how to reach the window)
#   bash tools/bootstrap.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-test}
packages=(build-essential cmake pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev nlohmann-json3-dev librandom123-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-freefont-ttf
          poppler-utils desktop-file-utils shared-mime-info qt6-translations-l10n
          dpkg-dev lintian man-db appstream ccache)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${BUILD_DIR:-build}
# ccache keeps compiled objects between builds and between checkouts of the tree: paths are
# taken relative to the checkout and the build folder is left out of the key.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j"$(nproc)"

case "$mode" in
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      # A window nobody can see would only wait: the start-up is checked without it, and the
      # way to the window is said.
      program=$(pwd)/$build/src/app/tarikon
      echo "There is no display here (DISPLAY is not set), so the window cannot be shown." >&2
      echo "The start-up, checked without the window ($program --check):" >&2
      "$program" --check || exit
      echo "To work in the window, log in with a display (at the machine's desktop, or" >&2
      echo "'ssh -X $(id -un)@$(hostname)') and start: $program" >&2
      exit 0
    fi
    exec "$build/src/app/tarikon"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
