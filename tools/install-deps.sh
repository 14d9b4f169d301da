#!/usr/bin/env bash
# Installs exactly the Debian packages that building, running and testing Brindlefrost need.
# Idempotent: does nothing when everything is present; refreshes the package lists only when
# they are empty or a package cannot be found.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libfreetype-dev libfontconfig-dev libbullet-dev librecast-dev  # fontconfig: a stand-in UI font
  libopenal-dev libvorbis-dev  # sound: OpenAL Soft, Ogg Vorbis (libvorbisfile)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev  # the splash video's decoder
  libyaml-cpp-dev libtweeny-dev libcli11-dev libfmt-dev libglm-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-font-awesome
  python3
  clang-format clang-tidy  # tools/check-format.sh, tools/check-tidy.sh (the ctest test "tidy")
  xvfb xauth  # a virtual X display: the window-mode end-to-end check
  clang libclang-rt-14-dev  # the libFuzzer targets (tools/fuzz.sh)
  dpkg-dev desktop-file-utils appstream  # the .deb (its library dependencies) and checks of the desktop files
  debootstrap  # tools/deb-clean-install.sh: the .deb installed on a clean root
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
  "${sudo_cmd[@]}" apt-get update
fi
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
