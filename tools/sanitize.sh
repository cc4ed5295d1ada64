#!/usr/bin/env bash
# The test suite under the sanitizers, each in a build tree of its own at -O1 (the checks need no
# more optimisation, and the build is quicker than at -O2):
#   thread   ThreadSanitizer over everything that runs worker threads: the command line's batch
#            and Monte Carlo check, and the window's batch dialog, Monte Carlo panel and archive
#            dialog (build-tsan; only those five test programs and what they need are built)
#   address  the whole suite under AddressSanitizer, LeakSanitizer and UBSan (build-asan)
#   all      both, thread first (the default)
# Run after tools/bootstrap.sh has installed what the build needs. A report of a sanitizer fails
# the run. BUILD_JOBS sets the build's parallel jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
jobs=${BUILD_JOBS:-$(nproc)}
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DTARIKON_BENCH=OFF
        "${launcher[@]}")
export QT_QPA_PLATFORM=offscreen
tools=$(pwd)/tools

thread() {
  local build=${TSAN_BUILD_DIR:-build-tsan}
  local tests=(test_cli_batch test_cli_mc test_batch_dialog test_monte_carlo_panel test_archive_dialog)
  cmake -S . -B "$build" -DTARIKON_SANITIZE_THREAD=ON "${common[@]}"
  cmake --build "$build" -j"$jobs" --target "${tests[@]}"
  local failed=0
  for t in "${tests[@]}"; do
    echo "== $t under ThreadSanitizer"
    TSAN_OPTIONS="halt_on_error=1 exitcode=66 history_size=7 second_deadlock_stack=1 suppressions=$tools/tsan.supp" \
      "$build/tests/$t" || { echo "== $t: FAILED under ThreadSanitizer"; failed=1; }
  done
  return "$failed"
}

address() {
  local build=${ASAN_BUILD_DIR:-build-asan}
  cmake -S . -B "$build" -DTARIKON_SANITIZE=ON "${common[@]}"
  cmake --build "$build" -j"$jobs"
  # The package test makes a Debian package of the programs and reads it with lintian: it checks
  # packaging, which the sanitizers add nothing to (and a package of instrumented programs is
  # not one anybody installs).
  (cd "$build" &&
     ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1" \
     LSAN_OPTIONS="suppressions=$tools/lsan.supp:print_suppressions=0" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     ctest --output-on-failure -j"$jobs" --timeout 900 -E '^package$')
}

case "$what" in
  address) address ;;
  thread) thread ;;
  all)
    # Both run whatever the first found; either failing fails the whole.
    status=0
    thread || status=1
    address || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 [address|thread|all]" >&2
    exit 2
    ;;
esac
