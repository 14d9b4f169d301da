#!/usr/bin/env bash
# Runs the browser build in headless Chromium with the executable's options (see play.py).
# Debian's own python3 carries python3-websockets, whatever python3 comes first on PATH.
exec /usr/bin/python3 "$(dirname "$0")/play.py" "$@"
