#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game headless: it must find
# its assets under the prefix, and its desktop entry must be valid.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/pairs.desktop"
test -s "$prefix/share/icons/hicolor/256x256/apps/pairs.png"
"$prefix/bin/pairs" --headless --seconds 1 --scene "Memory game" --data-dir "$prefix/data" \
    --log "$prefix/log.txt" 2>/dev/null
if grep -q "Missing" "$prefix/log.txt"; then
    grep "Missing" "$prefix/log.txt" >&2
    exit 1
fi
grep -q "scene Memory game" "$prefix/log.txt"
echo "installed game ran from $prefix"
