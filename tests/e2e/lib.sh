# Shared steps of the end-to-end scenarios. Sourced by run-scenario.sh, which sets
# DISPLAY, TALVENOR, E2E_HOME and E2E_WORK. Every wait polls with a time limit.

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$E2E_ROOT/failure.png" 2>/dev/null && echo "screenshot: $E2E_ROOT/failure.png" >&2
    fi
    exit 1
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false at the limit.
wait_until() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    while ! "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.05
    done
    return 0
}

# The environment the editor starts with; a scenario may change it first
# (EDITOR_ENV=(env -u HOME -u PWD), say).
EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK")

# start_editor [ARGS...]: starts the program in E2E_WORK and waits for its window.
start_editor() {
    (cd "$E2E_WORK" && exec "${EDITOR_ENV[@]}" "$TALVENOR" "$@") >"$E2E_ROOT/editor.log" 2>&1 &
    EDITOR_PID=$!
    wait_until 20 editor_window_shown || fail "the editor's window did not appear"
    focus_editor
}

editor_window_shown() {
    EDITOR_WIN=$(xdotool search --onlyvisible --pid "$EDITOR_PID" --class talvenor 2>/dev/null | head -n 1)
    [ -n "$EDITOR_WIN" ]
}

focus_editor() {
    xdotool windowactivate --sync "$EDITOR_WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$EDITOR_WIN" || fail "the editor's window did not take the focus"
}

window_has_focus() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# keys KEY...: key strokes to the focused window, as xdotool names them.
keys() {
    xdotool key --clearmodifiers --delay 40 "$@"
}

# type_text TEXT: the characters of TEXT, typed.
type_text() {
    xdotool type --clearmodifiers --delay 30 -- "$1"
}

# wait_window TITLE: waits for a shown window with exactly this title, focuses it
# and sets FOUND_WIN.
wait_window() {
    local title=$1
    wait_until 20 find_window "$title" || fail "no window titled '$title' appeared"
    xdotool windowactivate --sync "$FOUND_WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$FOUND_WIN" || fail "window '$title' did not take the focus"
}

find_window() {
    FOUND_WIN=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$FOUND_WIN" ]
}

window_gone() {
    ! find_window "$1"
}

# wait_window_gone TITLE
wait_window_gone() {
    wait_until 20 window_gone "$1" || fail "window '$1' did not close"
}

editor_title() {
    xdotool getwindowname "$EDITOR_WIN" 2>/dev/null
}

editor_running() {
    kill -0 "$EDITOR_PID" 2>/dev/null
}

# wait_editor_exit: waits for the program to end and checks its status is 0.
wait_editor_exit() {
    wait_until 20 bash -c "! kill -0 $EDITOR_PID 2>/dev/null" || fail "the editor did not end"
    local status=0
    wait "$EDITOR_PID" || status=$?
    EDITOR_PID=""
    [ "$status" -eq 0 ] || fail "the editor ended with status $status"
}

# file_is PATH PRINTF-FORMAT: the file holds exactly these bytes.
file_is() {
    [ -f "$1" ] && cmp -s "$1" <(printf "$2")
}

# expect_file PATH PRINTF-FORMAT: waits until the file holds exactly these bytes.
expect_file() {
    wait_until 10 file_is "$1" "$2" || {
        echo "expected: $(printf "$2" | od -c | head -n 5)" >&2
        echo "actual:   $(od -c "$1" 2>/dev/null | head -n 5)" >&2
        fail "$1 does not hold the expected bytes"
    }
}

# set_clipboard TEXT: the clipboard holds TEXT (xclip serves it in the background).
set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i -display "$DISPLAY"
}

clipboard() {
    xclip -selection clipboard -o -display "$DISPLAY" 2>/dev/null
}

screenshot() {
    import -window "${2:-root}" "$1"
}

# shown_text_is TEXT: the text area shows exactly TEXT (selected whole and copied
# with the editor's own keys, then read from the clipboard).
shown_text_is() {
    set_clipboard "<nothing copied>"
    keys ctrl+Home ctrl+shift+End ctrl+c
    wait_until 5 clipboard_is "$1"
}

clipboard_is() {
    [ "$(clipboard)" = "$1" ]
}

expect_shown_text() {
    shown_text_is "$1" || fail "the text area does not show '$1' (clipboard: '$(clipboard)')"
}

# quit_editor: Ctrl+Q with nothing modified, and the program ends with status 0.
quit_editor() {
    focus_editor
    keys ctrl+q
    wait_editor_exit
}

# settings_match FILE PATTERN...: the file has exactly these lines, each matching
# its glob pattern, in this order, and ends with a line break.
settings_match() {
    local file=$1
    shift
    local -a lines
    mapfile -t lines <"$file"
    [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || { echo "no LF at the end of $file" >&2; return 1; }
    [ "${#lines[@]}" -eq "$#" ] || { echo "$file has ${#lines[@]} lines, not $#:" >&2; cat -A "$file" >&2; return 1; }
    local i=0 pattern
    for pattern in "$@"; do
        # shellcheck disable=SC2053
        [[ ${lines[$i]} == $pattern ]] || { echo "line $((i + 1)) is '${lines[$i]}', not '$pattern'" >&2; return 1; }
        i=$((i + 1))
    done
}

# The editor's shown windows, one id a line.
editor_windows() {
    xdotool search --onlyvisible --pid "$EDITOR_PID" --class talvenor 2>/dev/null
}

# wait_error_box: waits for a window of the editor's other than its main window
# (an error box carries the main window's title), focuses it, sets ERROR_WIN.
wait_error_box() {
    wait_until 20 error_box_shown || fail "no error box appeared"
    xdotool windowactivate --sync "$ERROR_WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$ERROR_WIN" || fail "the error box did not take the focus"
}

error_box_shown() {
    ERROR_WIN=$(editor_windows | grep -vx "${EDITOR_WIN:-none}" | head -n 1)
    [ -n "$ERROR_WIN" ]
}

# window_destroyed ID: the editor no longer shows that window.
window_destroyed() {
    ! editor_windows | grep -qx "$1"
}
