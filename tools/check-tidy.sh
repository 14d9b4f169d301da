#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over every source file of apps/, game/ and
# platform/ in a build's compile_commands.json; exits 1 on any finding.
# Usage: tools/check-tidy.sh [BUILD_DIR] (default build/ci). BF_TIDY_JOBS sets the parallel runs (4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
jobs="${BF_TIDY_JOBS:-4}"
command -v run-clang-tidy >/dev/null || { echo "check-tidy: clang-tidy is not installed (tools/install-deps.sh)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: no $build/compile_commands.json (configure first)" >&2; exit 2; }
cd "$root"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "^$root/(apps|game|platform)/" >"$out" 2>&1 || status=$?
# Findings only: the file, line, check and message of each, once.
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^/.*: (warning|error): ' | sed "s|^$root/||" | sort -u || true)"
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then echo "$findings"; else sed 's/\x1b\[[0-9;]*m//g' "$out" | tail -40; fi
  echo "check-tidy: clang-tidy found problems (see .clang-tidy for the checks)" >&2
  exit 1
fi
echo "check-tidy: no findings" >&2
