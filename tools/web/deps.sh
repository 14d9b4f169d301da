#!/usr/bin/env bash
# Builds the browser build's libraries once into $BF_WEB_CACHE/prefix (~/.cache/brindlefrost-web):
# SDL2, fmt, yaml-cpp, Bullet, Recast/Detour, FreeType, Ogg and Vorbis from the release's own source
# packages (a deb-src entry is added when there is none), compiled for WebAssembly with emcmake.
# Rebuilds only when this script changes. Called by build.sh.
set -euo pipefail
. "$(dirname "$0")/env.sh"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# --- the dependencies' sources, from the release's own source packages --------------------------
packages=(libsdl2 fmtlib yaml-cpp bullet recastnavigation freetype libogg libvorbis)
src=$BF_WEB_CACHE/src
mkdir -p "$src"
stamp=$BF_WEB_PREFIX/.built-$(md5sum "$0" | cut -c1-12)
if [ ! -f "$stamp" ]; then
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/brindlefrost-deb-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update
  fi
  (cd "$src" && for p in "${packages[@]}"; do
     ls "$src"/${p}_*.dsc >/dev/null 2>&1 || apt-get source --download-only "$p" \
       || { "${sudo_cmd[@]}" apt-get update && apt-get source --download-only "$p"; }
   done)

  rm -rf "$BF_WEB_CACHE/work" "$BF_WEB_PREFIX"
  mkdir -p "$BF_WEB_CACHE/work" "$BF_WEB_PREFIX"
  unpack() {  # unpack PACKAGE: the patched source tree's path
    local dsc; dsc=$(ls "$src"/"$1"_*.dsc | sort | tail -n 1)
    (cd "$BF_WEB_CACHE/work" && dpkg-source --no-check -x "$dsc" "$1" >/dev/null)
    echo "$BF_WEB_CACHE/work/$1"
  }
  # emcmake's own emulator line passes a flag Node 20 refuses, which breaks configure-time checks.
  cmake_dep() {  # cmake_dep PACKAGE [cmake options...]
    local p=$1; shift
    local dir; dir=$(unpack "$p")
    echo "== $p"
    emcmake cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$BF_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$BF_WEB_PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$BF_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
      "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
      -DCMAKE_C_FLAGS="-O2 -fexceptions" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$dir/_configure.log" 2>&1 \
      || { tail -n 30 "$dir/_configure.log"; echo "error: configuring $p failed"; exit 1; }
    cmake --build "$dir/_build" -j"$BF_WEB_JOBS" >"$dir/_build.log" 2>&1 \
      || { tail -n 30 "$dir/_build.log"; echo "error: building $p failed"; exit 1; }
    cmake --install "$dir/_build" >/dev/null
  }
  export PKG_CONFIG_LIBDIR=$BF_WEB_PREFIX/lib/pkgconfig:$BF_WEB_PREFIX/share/pkgconfig
  cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake_dep fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_dep yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
  cmake_dep bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  cmake_dep recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
  cmake_dep freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep libogg -DINSTALL_DOCS=OFF
  cmake_dep libvorbis
  # The header-only libraries: the host's, each folder linked in alone (not all of /usr/include,
  # whose C library headers are the host's, not WebAssembly's).
  mkdir -p "$BF_WEB_PREFIX/host-include"
  for d in glm nlohmann CLI tweeny stb; do
    [ -d "/usr/include/$d" ] || { echo "error: /usr/include/$d is missing"; exit 1; }
    ln -sfn "/usr/include/$d" "$BF_WEB_PREFIX/host-include/$d"
  done
  touch "$stamp"
fi

