# Closing the main window: Ctrl+Q and the window manager's close ask about each
# modified document in tab order, answered by keys; a cancelled close leaves the
# documents and the settings file as they were; the settings file is written last.

settings=$E2E_HOME/.talvenor
printf 'alpha\n' >"$E2E_WORK/a.txt"
printf 'beta\n' >"$E2E_WORK/b.txt"
printf 'Color=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=12\nKeyAlt1=one\n' >"$settings"
cp "$settings" "$E2E_ROOT/settings.before"

# answer_confirm KEY: the next "Confirm" box, answered with KEY; waits until it is gone.
answer_confirm() {
    wait_window Confirm
    local box=$FOUND_WIN
    keys "$1"
    wait_until 10 window_destroyed "$box" || fail "the Confirm box did not close after $1"
}

# Two modified documents: Enter saves the first, Escape cancels at the second; the
# window stays and the settings file is not written. A second Ctrl+Q asks only
# about the second, and Enter saves it.
start_editor a.txt b.txt
type_text 'B'
keys shift+F6
type_text 'A'
keys ctrl+q
answer_confirm Return
answer_confirm Escape
expect_file "$E2E_WORK/a.txt" 'Aalpha\n'
expect_file "$E2E_WORK/b.txt" 'beta\n'
editor_running || fail "the editor ended after Escape"
cmp -s "$settings" "$E2E_ROOT/settings.before" || fail "a cancelled close wrote the settings file"
expect_shown_text "$(printf 'Bbeta')"
keys ctrl+q
answer_confirm Return
wait_editor_exit
expect_file "$E2E_WORK/b.txt" 'Bbeta\n'
settings_match "$settings" 'Color=0' 'FCharSet=29' 'FColor=16777215' 'FName=jis-fixed' 'FSize=12' 'Height=352' \
    'KeyAlt1=one' 'Left=[0-9]*' 'Top=[0-9]*' 'Width=528' || fail "the settings file was not written as expected"

# The window manager's close goes the same way: Escape keeps the window, then No
# drops the change and the program ends.
cp "$E2E_ROOT/settings.before" "$settings"
start_editor a.txt
type_text 'x'
wmctrl -i -c "$EDITOR_WIN"
answer_confirm Escape
editor_running || fail "the editor ended after Escape in the window manager's close"
cmp -s "$settings" "$E2E_ROOT/settings.before" || fail "a cancelled close wrote the settings file"
focus_editor
wmctrl -i -c "$EDITOR_WIN"
answer_confirm alt+n
wait_editor_exit
expect_file "$E2E_WORK/a.txt" 'Aalpha\n'
settings_match "$settings" 'Color=0' 'FCharSet=29' 'FColor=16777215' 'FName=jis-fixed' 'FSize=12' 'Height=352' \
    'KeyAlt1=one' 'Left=[0-9]*' 'Top=[0-9]*' 'Width=528' || fail "the settings file was not written as expected"
