#!/bin/sh
# Where the worst frames of each screen go: runs screen_frames_bench at one size under
# `perf record` (DWARF call stacks, SDL's batching off so that each copy is charged to the call
# that asked for it), then prints, for the N worst frames of every screen, the share of samples
# by the innermost function of ours on the stack, its caller, and what ran inside it.
#
#   bench/worst_frames.sh BENCH_BINARY [W H [N]]      e.g. build/release/bench/screen_frames_bench
#
# Needs perf (linux-perf) and python3. Leaves its data in a temporary folder it names at the end.
set -eu
bench=$(realpath "$1")
width=${2:-1080}
height=${3:-1920}
worst=${4:-2}
here=$(dirname "$(realpath "$0")")
out=$(mktemp -d /tmp/worst_frames.XXXXXX)
SDL_RENDER_BATCHING=0 SCREEN_FRAMES_MARKS="$out/marks" \
    perf record -q -k CLOCK_MONOTONIC -e cpu-clock -F 2500 --call-graph dwarf,8192 \
    -o "$out/perf.data" "$bench" "$width" "$height" >"$out/frames.txt"
perf script -i "$out/perf.data" -F comm,pid,tid,time,ip,sym >"$out/stacks.txt" 2>/dev/null
cat "$out/frames.txt"
python3 "$here/worst_frames.py" "$out/marks" "$out/stacks.txt" "$worst"
echo "data: $out"
