# Sourced by bench_resize.sh through the end-to-end harness (a private Xvfb with
# openbox). Each program starts afresh with two files, the second shown; three
# times the window is maximized, the other document shown (F6), the window given
# its size back and the first document shown again; then the window is given ten
# width changes, word wrap turned on (Ctrl+W) and the same ten changes given.
# Processor time is counted from the step until the program is idle again.

# Lines of 66 characters and a line feed, about 50 MB.
make_big() {
    awk 'BEGIN { line = "The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJKLM";
                 for (i = 0; i < 50000000 / 67; i++) print line }' >"$1"
}
make_big "$E2E_WORK/big1.txt"
cp "$E2E_WORK/big1.txt" "$E2E_WORK/big2.txt"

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

start_program() {
    (cd "$E2E_WORK" && exec env HOME="$E2E_HOME" PWD="$E2E_WORK" "$1" "${FILES[@]}") >"$E2E_ROOT/program.log" 2>&1 &
    PID=$!
    EDITOR_PID=$PID
    wait_until 120 program_window || fail "no window from $1"
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$WIN" || fail "the window of $1 did not take the focus"
    settle
}

program_window() {
    WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -n 1)
    [ -n "$WIN" ]
}

# width_changes NAME: ten width changes, each until idle; the median and the slowest.
width_changes() {
    local name=$1 w start times=()
    for w in 600 680 760 840 920 1000 920 840 760 680; do
        start=$(cpu_ns)
        xdotool windowsize --sync "$WIN" "$w" 352
        settle
        times+=("$(ms_since "$start")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v name="$name" -v who="$WHO" '
        { t[NR] = $1 } END { printf "%-7s %-44s %9.1f ms\n%-7s %-44s %9.1f ms\n", who, name ", median of 10", (t[5] + t[6]) / 2, who, name ", slowest of 10", t[NR] }'
    SLOWEST=$(printf '%s\n' "${times[@]}" | sort -n | tail -n 1)
}

figure() {
    printf '%-7s %-44s %9s %s\n' "$WHO" "$1" "$2" "$3"
}

# verdict NAME VALUE LIMIT UNIT
verdict() {
    awk -v who="$WHO" -v n="$1" -v v="$2" -v l="$3" -v u="$4" \
        'BEGIN { printf "%-7s %-44s %9.1f %s (target <= %s: %s)\n", who, n, v, u, l, (v <= l ? "met" : "MISSED") }'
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

# measure WHO PROGRAM BIG|SCREEN: the figures of one program, over two 50 MB
# documents or over two one-screen documents (the window's own cost).
measure() {
    WHO=$1
    local set=$3
    if [ "$set" = SCREEN ]; then
        head -n 20 "$E2E_WORK/big1.txt" >"$E2E_WORK/screen1.txt"
        cp "$E2E_WORK/screen1.txt" "$E2E_WORK/screen2.txt"
        FILES=(screen1.txt screen2.txt)
    else
        FILES=(big1.txt big2.txt)
    fi
    start_program "$2"
    local start peak0 raised maximizes=() switches=() round
    peak0=$(peak_kib)
    [ "$set" = BIG ] && figure "peak memory after loading" "$(awk -v k="$peak0" 'BEGIN { printf "%.1f", k / 1024 }')" MiB
    # Each round maximizes the window with a document not shown that was laid
    # out at the smaller width, and then shows it.
    for round in 1 2 3; do
        start=$(cpu_ns)
        maximized YES
        maximizes+=("$(ms_since "$start")")
        [ "$round" = 1 ] && raised=$(awk -v a="$peak0" -v b="$(peak_kib)" 'BEGIN { printf "%.1f", (b - a) / 1024 }')
        start=$(cpu_ns)
        xdotool key F6
        settle
        switches+=("$(ms_since "$start")")
        maximized NO
        xdotool key F6
        settle
    done
    local maximize switch
    maximize=$(printf '%s\n' "${maximizes[@]}" | median)
    switch=$(printf '%s\n' "${switches[@]}" | median)

    width_changes "width change, no word wrap"
    local slowest=$SLOWEST

    start=$(cpu_ns)
    xdotool key ctrl+w
    settle
    figure "word wrap turned on (for scale)" "$(ms_since "$start")" ms
    width_changes "width change, word wrap"

    if [ "$WHO" = after ] && [ "$set" = BIG ]; then
        verdict "maximize, processor time, median of 3" "$maximize" 60 ms
        verdict "maximize, peak memory raised by" "$raised" 20 MiB
        verdict "first switch after it, median of 3" "$switch" 60 ms
        verdict "width change, no word wrap, slowest" "$slowest" 40 ms
    else
        figure "maximize, processor time, median of 3" "$maximize" ms
        figure "maximize, peak memory raised by" "$raised" MiB
        figure "first switch after it, median of 3" "$switch" ms
    fi
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    EDITOR_PID=""
}

echo "== two one-screen documents: what the window itself costs"
measure bare "$BARE" SCREEN
measure after "$TALVENOR" SCREEN
echo "== two 50 MB documents"
measure bare "$BARE" BIG
[ -n "$BEFORE" ] && measure before "$BEFORE" BIG
measure after "$TALVENOR" BIG
