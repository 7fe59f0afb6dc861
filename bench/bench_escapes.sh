#!/usr/bin/env bash
# Typing a shortcut text of 1 M and of 2 M backslash-n escapes with Alt+1, in the
# program as it stood before today's work (BEFORE, by default /work/base/build)
# and in this build, in one run on one private X server: the time must grow in
# proportion to the escapes (2 M within 2.5 times 1 M).
# Usage: bench/bench_escapes.sh [TALVENOR] (default build/talvenor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BEFORE=${BEFORE:-/work/base/build/talvenor}
[ -x "$BEFORE" ] || { echo "no program to compare with at $BEFORE (set BEFORE)"; exit 1; }
exec bash "$root/tests/e2e/run-scenario.sh" "$root/bench/escapes-scenario.sh" "${1:-$root/build/talvenor}"
