#!/usr/bin/env bash
# Builds the browser benchmark's peer: Fifteen from Debian's sgt-puzzles source package, with
# Debian's emscripten and the package's own Emscripten platform, into a static folder with its
# own page (the package's html/jspage.pl). Built once: a stamp holding the source version keeps
# the next run from touching it.
#   bench/web_peer_build.sh [FOLDER]   (default: build/web-peer); prints the page's folder
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../build/web-peer}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
puzzle=fifteen
site="$out/site"
# Debian's emscripten finds its JavaScript tools only in Debian's node module folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

version="$(apt-cache showsrc sgt-puzzles | sed -n 's/^Version: //p' | sort -urV | head -1)"
[ -n "$version" ] || {
    echo "web_peer_build: no source of sgt-puzzles (scripts/bootstrap --web adds deb-src)" >&2
    exit 1
}
if [ -f "$site/.stamp" ] && [ "$(cat "$site/.stamp")" = "$puzzle $version" ]; then
    echo "$site"
    exit 0
fi

rm -rf "$out/src" "$out/work" "$site"
mkdir -p "$out/src" "$site"
(cd "$out/src" && apt-get source -qq "sgt-puzzles=$version" >"$out/fetch.log" 2>&1) || {
    cat "$out/fetch.log" >&2
    exit 1
}
source="$(find "$out/src" -mindepth 1 -maxdepth 1 -type d | head -1)"
{
    # Its Ninja files name one generated file twice: Make, as the package's own build uses.
    emcmake cmake -S "$source" -B "$out/work" -DCMAKE_BUILD_TYPE=Release
    make -C "$out/work" -j "${JOBS:-4}" "$puzzle"
} >"$out/build.log" 2>&1 || {
    tail -30 "$out/build.log" >&2
    echo "web_peer_build: the build failed (whole log: $out/build.log)" >&2
    exit 1
}
cp "$out/work/$puzzle.js" "$out/work/$puzzle.wasm" "$site/"
(cd "$site" && perl "$source/html/jspage.pl" /dev/null "$source/html/$puzzle.html")
echo "$puzzle $version" >"$site/.stamp"
echo "$site"
