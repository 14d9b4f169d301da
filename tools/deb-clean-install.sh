#!/usr/bin/env bash
# Installs the game's .deb on a clean machine and starts it there: a fresh minimal Debian root
# (debootstrap --variant=minbase, nothing but the essential packages and apt), then
# `apt-get install ./brindlefrost_*.deb` inside it, which must pull every runtime dependency from
# Debian's archive on its own, then a headless scripted run of the installed `brindlefrost` that
# must reach the main menu. The .desktop and metainfo files in the package are validated too.
#
# Needs root (debootstrap, chroot) and Debian's archive over the network, so it is not part of
# the test suite. Usage:
#   sudo tools/deb-clean-install.sh build/package/brindlefrost_0.1_amd64.deb [WORK_DIR]
# WORK_DIR (default /tmp/brindlefrost-clean-root) keeps the pristine root as WORK_DIR.base for
# later runs; every run installs into a fresh copy of it.
set -euo pipefail

deb=$(realpath "${1:?usage: deb-clean-install.sh PACKAGE.deb [WORK_DIR]}")
work=${2:-/tmp/brindlefrost-clean-root}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" = 0 ] || { echo "deb-clean-install: needs root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "deb-clean-install: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

if [ ! -x "$work.base/usr/bin/apt-get" ]; then
  rm -rf "$work.base"
  debootstrap --variant=minbase "$suite" "$work.base" "$mirror"
fi
rm -rf "$work"
cp -a "$work.base" "$work"
cp "$deb" "$work/tmp/"
cp /etc/resolv.conf "$work/etc/resolv.conf"
cat >"$work/tmp/menu.txt" <<'EOF'
wait-scene 1 60
wait 1
quit
EOF

# Its own mount namespace: /proc and /dev go away with it whatever happens.
unshare --mount --fork bash -euo pipefail -c '
  root=$1 deb=$2
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  chroot "$root" apt-get update -q
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$deb"
  chroot "$root" dpkg -s brindlefrost | grep -E "^(Status|Version|Depends):"
  chroot "$root" sh -c "cd /tmp && brindlefrost --headless --data-dir /tmp/player --script /tmp/menu.txt --state-out /tmp/state.json"
' _ "$work" "$(basename "$deb")"

if ! python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])).get("scene") != 1)' "$work/tmp/state.json"; then
  echo "deb-clean-install: the installed game did not reach the main menu:" >&2
  cat "$work/tmp/state.json" >&2
  exit 1
fi
echo "deb-clean-install: installed on a clean $suite root and reached the main menu"

# The desktop entry and the metainfo, as the package ships them.
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
dpkg-deb -x "$deb" "$check"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$check"/usr/share/applications/*.desktop && echo "deb-clean-install: the .desktop file validates"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$check"/usr/share/metainfo/*.metainfo.xml && echo "deb-clean-install: the metainfo validates"
fi
