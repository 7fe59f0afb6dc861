# Sourced by the benchmark scenarios that drive a program from outside, through
# the end-to-end harness (a private Xvfb with openbox): starting a program, its
# processor time and memory read from /proc, waiting until it is idle.

# Every program measured runs with the caret's blink turned off, as a desktop's
# setting turns it off (Qt's KDE theme reads it), so that its drawing, twice a
# second, counts in no figure. BLINK=on starts one with Qt's default blink (a
# cycle of 1000 ms) instead, for the figures that count that drawing.
BLINK_OFF=$E2E_ROOT/blink-off
BLINK_ON=$E2E_ROOT/blink-on
mkdir -p "$BLINK_OFF" "$BLINK_ON"
printf '[KDE]\nCursorBlinkRate=0\n' >"$BLINK_OFF/kdeglobals"
printf '[KDE]\nCursorBlinkRate=1000\n' >"$BLINK_ON/kdeglobals"

# Lines of 66 characters and a line feed, about 50 MB.
make_big() {
    awk 'BEGIN { line = "The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJKLM";
                 for (i = 0; i < 50000000 / 67; i++) print line }' >"$1"
}

# cpu_ns: the program's processor time so far, all its threads, in nanoseconds.
cpu_ns() {
    local total=0 ns rest task
    for task in /proc/"$PID"/task/*/schedstat; do
        read -r ns rest <"$task" 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

peak_kib() {
    awk '/^VmHWM/ { print $2 }' /proc/"$PID"/status
}

resident_kib() {
    awk '/^VmRSS/ { print $2 }' /proc/"$PID"/status
}

# mib_between KIB KIB: the rise from the first to the second, in MiB.
mib_between() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1024 }'
}

# settle: waits until the program stays idle (under 1 ms of processor time in
# each of four 100 ms spans).
settle() {
    local last now quiet=0 end=$((SECONDS + 300))
    last=$(cpu_ns)
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 0.1
        now=$(cpu_ns)
        if [ $((now - last)) -lt 1000000 ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 4 ] && return 0
        else
            quiet=0
        fi
        last=$now
    done
    fail "the program did not come to rest"
}

ms_since() {
    awk -v a="$1" -v b="$(cpu_ns)" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'
}

window_width() {
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    echo "$WIDTH"
}

# start_program PROGRAM: starts it afresh with FILES in E2E_WORK, focused, idle.
# With BLINK=on it is not waited for after the focus: a blinking caret on a long
# line may keep it from ever being idle.
start_program() {
    local config=$BLINK_OFF
    [ "${BLINK:-off}" = on ] && config=$BLINK_ON
    (cd "$E2E_WORK" && exec env HOME="$E2E_HOME" PWD="$E2E_WORK" QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 \
        XDG_CONFIG_HOME="$config" "$1" "${FILES[@]}") >"$E2E_ROOT/program.log" 2>&1 &
    PID=$!
    EDITOR_PID=$PID
    wait_until 120 program_window || fail "no window from $1"
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$WIN" || fail "the window of $1 did not take the focus"
    [ "${BLINK:-off}" = on ] || settle
}

stop_program() {
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    EDITOR_PID=""
}

program_window() {
    WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -n 1)
    [ -n "$WIN" ]
}

figure() {
    printf '%-7s %-50s %9s %s\n' "$WHO" "$1" "$2" "$3"
}

# verdict NAME VALUE LIMIT UNIT
verdict() {
    awk -v who="$WHO" -v n="$1" -v v="$2" -v l="$3" -v u="$4" \
        'BEGIN { printf "%-7s %-50s %9.2f %s (target <= %s: %s)\n", who, n, v, u, l, (v <= l ? "met" : "MISSED") }'
}

median() {
    sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

# maximized YES|NO: maximizes the window or gives it its size back, until idle.
maximized() {
    local width0 action=add
    [ "$1" = NO ] && action=remove
    width0=$(window_width)
    wmctrl -i -r "$WIN" -b "$action",maximized_vert,maximized_horz
    wait_until 10 bash -c '[ "$(xdotool getwindowgeometry --shell '"$WIN"' | sed -n "s/^WIDTH=//p")" != '"$width0"' ]' ||
        fail "the window was not maximized or given its size back"
    settle
}
