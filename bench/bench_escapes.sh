#!/usr/bin/env bash
# Typing a shortcut text of 1 M and of 2 M backslash-n escapes with Alt+1 in this
# build, and in another build named by BEFORE when it is set, in one run on one
# private X server: the time must grow in proportion to the escapes (2 M within
# 2.5 times 1 M).
# Usage: [BEFORE=OTHER/talvenor] bench/bench_escapes.sh [TALVENOR] (default build/talvenor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BEFORE=${BEFORE:-}
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "no program at $BEFORE"; exit 1; }
exec bash "$root/tests/e2e/run-scenario.sh" "$root/bench/escapes-scenario.sh" "${1:-$root/build/talvenor}"
