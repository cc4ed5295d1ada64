#!/usr/bin/env bash
# CPU time (user + system) of whole processes, the dynamic loading of their libraries included,
# as the mean of N runs in milliseconds.
#   tools/process_time.sh [-n N] COMMAND [ARGS...]   a command that exits by itself
#   tools/process_time.sh [-n N] --window PROGRAM [ARGS...]
#        a windowed program, started under a fresh Xvfb + openbox: its CPU time until its first
#        window is shown and painted (the program is stopped then); needs xvfb and xdotool
# Examples:
#   tools/process_time.sh -n 50 build/src/app/tarikon-calc run data/examples/*1*.dU
#   tools/process_time.sh -n 10 --window build/src/app/tarikon
set -euo pipefail
runs=20
if [ "${1:-}" = -n ]; then runs=$2; shift 2; fi
[ $# -gt 0 ] || { sed -n '2,12p' "$0" >&2; exit 2; }

ms() { awk -v t="$1" -v n="$runs" 'BEGIN { printf "%.2f", t * 1000 / n }'; }

if [ "$1" != --window ]; then
  TIMEFORMAT='%3U %3S'
  times=$( { time (for ((i = 0; i < runs; i++)); do "$@" > /dev/null 2>&1 || true; done) ; } 2>&1 | tail -1)
  user=${times% *}
  sys=${times#* }
  echo "$(ms "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')") ms CPU per run (user $(ms "$user"), system $(ms "$sys")), $runs runs: $*"
  exit 0
fi

shift
# The program runs in a scratch folder (its data folder Kvoc/ is made there): a path to it is
# made absolute first.
prog=$1
shift
if [[ $prog == */* ]]; then prog=$(realpath "$prog"); fi
set -- "$prog" "$@"
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || { echo "--window needs Xvfb and xdotool" >&2; exit 2; }
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true' EXIT
export DISPLAY=$display
for ((i = 0; i < 50; i++)); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
if command -v openbox > /dev/null; then openbox > /dev/null 2>&1 & fi
work=$(mktemp -d)
tick=$(getconf CLK_TCK)
total=0
for ((i = 0; i < runs; i++)); do
  (cd "$work" && exec "$@") > /dev/null 2>&1 &
  pid=$!
  # Shown: the window is mapped; painted: the program has gone idle after it (its CPU time
  # stands still for 0.2 s).
  xdotool search --sync --onlyvisible --pid "$pid" > /dev/null 2>&1 || true
  last=-1
  while :; do
    read -r -a stat < "/proc/$pid/stat"
    now=$((stat[13] + stat[14]))
    [ "$now" -eq "$last" ] && break
    last=$now
    sleep 0.2
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  total=$((total + last))
done
rm -rf "$work"
echo "$(awk -v t="$total" -v n="$runs" -v k="$tick" 'BEGIN { printf "%.0f", t * 1000 / k / n }') ms CPU to the first painted window, mean of $runs runs (clock ticks of $((1000 / tick)) ms): $*"
