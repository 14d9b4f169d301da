#!/usr/bin/env bash
# Installs what building and playing need (nothing for the tests), builds the game and starts it
# (arguments go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)" --target brindlefrost
exec ./build/play/apps/brindlefrost/brindlefrost "$@"
