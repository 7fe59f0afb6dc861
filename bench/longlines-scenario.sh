# Sourced by bench_longlines.sh through the end-to-end harness (a private Xvfb with
# openbox). Qt's layout drops a line's shaped glyphs once the line is laid out, so
# each paint of a very long line shapes the whole line again, the caret's blink
# included. Each program starts afresh with one file: the processor time it takes
# with the caret blinking on a long line, and for a key typed at the line's end;
# and its resident memory once every line of 50 MB of short lines is laid out with
# word wrap on, which a cache of glyphs kept for every line would inflate.

source "$BENCH/xmeasure.sh"

# The files are read as UTF-8, as the end-to-end tests of Japanese text read them.
export LC_ALL=C.UTF-8

# Seconds of processor time counted with the caret resting, and seconds waited
# before: a program whose caret blinks on a long line never comes to rest, so the
# wait is fixed instead of settle's.
SPAN=10
SETTLE_IN=5

# One line of about 300 KB of minified JSON, and one of about 1 MB (34 bytes a
# piece) of Latin and Japanese text; each with a final line break.
awk 'BEGIN { printf "[";
             for (i = 1; n < 300000; i++) {
                 s = sprintf("%s{\"id\":%d,\"name\":\"value\",\"tags\":[\"a\",\"b\"]}", (i > 1 ? "," : ""), i);
                 printf "%s", s; n += length(s)
             }
             print "]" }' >"$E2E_WORK/json.txt"
awk 'BEGIN { s = "abc 日本語のテキスト def, "; for (i = 0; i < 29412; i++) printf "%s", s; print "" }' >"$E2E_WORK/mixed.txt"
make_big "$E2E_WORK/big.txt"
BIG_LINES=$(wc -l <"$E2E_WORK/big.txt")

# at_line_end: the caret to the end of the first line (with word wrap, of its
# first row), then the wait: settle with the blink off, SETTLE_IN with it on.
at_line_end() {
    xdotool key --delay 20 ctrl+Home End
    if [ "${BLINK:-off}" = on ]; then
        sleep "$SETTLE_IN"
    else
        settle
    fi
}

# resting: RESTING is the processor time per second over SPAN seconds, nothing
# pressed.
resting() {
    local cpu0 ns0 cpu1 ns1
    cpu0=$(cpu_ns)
    ns0=$(date +%s%N)
    sleep "$SPAN"
    cpu1=$(cpu_ns)
    ns1=$(date +%s%N)
    RESTING=$(awk -v c=$((cpu1 - cpu0)) -v t=$((ns1 - ns0)) 'BEGIN { printf "%.1f", c / 1e6 / (t / 1e9) }')
}

# caret_resting PROGRAM: the caret resting at the end of the JSON line, of the
# mixed line, and of the mixed line's first row with word wrap on; the three
# figures in REST_JSON, REST_MIXED and REST_WRAPPED.
caret_resting() {
    FILES=(json.txt)
    start_program "$1"
    at_line_end
    resting
    REST_JSON=$RESTING
    stop_program
    FILES=(mixed.txt)
    start_program "$1"
    at_line_end
    resting
    REST_MIXED=$RESTING
    xdotool key ctrl+w
    at_line_end
    resting
    REST_WRAPPED=$RESTING
    stop_program
}

# against NAME VALUE BARE-VALUE LIMIT UNIT: the figure, beside the bare program's
# when it is not the bare program's; for `after`, the ratio's verdict too.
against() {
    local ratio
    if [ "$WHO" = bare ]; then
        figure "$1" "$2" "$5"
        return
    fi
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    figure "$1" "$2" "$5 ($ratio times bare)"
    if [ "$WHO" = after ]; then
        verdict "$1, against bare" "$ratio" "$4" times
    fi
}

# typing PROGRAM: five x typed at the end of the mixed line, word wrap off, each
# until idle; TYPED is the median in ms.
typing() {
    local i start times=()
    FILES=(mixed.txt)
    start_program "$1"
    at_line_end
    for i in 1 2 3 4 5; do
        start=$(cpu_ns)
        xdotool key x
        settle
        times+=("$(ms_since "$start")")
    done
    stop_program
    TYPED=$(printf '%s\n' "${times[@]}" | median)
}

