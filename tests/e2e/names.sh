# File names kept as bytes under LANG=C: a non-ASCII name put into the save
# dialog is the file written; under ja_JP.EUC-JP the dialogs' names are EUC-JP;
# a HOME whose name is not ASCII still holds the settings. A stale PWD does not rename the file read. Command-line files that
# are there but cannot be read are told once the window is up; a missing one is
# not.

# Under LANG=C, Qt gives the title's UTF-8 bytes to the old WM_NAME as Latin-1,
# which xdotool's search by name then misses: the dialog is found among the
# editor's windows and its title read as the window manager shows it.
save_dialog_shown() {
    local win
    for win in $(editor_windows); do
        [ "$win" != "$EDITOR_WIN" ] && [ "$(xdotool getwindowname "$win")" = '保存' ] && { DIALOG_WIN=$win; return 0; }
    done
    return 1
}

# save_as_pasted PATH: Ctrl+S, the path pasted into the save dialog's name field,
# Return. Pasted, since xdotool types a letter that the keyboard map lacks through
# a key it remaps for the moment, and the program may read the key after the map
# has changed back.
save_as_pasted() {
    open_save_dialog
    set_clipboard "$1"
    keys ctrl+a ctrl+v
    accept_dialog
}

open_save_dialog() {
    keys ctrl+s
    wait_until 20 save_dialog_shown || fail "no save dialog titled 保存 appeared"
    focus_dialog
}

# open_pasted PATH: F3, the path pasted into the open dialog's name field, Return.
open_pasted() {
    keys F3
    wait_until 20 other_window_shown || fail "no open dialog appeared"
    focus_dialog
    set_clipboard "$1"
    keys ctrl+a ctrl+v
    accept_dialog
}

other_window_shown() {
    DIALOG_WIN=$(editor_windows | grep -vx "$EDITOR_WIN" | head -n 1)
    [ -n "$DIALOG_WIN" ]
}

focus_dialog() {
    xdotool windowactivate --sync "$DIALOG_WIN" >/dev/null 2>&1 || true
    wait_until 10 window_has_focus "$DIALOG_WIN" || fail "the file dialog did not take the focus"
}

accept_dialog() {
    keys Return
    # The first Return may only close the name field's completion list.
    if ! wait_until 3 window_destroyed "$DIALOG_WIN"; then
        keys Return
    fi
    wait_until 20 window_destroyed "$DIALOG_WIN" || fail "the file dialog did not close"
    focus_editor
}

# start_with_error_box ARGS...: starts the program and waits for its window and
# for an error box beside it.
start_with_error_box() {
    (cd "$E2E_WORK" && exec "${EDITOR_ENV[@]}" "$TALVENOR" "$@") >"$E2E_ROOT/editor.log" 2>&1 &
    EDITOR_PID=$!
    wait_until 20 editor_window_shown || fail "the editor's window did not appear"
    wait_error_box
    editor_windows | grep -qx "$EDITOR_WIN" || fail "the main window is not shown beside the error box"
}

naive=$(printf 'na\xc3\xafve \xe6\x97\xa5\xe6\x9c\xac.txt')

# Save as under LANG=C with a name the locale cannot hold: the file on disk has
# the name's UTF-8 bytes, as the dialog showed it, and no other file appears.
EDITOR_ENV=(env LC_ALL=C LANG=C HOME="$E2E_HOME" PWD="$E2E_WORK")
start_editor
type_text 'hello'
save_as_pasted "$E2E_WORK/naïve 日本.txt"
expect_file "$E2E_WORK/$naive" 'hello'
[ "$(ls -A "$E2E_WORK")" = "$naive" ] || fail "the work folder holds: $(ls -A "$E2E_WORK" | od -c | head -n 3)"
# F2 writes the same file again.
keys ctrl+End
type_text ' again'
keys F2
expect_file "$E2E_WORK/$naive" 'hello again'
quit_editor

