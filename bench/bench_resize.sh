#!/usr/bin/env bash
# Width changes of the window over two 50 MB documents (66-character lines), in
# this build, in another build named by BEFORE when it is set, and in a bare
# QPlainTextEdit program given the same changes. Processor time and peak memory
# are read from outside.
# Usage: [BEFORE=OTHER/talvenor] bench/bench_resize.sh [TALVENOR] (default build/talvenor)
exec bash "$(dirname "$0")/run-xscenario.sh" resize-scenario.sh "$@"
