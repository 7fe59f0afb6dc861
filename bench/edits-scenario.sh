# Sourced by bench_edits.sh through the end-to-end harness (a private Xvfb with
# openbox). A line's first edit after opening is the one that may lay the whole
# document out, so each first edit is made in three programs started afresh with
# one 50 MB document. Processor time is counted from the key until the program is
# idle again, resident memory from the opening until then.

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

# deletes: three Deletes at the caret, their times added to DELETES.
deletes() {
    local i
    for i in 1 2 3; do
        step Delete
        DELETES+=("$STEP_MS")
    done
}

# baseline LINE: three Deletes on a line in the middle (or, where there is no
# Goto, near the end), which also mark the document modified, so that the
# marker's drawing counts in no first edit.
baseline() {
    if [ "$WHO" = bare ]; then
        moved ctrl+End Up Up
    else
        go_to "$1"
    fi
    deletes
}

# first_edit NAME: the median of FIRSTS against the median of DELETES, and the
# most resident memory any start gained (MIBS).
first_edit() {
    local first base ratio mib against="those Deletes"
    first=$(printf '%s\n' "${FIRSTS[@]}" | median)
    base=$(printf '%s\n' "${DELETES[@]}" | median)
    mib=$(printf '%s\n' "${MIBS[@]}" | sort -n | tail -n 1)
    ratio=$(awk -v a="$first" -v b="$base" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    figure "$SIZE: $2, median of ${#DELETES[@]}" "$base" ms
    figure "$SIZE: $1, median of ${#FIRSTS[@]} starts" "$first" "ms ($ratio times)"
    if [ "$WHO" = after ]; then
        verdict "$SIZE: $1, against those Deletes" "$ratio" 2 times
        verdict "$SIZE: $1, resident memory gained, most" "$mib" 20 MiB
    else
        figure "$SIZE: $1, resident memory gained, most" "$mib" MiB
    fi
}

# first_edits NAME DELETES-NAME FILE SIZE PROGRAM PREPARE KEY...: three starts,
# each prepared by the function PREPARE (which sets DELETES beside the first
# edit, before or after it, and may add to SCALE), then the keys.
first_edits() {
    local name=$1 deletes_name=$2 file=$3 size=$4 program=$5 prepare=$6 run
    shift 6
    FIRSTS=() MIBS=() DELETES=() SCALE=()
    for run in 1 2 3; do
        opened "$program" "$file" "$size"
        "$prepare" before
        step "$@"
        FIRSTS+=("$STEP_MS") MIBS+=("$STEP_MIB")
        "$prepare" after
        stop_program
    done
    first_edit "$name" "$deletes_name"
}

# Over equal lines the Deletes come first, on a line in the middle; a Return
# there, for scale, draws every line below it again, as any Return does.
on_equal_line_1() {
    [ "$1" = before ] || return 0
    baseline "$EQUAL_MIDDLE"
    step Return
    SCALE+=("$STEP_MS")
    moved ctrl+Home "${MOVES[@]}"
}

# equal_lines WHO PROGRAM SIZE: the three first edits of line 1 over equal lines.
equal_lines() {
    WHO=$1
    SIZE="$3, equal lines"
    local where="a line in the middle"
    [ "$WHO" = bare ] && where="a line near the end"
    MOVES=()
    first_edits "Ctrl+Home, Delete" "Delete on $where" equal.txt "$3" "$2" on_equal_line_1 Delete
    figure "$SIZE: Return on that line, for scale, median of 3" "$(printf '%s\n' "${SCALE[@]}" | median)" ms
    MOVES=(End)
    first_edits "Ctrl+Home, End, BackSpace" "Delete on $where" equal.txt "$3" "$2" on_equal_line_1 BackSpace
    MOVES=(Right)
    first_edits "Ctrl+Home, Right, Return" "Delete on $where" equal.txt "$3" "$2" on_equal_line_1 Return
}

# On the widest line every edit lays that line out again: the Deletes come
# after the first edit, on the same line.
on_the_widest() {
    if [ "$1" = before ]; then
        go_to "$WIDEST_LINE"
        [ ${#MOVES[@]} -eq 0 ] || moved "${MOVES[@]}"
    else
        deletes
    fi
}

# varied_lines WHO PROGRAM: first edits of the widest line, which stands in the
# middle, reached by Goto.
varied_lines() {
    WHO=$1
    SIZE="varied lines"
    MOVES=()
    first_edits "Goto the widest, Delete" "Delete on the widest line once edited" varied.txt started "$2" \
        on_the_widest Delete
    MOVES=(Right Right Right)
    first_edits "Goto the widest, Right x3, Return" "Delete on the widest line once edited" varied.txt started "$2" \
        on_the_widest Return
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
