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

# Xvfb picks a free display itself and names it on a descriptor, so scenarios run
# side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_ROOT/display" >"$E2E_ROOT/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 200); do
    n=$(tr -d '[:space:]' <"$E2E_ROOT/display" 2>/dev/null || true)
    if [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then display=":$n"; break; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$display" ] || { echo "no X display could be started"; cat "$E2E_ROOT/xvfb.log"; exit 1; }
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
