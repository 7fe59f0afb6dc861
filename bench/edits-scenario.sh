# Sourced by bench_edits.sh through the end-to-end harness (a private Xvfb with
# openbox). Each program starts afresh with one 50 MB document for each first
# edit: a line's first edit after opening is the one that may lay the whole
# document out. Processor time is counted from the key until the program is idle
# again, resident memory from the opening until then.

source "$BENCH/xmeasure.sh"

make_big "$E2E_WORK/equal.txt"
EQUAL_MIDDLE=$(($(wc -l <"$E2E_WORK/equal.txt") / 2))

# Lines of 10 to 119 characters, about 50 MB, and one of 300,007 characters at
# line 125,310, the widest.
WIDEST_LINE=125310
awk -v widest="$WIDEST_LINE" 'BEGIN {
        chars = "abcdefghij klmnopqrst uvwxyzABCD EFGHIJKLMN OPQRSTUVWX YZ01234567 89abcdefgh ijklmnopqr stuvwxyzAB CDEFGHIJKL MNOPQRSTUV";
        long = "0123456"; while (length(long) < 300007) long = long long; long = substr(long, 1, 300007);
        for (i = 1; i < 757000; i++) print (i == widest ? long : substr(chars, 1, 10 + (i * 7919) % 110))
    }' >"$E2E_WORK/varied.txt"
VARIED_MIDDLE=100000

# step KEY...: the keys, until idle: STEP_MS of processor time, STEP_MIB of
# resident memory gained since the document was opened.
step() {
    local start
    start=$(cpu_ns)
    xdotool key --delay 0 "$@"
    settle
    STEP_MS=$(ms_since "$start")
    STEP_MIB=$(mib_between "$OPENED_KIB" "$(resident_kib)")
}

# moved KEY...: keys that only move the caret, until idle; not counted.
moved() {
    xdotool key --delay 20 "$@"
    settle
}

# go_to LINE: the caret to the start of the line, through Goto.
go_to() {
    xdotool key ctrl+g
    wait_window Goto
    type_text "$1"
    keys Return Escape
    wait_window_gone Goto
    EDITOR_WIN=$WIN
    focus_editor
    settle
}

# opened PROGRAM FILE SIZE: the program started afresh with the file, maximized
# when SIZE is maximized; OPENED_KIB is its resident memory then.
opened() {
    FILES=("$2")
    start_program "$1"
    [ "$3" = maximized ] && maximized YES
    OPENED_KIB=$(resident_kib)
}

# deletes NAME: three Deletes at the caret; BASE_MS is their median.
deletes() {
    local times=() i
    for i in 1 2 3; do
        step Delete
        times+=("$STEP_MS")
    done
    BASE_MS=$(printf '%s\n' "${times[@]}" | median)
    figure "$SIZE: $1, median of 3" "$BASE_MS" ms
}

# baseline LINE: three Deletes on a line in the middle (or, where there is no
# Goto, near the end).
baseline() {
    if [ "$WHO" = bare ]; then
        moved ctrl+End Up Up
        deletes "Delete on a line near the end"
    else
        go_to "$1"
        deletes "Delete on a line in the middle"
    fi
}

# first_edit NAME: STEP_MS and STEP_MIB of the step just taken, against BASE_MS.
first_edit() {
    local ratio
    [ -n "$BASE_MS" ] || fail "no Deletes to compare with"
    ratio=$(awk -v a="$STEP_MS" -v b="$BASE_MS" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    figure "$SIZE: $1" "$STEP_MS" "ms ($ratio times those Deletes)"
    if [ "$WHO" = after ]; then
        verdict "$SIZE: $1, against those Deletes" "$ratio" 2 times
        verdict "$SIZE: $1, resident memory gained" "$STEP_MIB" 20 MiB
    else
        figure "$SIZE: $1, resident memory gained" "$STEP_MIB" MiB
    fi
}

# equal_lines WHO PROGRAM SIZE: the three first edits of line 1 over equal lines,
# each in a program started afresh, after three Deletes in the middle (which
# also mark the document modified, so that the marker's drawing counts in none).
equal_lines() {
    WHO=$1
    SIZE="$3, equal lines"
    opened "$2" equal.txt "$3"
    baseline "$EQUAL_MIDDLE"
    # Any Return draws every line below it again.
    step Return
    figure "$SIZE: Return on that line, for scale" "$STEP_MS" ms
    moved ctrl+Home
    step Delete
    first_edit "Ctrl+Home, Delete"
    stop_program

    opened "$2" equal.txt "$3"
    baseline "$EQUAL_MIDDLE"
    moved ctrl+Home End
    step BackSpace
    first_edit "Ctrl+Home, End, BackSpace"
    stop_program

    opened "$2" equal.txt "$3"
    baseline "$EQUAL_MIDDLE"
    moved ctrl+Home Right
    step Return
    first_edit "Ctrl+Home, Right, Return"
    stop_program
}

# varied_lines WHO PROGRAM: first edits of the widest line, which stands in the
# middle, reached by Goto; against Deletes on that line once it is edited, since
# every edit of a line of 300,007 characters lays that line out again.
varied_lines() {
    WHO=$1
    SIZE="varied lines"
    opened "$2" varied.txt started
    baseline "$VARIED_MIDDLE"
    go_to "$WIDEST_LINE"
    step Delete
    local first=$STEP_MS gained=$STEP_MIB
    deletes "Delete on the widest line once edited"
    STEP_MS=$first STEP_MIB=$gained
    first_edit "Goto the widest, Delete"
    stop_program

    opened "$2" varied.txt started
    go_to "$WIDEST_LINE"
    moved Right Right Right
    step Return
    first=$STEP_MS gained=$STEP_MIB
    deletes "Delete on the widest line once edited"
    STEP_MS=$first STEP_MIB=$gained
    first_edit "Goto the widest, Right x3, Return"
    stop_program
}

programs=(after)
[ -n "$BEFORE" ] && programs=(before after)
echo "== 50 MB of equal lines, the window as it starts and maximized"
for size in started maximized; do
    equal_lines bare "$BARE" "$size"
    for who in "${programs[@]}"; do
        path=$TALVENOR
        [ "$who" = before ] && path=$BEFORE
        equal_lines "$who" "$path" "$size"
    done
done
echo "== 50 MB of varied lines, the widest in the middle (no Goto in the bare program)"
for who in "${programs[@]}"; do
    path=$TALVENOR
    [ "$who" = before ] && path=$BEFORE
    varied_lines "$who" "$path"
done
