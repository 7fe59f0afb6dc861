#!/usr/bin/env bash
# The first edits of a 50 MB document's widest line after opening, in this build,
# in another build named by BEFORE when it is set, and in a bare QPlainTextEdit
# program given the same keys. Processor time and resident memory are read from
# outside.
# Usage: [BEFORE=OTHER/talvenor] bench/bench_edits.sh [TALVENOR] (default build/talvenor)
exec bash "$(dirname "$0")/run-xscenario.sh" edits-scenario.sh "$@"
