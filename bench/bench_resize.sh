#!/usr/bin/env bash
# Width changes of the window over two 50 MB documents (66-character lines), in
# this build, in another build named by BEFORE when it is set, and in a bare
# QPlainTextEdit program given the same changes, one after another on one private
# X server with openbox. Processor time and peak memory are read from outside.
# Usage: [BEFORE=OTHER/talvenor] bench/bench_resize.sh [TALVENOR] (default build/talvenor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BEFORE=${BEFORE:-}
export BENCH=$root/bench
export BARE=${BARE:-$root/build/bench/bare_editor}
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "no program at $BEFORE"; exit 1; }
[ -x "$BARE" ] || { echo "no bare program at $BARE (build first)"; exit 1; }
exec bash "$root/tests/e2e/run-scenario.sh" "$root/bench/resize-scenario.sh" "${1:-$root/build/talvenor}"
