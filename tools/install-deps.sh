#!/usr/bin/env bash
# Installs the Debian packages Brindlefrost needs: to build and play it (no argument; ./tools/run.sh),
# or to build, play and test it (--tests; ./tools/test.sh and CI). Idempotent: does nothing when
# everything is present; refreshes the package lists only when they are empty or a package cannot be
# found. Without root and without sudo it prints the apt-get line to run and exits with status 1.
set -euo pipefail

# Building and playing: the compiler and CMake, the engine's libraries, the fonts and the GL drivers.
play=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libfreetype-dev libfontconfig-dev libbullet-dev librecast-dev  # fontconfig: a stand-in UI font
  libopenal-dev libvorbis-dev  # sound: OpenAL Soft, Ogg Vorbis (libvorbisfile)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev  # the splash clip's decoder (its headers)
  libyaml-cpp-dev libtweeny-dev libcli11-dev libfmt-dev libglm-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-font-awesome
)
# Testing adds the test and benchmark libraries, the checkers and what the end-to-end tests drive.
tests=(
  ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  clang-format clang-tidy  # tools/check-format.sh, tools/check-tidy.sh (the ctest test "tidy")
  xvfb xauth  # a virtual X display: the window-mode end-to-end check
  clang libclang-rt-14-dev  # the libFuzzer targets (tools/fuzz.sh)
  dpkg-dev desktop-file-utils appstream  # the .deb (its library dependencies) and checks of the desktop files
  help2man lintian  # the package's manual page, and Debian's checker of the package
)

packages=("${play[@]}")
case "${1:-}" in
  --tests) packages+=("${tests[@]}") ;;
  "") ;;
  *) echo "usage: install-deps.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo when it can work: without a password, or with a terminal to ask for one.
  if ! command -v sudo >/dev/null || ! { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    echo "Brindlefrost needs ${#missing[@]} Debian package(s) that are not installed, and installing them" >&2
    echo "takes root. Run this as root, then start again:" >&2
    echo "" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
  "${sudo_cmd[@]}" apt-get update
fi
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
