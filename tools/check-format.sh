#!/usr/bin/env bash
# Lists the project's C++ files that clang-format (.clang-format) would change; exits 1 when there
# is any, 0 when all are formatted. Usage: tools/check-format.sh [file...] (default: every tracked
# C++ file of apps/, bench/, game/, platform/, tests/). To fix one: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (tools/install-deps.sh)" >&2; exit 2; }
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'apps/*' 'bench/*' 'game/*' 'platform/*' 'tests/*' | grep -E '\.(h|hpp|cpp|cc)$')
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    bad=$((bad + 1))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "check-format: $bad of ${#files[@]} file(s) are not formatted" >&2
  exit 1
fi
echo "check-format: ${#files[@]} file(s) formatted" >&2
