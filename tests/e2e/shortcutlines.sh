# Texts with line breaks pasted into the shortcut dialog's edits (the real
# clipboard): each is stored as one line, with backslash-n for each break, so the
# settings file gains no lines of its own and the keys type the breaks pasted.

settings=$E2E_HOME/.talvenor

# paste_into_edit TEXT: the focused edit's text becomes TEXT, from the clipboard.
paste_into_edit() {
    set_clipboard "$1"
    keys ctrl+a ctrl+v
}

# Opens the dialog's letter row at A with the focus in its Alt edit.
open_letter_a() {
    keys ctrl+t
    wait_window Text
    xdotool mousemove --window "$FOUND_WIN" 73 301 click 1
    keys a Return Tab
}

# "&Assign", its box answered, then "&OK" and the editor closed.
assign_and_quit() {
    keys alt+a
    wait_window Assign
    keys Return
    wait_window_gone Assign
    wait_window Text
    keys alt+o
    wait_window_gone Text
    quit_editor
}

start_editor

# The digit rows: Alt+1 and Shift+Alt+1 get LF and CR LF texts; Alt+2 and Alt+3
# a lone CR and a trailing break (Tab moves on row by row).
keys ctrl+t
wait_window Text
paste_into_edit "$(printf 'one\nColor=255')"
keys Tab
paste_into_edit "$(printf 'two\r\nFSize=1')"
keys Tab
paste_into_edit "$(printf 'three\rFColor=255')"
keys Tab Tab
printf 'four\n' | xclip -selection clipboard -i -display "$DISPLAY"
keys ctrl+a ctrl+v
keys alt+o
wait_window_gone Text

# The letter row: A with a LF text, through "&Assign".
open_letter_a
paste_into_edit "$(printf 'letter\nkeyAltB=x')"
assign_and_quit

grep -qx 'KeyAlt1=one\\nColor=255' "$settings" || fail "KeyAlt1 is not one line: $(cat -A "$settings")"
grep -qx 'KeyShiftAlt1=two\\nFSize=1' "$settings" || fail "KeyShiftAlt1 is not one line: $(cat -A "$settings")"
grep -qx 'KeyAlt2=three\\nFColor=255' "$settings" || fail "KeyAlt2 is not one line: $(cat -A "$settings")"
grep -qx 'KeyAlt3=four\\n' "$settings" || fail "KeyAlt3 is not one line: $(cat -A "$settings")"
grep -qx 'keyAltA=letter\\nkeyAltB=x' "$settings" || fail "keyAltA is not one line: $(cat -A "$settings")"
! grep -q -e '^Color=255' -e '^FSize=1$' -e '^FColor=255' -e '^keyAltB' "$settings" || fail "a pasted line became a setting: $(cat -A "$settings")"
grep -q $'\r' "$settings" && fail "the settings file holds a CR"

# The next start: the keys type the breaks; the background stays black.
start_editor
keys alt+1
expect_shown_text "$(printf 'one\nColor=255')"
keys ctrl+End Return alt+3 alt+2 alt+a
expect_shown_text "$(printf 'one\nColor=255\nfour\nthree\nFColor=255letter\nkeyAltB=x')"
keys ctrl+q
wait_window Confirm
keys alt+n
wait_editor_exit
grep -qx 'Color=0' "$settings" || fail "the background changed: $(cat "$settings")"

# A NUL pasted into a digit edit and into a letter edit is left out of the text:
# the file gets no NUL, and the lines sorted after the text survive the next start.
printf 'KeyAlt9=nine\n' >"$settings"
start_editor
keys ctrl+t
wait_window Text
printf 'a\0b' | xclip -selection clipboard -i -display "$DISPLAY"
keys ctrl+a ctrl+v
keys alt+o
wait_window_gone Text
open_letter_a
keys ctrl+a ctrl+v
assign_and_quit

no_nul() {
    tr -d '\000' <"$settings" | cmp -s - "$settings"
}
no_nul || fail "the settings file holds a NUL: $(od -c "$settings" | head)"
grep -qx 'KeyAlt1=ab' "$settings" || fail "KeyAlt1 is not ab: $(cat -A "$settings")"
grep -qx 'keyAltA=ab' "$settings" || fail "keyAltA is not ab: $(cat -A "$settings")"
grep -qx 'KeyAlt9=nine' "$settings" || fail "KeyAlt9 is gone: $(cat -A "$settings")"

# The next start reads every line; its close writes them all back.
start_editor
keys alt+9
expect_shown_text 'nine'
keys ctrl+q
wait_window Confirm
keys alt+n
wait_editor_exit
no_nul || fail "the second close wrote a NUL"
grep -qx 'KeyAlt1=ab' "$settings" && grep -qx 'KeyAlt9=nine' "$settings" \
    || fail "a line was lost at the second close: $(cat -A "$settings")"
