# Pasting while no program owns the clipboard (a fresh X display, or after the
# program that copied has quit): every paste inserts nothing and the program goes
# on. Paste as New still adds a document, marked modified.

# selection_owned NAME: some program serves that selection.
selection_owned() {
    xclip -selection "$1" -o -display "$DISPLAY" >/dev/null 2>&1
}
selection_owned clipboard && fail "something owns the clipboard of the fresh display"
selection_owned primary && fail "something owns the primary selection of the fresh display"

# alive WHAT: the editor has handled every key sent before and still runs.
# Shift+Alt+F1 and F2 set its title to 0 and 1 and type nothing.
mark=1
alive() {
    mark=$((1 - mark))
    keys "shift+alt+F$((mark + 1))"
    wait_until 10 bash -c '[ "$(xdotool getwindowname '"$EDITOR_WIN"' 2>/dev/null)" = "'"$mark"'" ]' ||
        fail "the editor did not answer after $1 (see $E2E_ROOT/editor.log)"
}

# back_from DIALOG WHAT: the dialog has gone and the editor still runs.
back_from() {
    wait_window_gone "$1"
    editor_running || fail "the editor ended after $2 (see $E2E_ROOT/editor.log)"
    focus_editor
    alive "$2"
}

start_editor
type_text 'kept'

# Ctrl+P: a second document, New1, empty.
keys ctrl+p
alive 'Ctrl+P'

# Ctrl+V, Shift+Insert and the middle button (the primary selection, also not
# owned) in the text area insert nothing.
keys ctrl+v
alive 'Ctrl+V in the text area'
keys shift+Insert
alive 'Shift+Insert in the text area'
xdotool mousemove --window "$EDITOR_WIN" 300 300 click 2
alive 'the middle button in the text area'
type_text 'typed'

# The dialogs' edit boxes: the shortcut dialog's Alt+1 edit gets only what is
# typed. Its middle button comes before anything was selected in the program,
# which would then own the primary selection.
keys ctrl+t
wait_window Text
keys ctrl+v shift+Insert
xdotool mousemove --window "$FOUND_WIN" 120 37 click 2
type_text 'one'
keys ctrl+v alt+o
back_from Text 'the pastes in the shortcut dialog'
keys alt+1

# The save dialog's name field: both paste keys insert nothing there either.
keys F2
wait_window '保存'
keys ctrl+a ctrl+v shift+Insert
type_text "$E2E_WORK/new1.txt"
keys Return
if ! wait_until 3 window_gone '保存'; then
    keys Return
fi
back_from '保存' 'the paste keys in the save dialog'
expect_file "$E2E_WORK/new1.txt" 'typedone'

# Search, Goto and Replace: the pastes leave their edits empty, so Escape closes
# them with nothing found or moved.
for dialog in 'ctrl+f Search' 'ctrl+g Goto' 'ctrl+r Replace'; do
    set -- $dialog
    keys "$1"
    wait_window "$2"
    keys ctrl+v shift+Insert Tab ctrl+v shift+Insert
    keys Escape
    back_from "$2" "the paste keys in the $2 dialog"
done
type_text '!'
keys F2
expect_file "$E2E_WORK/new1.txt" 'typedone!'

# Ctrl+P once more: New2, empty but modified, so the close asks for it after New0.
keys ctrl+p
alive 'the second Ctrl+P'
keys ctrl+q
wait_window Confirm
keys Return
wait_window '保存'
type_text "$E2E_WORK/new0.txt"
keys Return
if ! wait_until 3 window_gone '保存'; then
    keys Return
fi
wait_window_gone '保存'
expect_file "$E2E_WORK/new0.txt" 'kept'
wait_window Confirm
keys alt+n
wait_editor_exit
