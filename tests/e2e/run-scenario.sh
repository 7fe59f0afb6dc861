#!/usr/bin/env bash
# Runs one end-to-end scenario: a private Xvfb with openbox, a temporary HOME and
# working directory, the real program. Usage: run-scenario.sh SCENARIO.sh TALVENOR
set -euo pipefail

scenario=$1
export TALVENOR=$2
here=$(cd "$(dirname "$0")" && pwd)

export E2E_ROOT=$(mktemp -d /tmp/talvenor-e2e.XXXXXX)
export E2E_HOME=$E2E_ROOT/home
export E2E_WORK=$E2E_ROOT/work
mkdir -p "$E2E_HOME" "$E2E_WORK"

# A display number nobody holds, taken atomically by Xvfb's own lock file.
display=""
xvfb_pid=""
for n in $(seq 90 250); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$E2E_ROOT/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then display=":$n"; break; fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$display" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
done
[ -n "$display" ] || { echo "no X display could be started"; exit 1; }
export DISPLAY=$display

openbox --sm-disable >"$E2E_ROOT/openbox.log" 2>&1 &
wm_pid=$!

cleanup() {
    local status=$?
    [ -n "${EDITOR_PID:-}" ] && kill "$EDITOR_PID" 2>/dev/null || true
    pkill -f "xclip.*-display $DISPLAY" 2>/dev/null || true
    kill "$wm_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "--- scenario failed; files kept in $E2E_ROOT"
    else
        rm -rf "$E2E_ROOT"
    fi
    exit "$status"
}
trap cleanup EXIT

source "$here/lib.sh"
wait_until 10 wmctrl -m >/dev/null 2>&1 || fail "window manager did not start"

source "$scenario"
echo "scenario passed: $(basename "$scenario" .sh)"
