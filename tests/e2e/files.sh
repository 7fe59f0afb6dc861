# File commands in the real window: files from the command line, typing and F2,
# Ctrl+S to a new name through the save dialog, F3 through the open dialog,
# Shift+F3 with the confirmation answered by keys, and Ctrl+P with the clipboard
# set by xclip. The files on disk are compared byte for byte.

# confirm_file_dialog TITLE PATH: types PATH into the dialog's name field and
# confirms it. A second Return is sent only when the first one merely closed the
# name field's completion list.
confirm_file_dialog() {
    wait_window "$1"
    keys ctrl+a
    type_text "$2"
    keys Return
    if ! wait_until 3 window_gone "$1"; then
        keys Return
    fi
    wait_window_gone "$1"
    focus_editor
}

printf 'alpha\n' >"$E2E_WORK/a.txt"
printf 'one\r\ntwo\r\n' >"$E2E_WORK/crlf.txt"
printf 'gamma\r\n' >"$E2E_WORK/c.txt"

# The last file on the command line is shown, its CR LF pairs read as LF.
start_editor a.txt crlf.txt
expect_shown_text "$(printf 'one\ntwo\n')"

# Typing, then F2: the file gets LF line ends and keeps its final line break.
keys ctrl+End
type_text 'three'
keys F2
expect_file "$E2E_WORK/crlf.txt" 'one\ntwo\nthree'

# Ctrl+S is Save as: the first document goes to a new file, the old one stays.
keys shift+F6
expect_shown_text 'alpha'
keys ctrl+Home
type_text 'A '
keys ctrl+s
confirm_file_dialog '保存' "$E2E_WORK/b.txt"
expect_file "$E2E_WORK/b.txt" 'A alpha\n'
expect_file "$E2E_WORK/a.txt" 'alpha\n'

# F3 opens a file through the open dialog; F2 writes it back with LF.
keys F3
confirm_file_dialog 'Open' "$E2E_WORK/c.txt"
expect_shown_text 'gamma'
keys F2
expect_file "$E2E_WORK/c.txt" 'gamma\n'

# Shift+F3 on a modified document: Escape keeps it, Alt+N drops the change.
keys shift+F6 shift+F6
expect_shown_text 'A alpha'
keys ctrl+End
type_text 'dropped'
keys shift+F3
wait_window Confirm
keys Escape
wait_window_gone Confirm
focus_editor
expect_shown_text "$(printf 'A alpha\ndropped')"
keys ctrl+End shift+F3
wait_window Confirm
keys alt+n
wait_window_gone Confirm
focus_editor
expect_file "$E2E_WORK/b.txt" 'A alpha\n'

# The follower is shown; Return answers Yes and saves it before it closes.
expect_shown_text "$(printf 'one\ntwo\nthree')"
keys ctrl+End
type_text '!'
keys shift+F3
wait_window Confirm
keys Return
wait_window_gone Confirm
focus_editor
expect_file "$E2E_WORK/crlf.txt" 'one\ntwo\nthree!'
expect_shown_text 'gamma'

# Ctrl+P: the clipboard as a new document, saved through the save dialog.
set_clipboard 'pasted text'
keys ctrl+p
expect_shown_text 'pasted text'
keys ctrl+End ctrl+s
confirm_file_dialog '保存' "$E2E_WORK/p.txt"
expect_file "$E2E_WORK/p.txt" 'pasted text'
quit_editor
