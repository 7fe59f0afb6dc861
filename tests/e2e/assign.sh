# "Assign Text..." in the real window: a digit text typed into the dialog and a
# letter text assigned there are typed by their keys at once, and reach the
# settings file at the close.

start_editor

# Ctrl+T opens the dialog with the focus in the Alt+1 edit; Alt+O is "&OK".
keys ctrl+t
wait_window Text
type_text 'hello dialog'
keys alt+o
wait_window_gone Text

focus_editor
keys alt+1
expect_shown_text 'hello dialog'

# The letter row: a click opens the list, A is taken from it with Enter, Tab
# moves on to the letter's Alt edit, Alt+A is "&Assign" and Enter answers its box.
keys ctrl+t
wait_window Text
xdotool mousemove --window "$FOUND_WIN" 73 301 click 1
keys a Return Tab
type_text 'letter a'
keys alt+a
wait_window Assign
keys Return
wait_window_gone Assign
# "&Cancel" keeps what "&Assign" stored.
wait_window Text
keys alt+c
wait_window_gone Text

focus_editor
keys ctrl+End alt+a
expect_shown_text 'hello dialogletter a'

keys ctrl+q
wait_window Confirm
keys alt+n
wait_editor_exit

settings=$E2E_HOME/.talvenor
[ -f "$settings" ] || fail "no settings file was written"
grep -qx 'KeyAlt1=hello dialog' "$settings" || fail "the settings file lacks KeyAlt1: $(cat "$settings")"
grep -qx 'keyAltA=letter a' "$settings" || fail "the settings file lacks keyAltA: $(cat "$settings")"
