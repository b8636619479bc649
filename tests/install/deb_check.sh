#!/usr/bin/env bash
# Unpacks the Debian package that `make deb` built (dpkg -x) into a temporary root and plays
# the installed game headless from there: it must find its data under /usr/share/games, and
# its desktop entry, AppStream entry and manual page must be where desktops look for them.
# Skips (exit 77) when no package has been built, or dpkg is missing.
set -euo pipefail
source_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v dpkg-parsechangelog >/dev/null || ! command -v dpkg >/dev/null; then
    echo "skipped: dpkg-dev is not installed (make deb installs it)"
    exit 77
fi
version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
deb="$source_dir/build/deb/pairs_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
    echo "skipped: no package at $deb; make deb builds it (.ci/run does, before make test)"
    exit 77
fi
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/games/pairs usr/share/games/pairs/assets usr/share/applications/pairs.desktop \
    usr/share/icons/hicolor/256x256/apps/pairs.png usr/share/man/man6/pairs.6.gz \
    usr/share/metainfo/net.pairsgame.pairs.metainfo.xml usr/share/doc/pairs/copyright; do
    [ -e "$root/$f" ] || { echo "the package has no /$f" >&2; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/pairs.desktop"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/net.pairsgame.pairs.metainfo.xml" \
        >/dev/null
fi
# The manual page lists every option that --help does.
options=$("$root/usr/games/pairs" --help | grep -oE '^  --[a-z-]+' | tr -d ' ')
page=$(zcat "$root/usr/share/man/man6/pairs.6.gz" | sed 's/\\-/-/g')
for option in $options; do
    grep -q -- "fB$option\\\\fR" <<<"$page" || { echo "the manual page misses $option" >&2; exit 1; }
done

"$root/usr/games/pairs" --headless --seed 3 --data-dir "$root/data" --log "$root/log.txt" \
    --script "$here/play_steps.txt"
if grep -q "Missing" "$root/log.txt"; then
    grep "Missing" "$root/log.txt" >&2
    exit 1
fi
grep -q "scene Memory game" "$root/log.txt" || { echo "the round never started" >&2; exit 1; }
grep -q "Aceptar Privacy Policy" "$root/data/events.jsonl"
echo "the packaged game ($deb) played from $root"
