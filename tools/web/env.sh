# Shared by the browser build's scripts: where things are, and what Debian's emscripten needs on
# Node 20 (its JavaScript tools find acorn only through NODE_PATH).
BF_WEB_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BF_WEB_CACHE=${BF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlefrost-web}
BF_WEB_PREFIX=$BF_WEB_CACHE/prefix
BF_WEB_OUT=${BF_WEB_OUT:-$BF_WEB_ROOT/build/web}        # what the page serves
BF_WEB_BUILD=${BF_WEB_BUILD:-$BF_WEB_ROOT/build/web-cmake}  # the CMake build tree
export NODE_PATH=/usr/share/nodejs
export EM_FROZEN_CACHE=1
# Parallel jobs: the machine's cores, at most 8.
BF_WEB_JOBS=${BF_WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
