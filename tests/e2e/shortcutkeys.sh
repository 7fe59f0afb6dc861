# Shortcut keys with real X keys: the shifted-digit mapping with no text stored, Alt
# pressed while Shift is down, Alt letters reaching the text area, the menu bar's own.

printf 'first\n' >"$E2E_WORK/a.txt"
printf 'second\n' >"$E2E_WORK/b.txt"
start_editor a.txt b.txt

# Shift+Alt with the exclamation-mark key and no text stored types the digit 1.
keys ctrl+End shift+alt+exclam
expect_shown_text "$(printf 'second\n1')"
[ "$(editor_title)" = "1" ] || fail "title is '$(editor_title)' after Shift+Alt+!"

# Alt pressed while Shift is down: X reports Meta, the caption is the number sign.
xdotool keydown shift keydown alt
wait_until 5 bash -c '[ "$(xdotool getwindowname '"$EDITOR_WIN"')" = "#" ]' || fail "title is '$(editor_title)' with Shift then Alt"
xdotool keyup alt keyup shift

# An Alt letter without a text reaches the text area; Alt+W opens the Window menu.
keys ctrl+End alt+x
expect_shown_text "$(printf 'second\n1x')"
keys alt+w n
expect_shown_text 'first'
keys shift+F6
