#!/usr/bin/env bash
# The browser build's load, memory and idle cost beside a peer's, then a few of its screens
# against the desktop build's at the same size. Needs `make web` (build/web/) and the desktop
# game given as the first argument (make bench passes the release build).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/.."
pairs="${1:-$root/build/release/pairs}"
[ -f "$root/build/web/index.html" ] || {
    echo "web_bench: no browser build in build/web (make web)" >&2
    exit 1
}
"$root/scripts/web_test_tools"
peer="$("$here/web_peer_build.sh")"
node "$here/web_bench.js" "$root/build/web" "$peer"
node "$here/web_screens.js" "$root/build/web" "$pairs"
