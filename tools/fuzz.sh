#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz a fixed number of times, starting from
# its seed corpus in fuzz/corpus/NAME. New inputs go to build/fuzz/corpus/NAME,
# a crash to build/fuzz/crash-NAME-*. FUZZ_RUNS scales every target's count
# (FUZZ_RUNS=10 runs each ten times as long).
set -euo pipefail
cd "$(dirname "$0")/.."

scale=${FUZZ_RUNS:-1}
failed=()
# Runs per target: the whole-game ones start an engine per input.
declare -A runs=(
  [fuzz_script]=100000
  [fuzz_ui_events]=20000
  [fuzz_game_input]=150
  [fuzz_profile_file]=100
  [fuzz_profile_table]=150
)
for bin in build/fuzz/fuzz_*; do
  [[ -x $bin ]] || continue
  name=$(basename "$bin")
  n=$(( ${runs[$name]:-20000} * scale ))
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  dict=()
  [[ -f fuzz/$name.dict ]] && dict=(-dict="fuzz/$name.dict")
  echo "fuzz: $name, $n runs"
  if ! "$bin" -runs="$n" -max_len=8192 -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crash-$name-" "${dict[@]}" "$work" "fuzz/corpus/$name" \
      >"build/fuzz/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "build/fuzz/$name.log" >&2
  else
    # -a: the log may quote an input's raw bytes.
    grep -a -E "^stat::number_of_executed_units|^Done" "build/fuzz/$name.log" | tail -n 1
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]} (logs in build/fuzz/NAME.log)" >&2
  exit 1
fi
echo "fuzz: every target ran clean"
