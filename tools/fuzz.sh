#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs every target at once, each for the
# given number of seconds on its committed seeds (tests/fuzz/corpus/<target>/) plus what it finds.
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET]   (default 20; docs/hardening.md gives a longer run)
# Prints the executions of each target; exits 1 when a target found a crash (the input is kept as
# build/fuzz/runs/<target>/crash-* and reproduces with: build/fuzz/tests/fuzz/fuzz_<target> FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(prefs script scene tree controller settings mesh)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
runs=build/fuzz/runs
for t in "${targets[@]}"; do
  work=$runs/$t
  rm -rf "$work"
  mkdir -p "$work/found"
  (
    set +e
    build/fuzz/tests/fuzz/fuzz_$t -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/found" "tests/fuzz/corpus/$t" >"$work/log.txt" 2>&1
    echo $? >"$work/rc"
  ) &
done
wait
failed=0
for t in "${targets[@]}"; do
  work=$runs/$t
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || echo "?")
  rc=$(cat "$work/rc")
  if [ "$rc" = 0 ]; then
    echo "fuzz_$t: $execs executions in ${seconds} s, no fault"
  else
    failed=1
    echo "fuzz_$t: FAULT (exit $rc) after $execs executions; see $work/log.txt and $work/crash-*"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$work/log.txt" || true
  fi
done
exit $failed
