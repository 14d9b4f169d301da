#!/usr/bin/env bash
# Builds the browser version (build.sh) and runs its end-to-end tests in headless Chromium
# (tests/web/browser_e2e.py): level 1 won by the autoplayer, a save that survives a reload, a
# rendered menu, a touch-only run into level 1 that moves the hero with the on-screen stick, the
# native exit statuses, and no error on the page's console or from WebGL.
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
for p in chromium python3-websockets; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}" \
    || { "${sudo_cmd[@]}" apt-get update && "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"; }
fi
./tools/web/build.sh
/usr/bin/python3 tests/web/browser_e2e.py tools/web/play.sh
