#!/usr/bin/env bash
# Runs every benchmark of a release build folder, going on past one that fails, and ends
# with the targets that were missed (a line saying "NO" or "NOT met") and the benchmarks
# that failed. Exit code: 1 when a benchmark failed to run, else 0 (a missed target is a
# figure, not a failure). Usage: bench/run_all.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: run_all.sh BUILD_DIR}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
for b in "$build"/bench/*_bench "$here"/*_bench.sh; do
    name=$(basename "$b")
    echo "== $name"
    if [[ "$b" == *.sh ]]; then
        "$b" "$build/pairs" 2>&1 | tee -a "$log"
    else
        "$b" 2>&1 | tee -a "$log"
    fi
    status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || failed+=("$name (exit $status)")
done
echo
missed=$(grep -E ': (NO|NOT met)\b|\(target .*NOT met\)' "$log" || true)
if [ -n "$missed" ]; then
    echo "Targets missed:"
    echo "$missed" | sed 's/^ */  /'
else
    echo "Targets missed: none"
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "Benchmarks that failed:"
    printf '  %s\n' "${failed[@]}"
    exit 1
fi
