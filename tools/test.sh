#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and warnings as errors, runs every test, builds
# the browser version and runs its tests in headless Chromium, then fuzzes each parser for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh --tests
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"
ctest --preset ci -j"$(nproc)"
# The browser build, and its tests in headless Chromium (docs/web.md).
./tools/web/test.sh
# A short bounded run of every fuzz target (their own clang build; docs/hardening.md has a longer one).
./tools/fuzz.sh 20
