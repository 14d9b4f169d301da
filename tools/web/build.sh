#!/usr/bin/env bash
# Builds the browser version into build/web (brindlefrost.html, .js, .wasm, .data).
# Installs what is missing (Debian's emscripten and the header-only libraries), builds the other
# libraries once from Debian's source packages into a cache outside the checkout (deps.sh:
# ~/.cache/brindlefrost-web, or $BF_WEB_CACHE), then the game. emscripten's own ports download at
# build time, so none is used.
set -euo pipefail
. "$(dirname "$0")/env.sh"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# --- the tools --------------------------------------------------------------------------------
"$BF_WEB_ROOT/tools/install-deps.sh"
need=()
for p in emscripten cmake ninja-build dpkg-dev libglm-dev nlohmann-json3-dev libcli11-dev libtweeny-dev libstb-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}" \
    || { "${sudo_cmd[@]}" apt-get update && "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"; }
fi

"$(dirname "$0")/deps.sh"

# --- the game ------------------------------------------------------------------------------------
export PKG_CONFIG_LIBDIR=$BF_WEB_PREFIX/lib/pkgconfig:$BF_WEB_PREFIX/share/pkgconfig
if [ ! -f "$BF_WEB_BUILD/build.ninja" ]; then
  emcmake cmake -S "$BF_WEB_ROOT" -B "$BF_WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBF_WEB_PREFIX="$BF_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$BF_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$BF_WEB_PREFIX" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
    -DBF_BUILD_TESTS=OFF -DBF_BUILD_BENCH=OFF
fi
cmake --build "$BF_WEB_BUILD" -j"$BF_WEB_JOBS" --target brindlefrost
mkdir -p "$BF_WEB_OUT"
for f in brindlefrost.html brindlefrost.js brindlefrost.wasm brindlefrost.data; do
  cp -p "$BF_WEB_BUILD/apps/brindlefrost/$f" "$BF_WEB_OUT/$f"
done
cp -p "$BF_WEB_OUT/brindlefrost.html" "$BF_WEB_OUT/index.html"
ls -l "$BF_WEB_OUT"
