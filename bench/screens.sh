#!/usr/bin/env bash
# Takes a screenshot of every screen of the game, with fixed seeds, so that two builds can be
# compared picture by picture:
#
#   bench/screens.sh BINARY OUTDIR          the screenshots, OUTDIR/*.png
#   bench/screens.sh --compare DIR1 DIR2    pixels that differ, per screen (ImageMagick)
#
# Each game's first-time help is closed where it opens. Needs xvfb-run (scripts/bootstrap
# --screenshots).
set -euo pipefail

if [ "${1:-}" = "--compare" ]; then
    status=0
    for a in "$2"/*.png; do
        b="$3/$(basename "$a")"
        if [ ! -f "$b" ]; then
            echo "$(basename "$a"): missing in $3"
            status=1
            continue
        fi
        # compare prints the number of differing pixels on stderr and exits 1 when they differ.
        diff=$(compare -metric AE "$a" "$b" /dev/null 2>&1 || true)
        echo "$(basename "$a"): $diff"
        [ "$diff" = "0" ] || status=1
    done
    exit $status
fi

binary=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one script in a window of W x H with a fresh data folder; extra settings and the
# system's language may follow.
play() {
    local name=$1 width=$2 height=$3 script=$4 conf=${5:-} language=${6:-en}
    mkdir -p "$work/$name"
    printf 'windowWidth = %s\nwindowHeight = %s\n%s\n' "$width" "$height" "$conf" \
        >"$work/$name/pairs.conf"
    printf '%s\n' "$script" >"$work/$name/steps.txt"
    xvfb-run -a -s "-screen 0 1920x1920x24" "$binary" --seed 7 --system-language "$language" \
        --data-dir "$work/$name/data" --config "$work/$name/pairs.conf" \
        --script "$work/$name/steps.txt" --log "$work/$name/log.txt" >/dev/null 2>&1 || {
        echo "screens: $name failed; its log:" >&2
        cat "$work/$name/log.txt" >&2
        return 1
    }
    # A tap that found nothing to tap: the screens that follow are not the ones named.
    if grep 'script line' "$work/$name/log.txt" >&2; then
        echo "screens: $name went astray" >&2
        return 1
    fi
}

# The taps that turn every pair (or the first PAIRS) of a dealt board, from the log's "Dealt:"
# line.
solve() {
    grep -m1 'Dealt:' "$1" | sed 's/.*Dealt: //' | tr ' ' '\n' | awk -v most="${2:-0}" '
        { at[$1] = at[$1] " " NR - 1 }
        END { for (face in at) { if (most && n++ >= most) break;
              split(at[face], p, " "); print "tap " p[1]; print "wait 0.3";
              print "tap " p[2]; print "wait 1.3" } }'
}

s() { echo "screenshot $out/$1.png"; }

# The extra level's time runs out about 50.7 s after its first tap: 53 s after it, the card
# that says so has popped in and stands still.
menu_to_screens="wait 1
$(s privacy)
tap botonAceptar
wait 1
$(s menu)
tap botonSettings
wait 1
$(s settings)
back
wait 0.5
tap botonRecords
wait 1
$(s records)
back
wait 0.5
tap botonEasy
wait 0.5
tap helpClose
wait 0.2
$(s easy_dealing)
wait 3
$(s easy)
tap 0
wait 0.1
$(s easy_turning)
wait 1
$(s easy_turned)
back
wait 0.5
tap botonLeave
wait 0.5
tap botonMedium
wait 3
$(s medium)
back
wait 0.5
tap botonHard
wait 3
$(s hard)
back
wait 0.5
tap botonVeryHard
wait 3
tap 0
wait 2.5
$(s veryhard_clock)
back
wait 0.5
$(s leave_round)
tap botonLeave
wait 0.5
tap botonExtra
wait 1
tap helpClose
wait 0.5
$(s extra_start)
tap botonStart
wait 3
$(s extra)
tap 0
wait 53
$(s extra_time_up)
back
wait 1
tap botonExtra
wait 1
$(s select_level)
quit"

to_extra="wait 0.5
tap botonAceptar
wait 1
tap botonExtra
wait 1
tap helpClose
wait 0.5
tap botonStart
wait 3"

landscape="wait 0.5
tap botonAceptar
wait 1
$(s landscape_menu)
tap botonVeryHard
wait 1
tap helpClose
wait 2
$(s landscape_veryhard)
quit"

puzzles() {
    echo "wait 0.5
tap botonAceptar
wait 1
tap botonPuzzles
wait 1
$(s "puzzles$1")
tap botonSudoku
wait 1
tap helpClose
wait 2
$(s "sudoku$1")
back
wait 1
tap botonWordSearch
wait 1
$(s "wordsearch_categories$1")
tap 0
wait 1
tap helpClose
wait 1.5
$(s "wordsearch$1")
back
wait 1
tap botonSlidingPuzzle
wait 1
tap helpClose
wait 2
$(s "sliding$1")
back
wait 1
tap botonTicTacToe
wait 1
tap helpClose
wait 1.5
$(s "tictactoe$1")
quit"
}

# A won round: the deal is known from a first run with the same seed and steps.
to_easy="wait 0.5
tap botonAceptar
wait 1
tap botonEasy
wait 1
tap helpClose
wait 2"

play main 540 960 "$menu_to_screens" &
play landscape 1200 800 "$landscape" &
play puzzles 540 960 "$(puzzles "")" &
play puzzles_de 540 960 "$(puzzles _de)" "" de &
play deal 540 960 "$to_easy
quit"
play extra_deal 540 960 "$to_extra
quit" "adFill = always"
# A round that scored is offered the video.
adverts="$to_extra
$(s ad_banner)
$(solve "$work/extra_deal/log.txt" 1)
wait 60
$(s ad_offer)
tap botonRewardedAd
wait 1
$(s ad_video)
quit"
play adverts 540 960 "$adverts" "adFill = always" &
won="$to_easy
$(solve "$work/deal/log.txt")
wait 3
$(s easy_won)
quit"
interstitial="$to_easy
$(solve "$work/deal/log.txt")
wait 0.2
$(s ad_interstitial)
quit"
play won 540 960 "$won" &
play interstitial 540 960 "$interstitial" "adFill = always" &
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
ls "$out"
exit $status