# walk_down: pages the view to the end by clicks in the vertical bar's trough,
# just above its bottom arrow (the window maximized: its right edge and bottom are
# the text area's). Each page step lays out the page's lines without moving the
# caret; Page Down would move it through every line, and the caret leaves each
# line it passes with its shaped glyphs kept, in every program alike. The window
# is minimized and the clicks sent to it, at the pointer's place, so that no page
# is drawn: drawing every page would take minutes. They go in batches until one
# neither costs half the first nor adds a MiB of resident memory: the bar's thumb
# has come down to the clicks. A page holds between 20 and HEIGHT / 20 lines,
# which bounds the number of batches either way.
walk_down() {
    local start kib cost first=0 batches=0 least most
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    least=$((BIG_LINES * 20 / HEIGHT / 1000))
    most=$((BIG_LINES / 20 / 1000 + 1))
    xdotool mousemove --window "$WIN" --sync $((WIDTH - 7)) $((HEIGHT - 16))
    xdotool windowminimize --sync "$WIN"
    settle
    while :; do
        start=$(cpu_ns)
        kib=$(resident_kib)
        xdotool click --window "$WIN" --repeat 1000 --delay 0 1
        settle
        cost=$(($(cpu_ns) - start))
        [ "$first" -gt 0 ] || first=$cost
        [ $((cost * 2)) -ge "$first" ] || [ $(($(resident_kib) - kib)) -ge 1024 ] || break
        batches=$((batches + 1))
        [ "$batches" -le "$most" ] || fail "the view did not reach the end after $batches batches of clicks"
    done
    [ "$batches" -ge "$least" ] || fail "the view stopped after $batches batches of clicks, not every line was laid out"
    # Shown again, at the end but for the few hundred lines the bar's last pixel
    # stands for.
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$WIN" || fail "the window did not take the focus again"
    settle
}

# wrapped_big PROGRAM: 50 MB of short lines, the window maximized, word wrap
# turned on and every line laid out; WRAPPED_MIB and PEAK_MIB then.
wrapped_big() {
    FILES=(big.txt)
    start_program "$1"
    maximized YES
    xdotool key ctrl+w
    settle
    walk_down
    WRAPPED_MIB=$(mib_between 0 "$(resident_kib)")
    PEAK_MIB=$(mib_between 0 "$(peak_kib)")
    stop_program
}

programs=(bare after)
[ -z "$BEFORE" ] || programs=(bare before after)

# path_of WHO: the program that WHO names.
path_of() {
    case $1 in
        bare) echo "$BARE" ;;
        before) echo "$BEFORE" ;;
        *) echo "$TALVENOR" ;;
    esac
}

echo "== the caret resting on a long line, blinking (a cycle of 1000 ms), processor time per second over $SPAN s"
for WHO in "${programs[@]}"; do
    BLINK=on caret_resting "$(path_of "$WHO")"
    if [ "$WHO" = bare ]; then
        BARE_JSON=$REST_JSON BARE_MIXED=$REST_MIXED BARE_WRAPPED=$REST_WRAPPED
    fi
    against "JSON line, 300 KB" "$REST_JSON" "$BARE_JSON" 0.5 ms/s
    against "mixed line, 1 MB" "$REST_MIXED" "$BARE_MIXED" 0.5 ms/s
    against "mixed line, 1 MB, word wrap" "$REST_WRAPPED" "$BARE_WRAPPED" 0.5 ms/s
done
# What the blink costs: the same with it off.
WHO=after
caret_resting "$TALVENOR"
figure "JSON line, 300 KB, no blink (for scale)" "$REST_JSON" ms/s
figure "mixed line, 1 MB, no blink (for scale)" "$REST_MIXED" ms/s
figure "mixed line, 1 MB, word wrap, no blink (for scale)" "$REST_WRAPPED" ms/s

echo "== x typed at the end of the 1 MB mixed line, until idle, median of 5"
for WHO in "${programs[@]}"; do
    typing "$(path_of "$WHO")"
    [ "$WHO" != bare ] || BARE_TYPED=$TYPED
    against "x typed at the line's end" "$TYPED" "$BARE_TYPED" 0.6 ms
done

echo "== 50 MB of $BIG_LINES short lines, word wrap on, every line laid out (maximized)"
for WHO in "${programs[@]}"; do
    wrapped_big "$(path_of "$WHO")"
    [ "$WHO" != bare ] || BARE_WRAPPED_MIB=$WRAPPED_MIB
    against "resident memory" "$WRAPPED_MIB" "$BARE_WRAPPED_MIB" 1.1 MiB
    figure "peak memory (for scale)" "$PEAK_MIB" MiB
done