# Under ja_JP.EUC-JP the dialogs' names are the locale's bytes: a new name typed
# into the save dialog, a file named in EUC-JP typed into the open dialog, and
# the save dialog's preset of a name from the command line, edited.
if locale -a | grep -qix 'ja_JP.eucjp'; then
    rm -f "$E2E_WORK/$naive"
    nihon=$(printf '\xc6\xfc\xcb\xdc.txt')
    EDITOR_ENV=(env LC_ALL=ja_JP.eucJP LANG=ja_JP.eucJP HOME="$E2E_HOME" PWD="$E2E_WORK")
    start_editor
    type_text 'hello'
    save_as_pasted "$E2E_WORK/日本.txt"
    expect_file "$E2E_WORK/$nihon" 'hello'
    [ "$(ls -A "$E2E_WORK")" = "$nihon" ] || fail "the work folder holds: $(ls -A "$E2E_WORK" | od -c | head -n 3)"
    quit_editor

    start_editor
    open_pasted "$E2E_WORK/日本.txt"
    expect_shown_text 'hello'
    keys ctrl+End
    type_text ' again'
    keys F2
    expect_file "$E2E_WORK/$nihon" 'hello again'
    [ "$(ls -A "$E2E_WORK")" = "$nihon" ] || fail "the work folder holds: $(ls -A "$E2E_WORK" | od -c | head -n 3)"
    quit_editor
    rm "$E2E_WORK/$nihon"

    nichi=$(printf '\xc6\xfc.txt')
    printf 'one\n' >"$E2E_WORK/$nichi"
    start_editor "$nichi"
    open_save_dialog
    set_clipboard "<nothing copied>"
    keys ctrl+a ctrl+c
    wait_until 5 clipboard_is '日.txt' || fail "the save dialog was preset with '$(clipboard)', not '日.txt'"
    keys Home Right
    type_text '2'
    accept_dialog
    expect_file "$E2E_WORK/$(printf '\xc6\xfc2.txt')" 'one\n'
    expect_file "$E2E_WORK/$nichi" 'one\n'
    [ "$(ls -A "$E2E_WORK" | wc -l)" -eq 2 ] || fail "the work folder holds: $(ls -A "$E2E_WORK" | od -An -tx1)"
    quit_editor
    rm "$E2E_WORK"/*
fi

# A stale PWD, another folder that holds a file of the same name: the document is
# the file read from the working directory, and F2 writes that one.
printf 'work\n' >"$E2E_WORK/same.txt"
printf 'elsewhere\n' >"$E2E_HOME/same.txt"
EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_HOME")
start_editor same.txt
expect_shown_text 'work'
keys ctrl+Home
type_text 'in '
keys F2
expect_file "$E2E_WORK/same.txt" 'in work\n'
expect_file "$E2E_HOME/same.txt" 'elsewhere\n'
quit_editor
rm "$E2E_WORK/same.txt" "$E2E_HOME/same.txt"

# HOME named by bytes that are neither ASCII nor UTF-8: the settings are read at
# start and written back there at the close.
home=$E2E_ROOT/$(printf 'jos\xe9')
mkdir "$home"
printf 'Color=255\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=12\nKeyAlt1=from home\n' >"$home/.talvenor"
: >"$E2E_WORK/keys.txt"
EDITOR_ENV=(env LC_ALL=C LANG=C HOME="$home" PWD="$E2E_WORK")
start_editor keys.txt
keys alt+1
expect_shown_text 'from home'
keys F2
quit_editor
expect_file "$E2E_WORK/keys.txt" 'from home'
settings_match "$home/.talvenor" 'Color=255' 'FCharSet=29' 'FColor=16777215' 'FName=jis-fixed' 'FSize=12' \
    'Height=352' 'KeyAlt1=from home' 'Left=[0-9]*' 'Top=[0-9]*' 'Width=528' || fail "the settings were not written to HOME"
rm -rf "$home"

# A folder on the command line opens but cannot be read: its error comes over the
# shown window; the missing file before it says nothing; the readable file after
# it is shown once the box is answered.
mkdir "$E2E_WORK/sub"
printf 'good\n' >"$E2E_WORK/good.txt"
EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK")
start_with_error_box missing.txt sub good.txt
[ "$(editor_windows | wc -l)" -eq 2 ] || fail "more than one error box is shown"
keys Return
wait_until 10 window_destroyed "$ERROR_WIN" || fail "the error box did not close"
focus_editor
expect_shown_text 'good'
# No second box blocks the window: the folder's document is there, empty, and
# takes keys.
keys shift+F6
type_text 'x'
expect_shown_text 'x'
keys ctrl+q
wait_window Confirm
keys alt+n
wait_editor_exit

# A file without read permission, for a user that is not root: its error box;
# the file keeps its bytes. (The window tests check the boxes' texts.)
if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    chmod 755 "$E2E_ROOT" "$E2E_WORK"
    mkdir "$E2E_ROOT/nobody"
    chown nobody "$E2E_ROOT/nobody"
    printf 'secret\n' >"$E2E_WORK/secret.txt"
    chmod 0200 "$E2E_WORK/secret.txt"
    chown nobody "$E2E_WORK/secret.txt"
    EDITOR_ENV=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$E2E_ROOT/nobody" PWD="$E2E_WORK")
    start_with_error_box secret.txt
    keys Return
    wait_until 10 window_destroyed "$ERROR_WIN" || fail "the error box did not close"
    quit_editor
    [ "$(cat "$E2E_WORK/secret.txt")" = secret ] || fail "the unreadable file was changed"
fi
