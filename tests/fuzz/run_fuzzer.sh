#!/usr/bin/env bash
# Runs one libFuzzer target for a fixed time and says what it reached and found. Fails on any
# crash, leak, timeout or sanitizer report; the inputs that caused one are saved in WORK/found.
#
# usage: run_fuzzer.sh [--fresh] FUZZER SEEDS CORPUS WORK SECONDS [DICTIONARY]
#   SEEDS   the committed seed corpus, only ever read
#   CORPUS  the corpus the fuzzer grows, from run to run (a copy of SEEDS on the first one)
#   WORK    the run's log, its scratch folder and what it found
#   --fresh starts CORPUS again from a copy of SEEDS and empties WORK
set -euo pipefail

fresh=0
if [[ ${1:-} == --fresh ]]; then
  fresh=1
  shift
fi
if [[ $# -lt 5 || $# -gt 6 ]]; then
  echo "usage: $0 [--fresh] FUZZER SEEDS CORPUS WORK SECONDS [DICTIONARY]" >&2
  exit 2
fi
fuzzer=$1 seeds=$2 corpus=$3 work=$4 seconds=$5 dictionary=${6:-}
name=$(basename "$fuzzer")
if [[ ! -d $seeds ]]; then
  echo "$name: no seed corpus at $seeds (commit at least one input there)" >&2
  exit 2
fi

if [[ $fresh == 1 ]]; then
  rm -rf "$corpus" "$work"
fi
mkdir -p "$corpus" "$work"
if [[ -z $(ls -A "$corpus") ]]; then
  cp -R "$seeds/." "$corpus/"
fi
# What earlier runs found stays; this run reports only what it adds.
rm -rf "$work/tmp"
mkdir -p "$work/found" "$work/tmp"
touch "$work/started"

arguments=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$work/found/")
if [[ -n $dictionary ]]; then
  arguments+=(-dict="$dictionary")
fi
# The targets' scratch folders go into the run's folder; a crash leaves its folder for a look.
status=0
TMPDIR="$work/tmp" "$fuzzer" "${arguments[@]}" "$corpus" >"$work/log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -n 1)
found=$(find "$work/found" -type f -newer "$work/started" | sort)
if [[ $status == 0 && -z $found ]]; then
  echo "$name: ${executions:-?} executions (${rate:-?}/s), nothing found"
  exit 0
fi
tail -n 60 "$work/log"
echo "$name: ${executions:-?} executions (${rate:-?}/s), FOUND a fault (exit $status):" \
  "${found:-no input saved}" "(log: $work/log)"
exit 1
