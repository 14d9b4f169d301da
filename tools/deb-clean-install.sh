#!/usr/bin/env bash
# Installs the game's .deb on a clean machine and starts it there: a fresh minimal Debian root
# (debootstrap --variant=minbase, nothing but the essential packages and apt), then
# `apt-get install ./brindlefrost_*.deb` inside it, which must pull every runtime dependency from
# Debian's archive on its own, then a headless scripted run of the installed `brindlefrost` that
# must reach the main menu. Recommends are not installed, so FFmpeg is missing: an offscreen run must
# still reach the menu over the still splash. The .desktop and metainfo files in the package are
# validated too, and, when Xvfb and xprop are on this machine, the desktop file's command opens a window
# on a virtual display that carries the icon and the desktop file's id as its class.
#
# Needs root (debootstrap, chroot) and Debian's archive over the network, so it is not part of
# the test suite. Usage:
#   sudo tools/deb-clean-install.sh build/package/brindlefrost_0.1.0_amd64.deb [WORK_DIR]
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
  # A player'\''s PATH, as /etc/profile gives it: root'\''s leaves out /usr/games.
  player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
  chroot "$root" env PATH=$player_path sh -c "cd /tmp && brindlefrost --headless --data-dir /tmp/player --script /tmp/menu.txt --state-out /tmp/state.json"
  chroot "$root" env PATH=$player_path sh -c "cd /tmp && env -u DISPLAY -u WAYLAND_DISPLAY brindlefrost --data-dir /tmp/player2 --script /tmp/menu.txt --state-out /tmp/state2.json 2>/tmp/offscreen.txt"
' _ "$work" "$(basename "$deb")"

if ! python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])).get("scene") != 1)' "$work/tmp/state.json"; then
  echo "deb-clean-install: the installed game did not reach the main menu:" >&2
  cat "$work/tmp/state.json" >&2
  exit 1
fi
echo "deb-clean-install: installed on a clean $suite root and reached the main menu"
if ! python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])).get("scene") != 1)' "$work/tmp/state2.json" \
   || ! grep -q "the still splash is shown instead" "$work/tmp/offscreen.txt"; then
  echo "deb-clean-install: without FFmpeg, the offscreen run did not show the still splash and reach the main menu:" >&2
  cat "$work/tmp/offscreen.txt" >&2
  exit 1
fi
echo "deb-clean-install: without FFmpeg (only recommended) an offscreen run showed the still splash and reached the main menu"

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

# The desktop file's command in a window on a virtual display: the window's class is the desktop
# file's id and it carries an icon.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  app=org.brindlefrost.Brindlefrost
  exec_line=$(sed -n 's/^Exec=//p' "$check/usr/share/applications/$app.desktop" | sed 's/ %[a-zA-Z]//g')
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  mkdir -p "$work/tmp/.X11-unix"
  sleep 1
  # The virtual display's socket is shared with the root, in a mount namespace that goes with the game.
  unshare --mount --fork --kill-child bash -euo pipefail -c '
    root=$1
    mount -t proc proc "$root/proc"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    chroot "$root" env DISPLAY="$2" HOME=/tmp/player3 PATH=/usr/local/bin:/usr/bin:/bin:/usr/games sh -c "$3" &
    echo $! >"$root/tmp/game.pid"
    wait
  ' _ "$work" "$display" "$exec_line" >"$work/tmp/window.txt" 2>&1 &
  namespace=$!
  window=""
  for _ in $(seq 60); do
    sleep 1
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk -v c="\"$app\")" 'index($0, c) {print $1; exit}')
    [ -n "$window" ] && break
  done
  props=$( [ -n "$window" ] && DISPLAY=$display xprop -id "$window" WM_CLASS _NET_WM_ICON 2>/dev/null | cut -c1-120 || true)
  # The game (chroot, env and sh each hand over to the next) ends by its own id; its namespace goes with it.
  kill "$(cat "$work/tmp/game.pid")" 2>/dev/null || true
  wait "$namespace" 2>/dev/null || true
  kill "$xvfb"
  if [ -z "$window" ] || ! grep -q "WM_CLASS(STRING) = .*\"$app\"" <<<"$props" || ! grep -q '_NET_WM_ICON(CARDINAL)' <<<"$props"; then
    echo "deb-clean-install: the desktop file's command opened no window of class $app with an icon: $props" >&2
    cat "$work/tmp/window.txt" >&2
    exit 1
  fi
  echo "deb-clean-install: the desktop file's '$exec_line' opened a window of class $app with an icon"
else
  echo "deb-clean-install: Xvfb, xprop or xwininfo missing here: the window was not checked"
fi
