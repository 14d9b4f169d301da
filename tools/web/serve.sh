#!/usr/bin/env bash
# Serves the browser build (build/web) on a loopback port and prints the address; Ctrl-C stops it.
#   tools/web/serve.sh [PORT]
set -euo pipefail
. "$(dirname "$0")/env.sh"
[ -f "$BF_WEB_OUT/brindlefrost.html" ] || { echo "no browser build in $BF_WEB_OUT (run tools/web/build.sh)" >&2; exit 1; }
exec /usr/bin/python3 - "$BF_WEB_OUT" "${1:-0}" <<'PY'
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])),
                                         functools.partial(Handler, directory=sys.argv[1]))
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
