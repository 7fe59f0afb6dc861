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

# A settings file that can be read but not written, the program run as a user
# who cannot write it (as root, the user nobody: root writes any file). Ctrl+Q
# shows the error and the window stays; the window manager's close shows it too
# and then ends the program with status 0. The settings file is left as it was.
locked_home=$E2E_ROOT/locked-home
mkdir -p "$locked_home"
cp "$E2E_ROOT/settings.before" "$locked_home/.talvenor"
chmod 0444 "$locked_home/.talvenor"
chmod 0755 "$E2E_ROOT" "$locked_home" "$E2E_WORK"
chmod 0644 "$E2E_WORK/a.txt"
saved_env=("${EDITOR_ENV[@]}")
EDITOR_ENV=(env HOME="$locked_home" PWD="$E2E_WORK")
if [ "$(id -u)" -eq 0 ]; then
    EDITOR_ENV=(setpriv --reuid=65534 --regid=65534 --clear-groups "${EDITOR_ENV[@]}")
fi

# answer_error: the next error box, answered with Enter; waits until it is gone.
answer_error() {
    wait_error_box
    local box=$ERROR_WIN
    keys Return
    wait_until 10 window_destroyed "$box" || fail "the error box did not close"
}

start_editor a.txt
[ "$(ps -o uid= -p "$EDITOR_PID" | tr -d ' ')" = "$( [ "$(id -u)" -eq 0 ] && echo 65534 || id -u)" ] ||
    fail "the editor does not run as the unprivileged user"
type_text 'y'
keys ctrl+q
answer_confirm alt+n
answer_error
editor_running || fail "Ctrl+Q ended the program although the settings file could not be written"
editor_windows | grep -qx "$EDITOR_WIN" || fail "Ctrl+Q closed the window although the settings file could not be written"
focus_editor
wmctrl -i -c "$EDITOR_WIN"
answer_confirm alt+n
answer_error
wait_editor_exit
cmp -s "$locked_home/.talvenor" "$E2E_ROOT/settings.before" || fail "the settings file was changed"
expect_file "$E2E_WORK/a.txt" 'Aalpha\n'
EDITOR_ENV=("${saved_env[@]}")
