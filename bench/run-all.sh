#!/usr/bin/env bash
# Builds and runs every benchmark program; each prints its figures beside the
# baselines measured in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
for program in "$root"/build/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    QT_QPA_PLATFORM=offscreen "$program" 2>&1 | grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR
done
# In a private X server; beside the build named by BEFORE when it is set.
echo "== bench_escapes"
bash "$root/bench/bench_escapes.sh"
echo "== bench_resize"
bash "$root/bench/bench_resize.sh"
echo "== bench_edits"
bash "$root/bench/bench_edits.sh"
echo "== bench_longlines"
bash "$root/bench/bench_longlines.sh"
