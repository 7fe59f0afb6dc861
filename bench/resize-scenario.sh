# Sourced by bench_resize.sh through the end-to-end harness (a private Xvfb with
# openbox). Each program starts afresh with two files, the second shown; three
# times the window is maximized, the other document shown (F6), the window given
# its size back and the first document shown again; then the window is given ten
# width changes, word wrap turned on (Ctrl+W) and the same ten changes given.
# Processor time is counted from the step until the program is idle again.

source "$BENCH/xmeasure.sh"

make_big "$E2E_WORK/big1.txt"
cp "$E2E_WORK/big1.txt" "$E2E_WORK/big2.txt"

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
        { t[NR] = $1 } END { printf "%-7s %-50s %9.1f ms\n%-7s %-50s %9.1f ms\n", who, name ", median of 10", (t[5] + t[6]) / 2, who, name ", slowest of 10", t[NR] }'
    SLOWEST=$(printf '%s\n' "${times[@]}" | sort -n | tail -n 1)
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
    stop_program
}

echo "== two one-screen documents: what the window itself costs"
measure bare "$BARE" SCREEN
measure after "$TALVENOR" SCREEN
echo "== two 50 MB documents"
measure bare "$BARE" BIG
[ -n "$BEFORE" ] && measure before "$BEFORE" BIG
measure after "$TALVENOR" BIG
