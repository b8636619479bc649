#!/usr/bin/env bash
# Word-search generation against a peer, in one run: this game's `--generate wordsearch` and
# the npm package @blex41/word-search (installed into a temporary folder), on the same word
# sets: 10 × 10 grids of 8 words and 15 × 15 grids of 15 words, 4 to 9 letters, all eight
# directions. Prints grids per second in process (the package's generation alone on the clock,
# its failures checked after) and as whole processes, the share of grids that miss a word, and
# whether ours holds 7 times the package's rate both ways.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pairs="${PAIRS_BINARY:-$here/../build/release/pairs}"
[ -x "$pairs" ] || { echo "wordsearch_peer_bench: no game at $pairs" >&2; exit 1; }
# Without its peer there is nothing to compare: said, and skipped.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "wordsearch_peer_bench: skipped: needs node and npm (scripts/bootstrap --bench)"
    exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if ! npm install --no-audit --no-fund --prefix "$tmp" @blex41/word-search > "$tmp/npm.log" 2>&1
then
    echo "wordsearch_peer_bench: skipped: npm could not install @blex41/word-search:"
    grep -E 'npm (ERR|error)' "$tmp/npm.log" | head -5 | sed 's/^/  /'
    exit 0
fi
node "$here/wordsearch_peer_bench.js" "$pairs" "$here/wordsearch_words.txt" \
    "$tmp/node_modules/@blex41/word-search"
