#!/usr/bin/env bash
# Runs a benchmark scenario that drives programs from outside, on one private X
# server with openbox: this build, another build named by BEFORE when it is set,
# and bench/bare_editor. Usage: run-xscenario.sh SCENARIO [TALVENOR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BEFORE=${BEFORE:-}
export BENCH=$root/bench
export BARE=${BARE:-$root/build/bench/bare_editor}
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "no program at $BEFORE"; exit 1; }
[ -x "$BARE" ] || { echo "no bare program at $BARE (build first)"; exit 1; }
exec bash "$root/tests/e2e/run-scenario.sh" "$BENCH/$1" "${2:-$root/build/talvenor}"
