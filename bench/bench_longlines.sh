#!/usr/bin/env bash
# Very long lines, in this build, in another build named by BEFORE when it is set,
# and in a bare QPlainTextEdit program given the same keys: the caret blinking on
# a line of 300 KB and of 1 MB, a key typed at the 1 MB line's end, and 50 MB of
# short lines laid out with word wrap on. Processor time and resident memory are
# read from outside.
# Usage: [BEFORE=OTHER/talvenor] bench/bench_longlines.sh [TALVENOR] (default build/talvenor)
exec bash "$(dirname "$0")/run-xscenario.sh" longlines-scenario.sh "$@"
