#!/usr/bin/env bash
# Sudoku generators as whole processes making 1000 puzzles each, all in this one run: the
# game's `pairs --generate sudoku` at the default clue limit (50) and at 30 with each clue
# strategy, and the programs a player could use instead: sgt-puzzles' solo at its trivial and
# basic grades, qqwing, and the npm package sudoku-gen (installed into a temporary folder).
# Each is timed three times and keeps its best; the figures are puzzles per second and the
# clue counts (min/median/max). qqwing, an independent solver, checks that every puzzle of
# ours has exactly one solution. Then the graded puzzles: ours at each difficulty against solo
# at the grade nearest it, 200 puzzles a process. Usage: sudoku_generators_bench.sh [PATH_TO_PAIRS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
pairs=${1:-"$here/../build/release/pairs"}
count=1000
graded=200
runs=3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Best wall time of `runs` runs of the command, its last output kept in $tmp/out.
best_seconds() {
    local best="" start end took
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        "$@" > "$tmp/out"
        end=$(date +%s.%N)
        took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
        if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then
            best=$took
        fi
    done
    echo "$best"
}

# The clue count of each puzzle line: its digits 1 to 9 (solo's lines lose their "3x3:" first).
clues() { sed 's/^[^:]*://' "$1" | awk '{ print gsub(/[1-9]/, "") }' | sort -n; }

declare -A rate
report() {
    local name=$1 seconds=$2 lines min median max
    lines=$(wc -l < "$tmp/out")
    clues "$tmp/out" > "$tmp/clues"
    min=$(head -1 "$tmp/clues")
    median=$(sed -n "$(( (lines + 1) / 2 ))p" "$tmp/clues")
    max=$(tail -1 "$tmp/clues")
    rate[$name]=$(awk -v n="$lines" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')
    printf '%-36s %6s puzzles in %7.3f s  %7s puzzles/s  clues %s/%s/%s\n' \
        "$name" "$lines" "$seconds" "${rate[$name]}" "$min" "$median" "$max"
}

unique_or_fail() {
    if ! command -v qqwing > /dev/null; then
        echo "  (qqwing is not installed: uniqueness not checked)"
        return
    fi
    local solutions
    solutions=$(qqwing --solve --count-solutions --nosolution --one-line --csv < "$tmp/out" |
        grep -c '^1,$' || true)
    if [ "$solutions" -ne "$(wc -l < "$tmp/out")" ]; then
        echo "  FAILED: only $solutions of $(wc -l < "$tmp/out") puzzles have exactly one solution"
        failed=1
    else
        echo "  every puzzle has exactly one solution (qqwing --count-solutions)"
    fi
}

failed=0
echo "== sudoku generators, $count puzzles a process, best of $runs runs"
for limit in 50 30; do
    for strategy in simple efficient; do
        name="pairs --max-clues $limit --strategy $strategy"
        seconds=$(best_seconds "$pairs" --generate sudoku "$count" --max-clues "$limit" --strategy "$strategy")
        report "$name" "$seconds"
        unique_or_fail
    done
done
name="pairs (default: max clues 50)"
seconds=$(best_seconds "$pairs" --generate sudoku "$count")
report "$name" "$seconds"
unique_or_fail
ours=${rate[$name]}

solo=/usr/games/sgt-solo
if [ -x "$solo" ]; then
    report "sgt-solo 3x3dt (trivial)" "$(best_seconds "$solo" --generate "$count" 3x3dt)"
    report "sgt-solo 3x3db (basic)" "$(best_seconds "$solo" --generate "$count" 3x3db)"
else
    echo "sgt-solo is not installed (scripts/bootstrap --bench installs sgt-puzzles)"
fi
if command -v qqwing > /dev/null; then
    report "qqwing" "$(best_seconds qqwing --generate "$count" --one-line)"
else
    echo "qqwing is not installed (scripts/bootstrap --bench installs it)"
fi
if command -v npm > /dev/null && command -v node > /dev/null &&
    npm install --prefix "$tmp/npm" --no-audit --no-fund sudoku-gen@1.0.2 > "$tmp/npm.log" 2>&1; then
    cat > "$tmp/sudoku-gen.js" << 'JS'
const { getSudoku } = require(process.argv[2]);
const n = Number(process.argv[3]);
let out = "";
for (let i = 0; i < n; ++i) out += getSudoku("easy").puzzle + "\n";
process.stdout.write(out);
JS
    report "npm sudoku-gen (easy)" \
        "$(best_seconds node "$tmp/sudoku-gen.js" "$tmp/npm/node_modules/sudoku-gen" "$count")"
elif ! command -v npm > /dev/null || ! command -v node > /dev/null; then
    echo "npm sudoku-gen skipped: needs node and npm (scripts/bootstrap --bench)"
else
    echo "npm sudoku-gen skipped: npm could not install it:"
    grep -E 'npm (ERR|error)' "$tmp/npm.log" | head -5 | sed 's/^/  /'
fi

if [ -n "${rate[sgt-solo 3x3dt (trivial)]:-}" ]; then
    awk -v a="$ours" -v b="${rate[sgt-solo 3x3dt (trivial)]}" 'BEGIN {
        r = a / b
        verdict = r >= 2 ? "met" : "NOT met"
        printf "default limit against solo trivial: %.2f times as many puzzles a second (target 2: %s)\n",
            r, verdict
    }'
fi
echo "== graded sudoku, $graded puzzles a process, best of $runs runs"
for grade in easy medium hard; do
    name="pairs --difficulty $grade"
    report "$name" "$(best_seconds "$pairs" --generate sudoku "$graded" --difficulty "$grade")"
    unique_or_fail
done
if [ -x "$solo" ]; then
    for grade in "3x3dt trivial" "3x3db basic" "3x3di intermediate" "3x3da advanced"; do
        set -- $grade
        report "sgt-solo $1 ($2)" "$(best_seconds "$solo" --generate "$graded" "$1")"
    done
    # Each grade against solo's nearest: easy against both trivial and basic.
    for pair in "easy 3x3dt trivial" "easy 3x3db basic" "medium 3x3di intermediate" \
        "hard 3x3da advanced"; do
        set -- $pair
        awk -v g="$1" -v s="$2 ($3)" -v a="${rate[pairs --difficulty $1]}" \
            -v b="${rate[sgt-solo $2 ($3)]}" 'BEGIN {
            r = a / b
            printf "%-6s against solo %-20s %6.2f times as many puzzles a second (target 1: %s)\n",
                g, s, r, (r >= 1 ? "met" : "NOT met")
        }'
    done
fi

exit "$failed"
