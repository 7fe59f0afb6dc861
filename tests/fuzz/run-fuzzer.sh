#!/usr/bin/env bash
# run-fuzzer.sh TARGET SEEDS SECONDS: runs a libFuzzer target over a scratch copy
# of its seeds for a bounded time; a crash fails the run and keeps the input.
set -euo pipefail
target=$1 seeds=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
# Memory that system libraries (fontconfig, ...) keep for the life of the process.
export LSAN_OPTIONS=suppressions=$here/../sanitizers/lsan.supp:print_suppressions=0
work=$(mktemp -d /tmp/talvenor-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds"/. "$work/" 2>/dev/null || true
mkdir -p "$work/corpus"
find "$work" -maxdepth 1 -type f -exec mv {} "$work/corpus/" \;
"$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$seeds/" \
    "$work/corpus" 2>&1 | tail -n 25
