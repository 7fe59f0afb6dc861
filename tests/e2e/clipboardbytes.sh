# Kept bytes through the editor's own clipboard in the real window: a line with a
# byte that UTF-8 does not decode, cut or copied with each clipboard key, or
# selected for the middle button, and pasted back is written with that byte;
# Paste as New of it too. Another program reading the clipboard gets UTF-8 with
# U+FFFD for the byte. A kept byte copied into the replacement box or a shortcut
# text is written, stored and typed as that byte; Replace goes on past what it
# put in.

EDITOR_ENV=("${EDITOR_ENV[@]}" LC_ALL=C.UTF-8)

# selection_is NAME PRINTF-FORMAT: what another program reads from the selection.
selection_is() {
    cmp -s <(xclip -selection "$1" -o -display "$DISPLAY" 2>/dev/null) <(printf "$2")
}

# The first line taken by TAKE, then put back on a new line after line 2 by
# Ctrl+V or Shift+Insert, or by the middle button below the text, on the empty
# line after the final break.
while IFS='|' read -r take put written; do
    printf 'caf\xe9\nline2\n' >"$E2E_WORK/doc.txt"
    start_editor doc.txt
    keys ctrl+Home shift+End
    if [ "$put" = middle ]; then
        wait_until 10 selection_is primary 'caf\xef\xbf\xbd' ||
            fail "another program does not read the selected line as 'caf' U+FFFD"
        xdotool mousemove --window "$EDITOR_WIN" 200 300 click 2
    else
        keys "$take"
        if [ "$take" = ctrl+c ]; then
            wait_until 10 selection_is clipboard 'caf\xef\xbf\xbd' ||
                fail "another program does not read the copied line as 'caf' U+FFFD"
        fi
        keys Down End Return "$put"
    fi
    keys F2
    expect_file "$E2E_WORK/doc.txt" "$written"
    quit_editor
done <<'TABLE'
ctrl+x|ctrl+v|\nline2\ncaf\xe9\n
ctrl+c|ctrl+v|caf\xe9\nline2\ncaf\xe9\n
ctrl+Insert|shift+Insert|caf\xe9\nline2\ncaf\xe9\n
shift+Delete|ctrl+v|\nline2\ncaf\xe9\n
-|middle|caf\xe9\nline2\ncaf\xe9
TABLE

# Paste as New of a copied line: the new document is saved with the byte.
printf 'caf\xe9\nline2\n' >"$E2E_WORK/doc.txt"
start_editor doc.txt
keys ctrl+Home shift+End ctrl+c ctrl+p F2
wait_window '保存'
type_text "$E2E_WORK/new.txt"
keys Return
if ! wait_until 3 window_gone '保存'; then
    keys Return
fi
wait_window_gone '保存'
expect_file "$E2E_WORK/new.txt" 'caf\xe9'
quit_editor

# Replace one at a time goes on past what it put in: each replacement of "a" by
# "y", LF, "a" (another program's clipboard) leaves the caret at its end.
printf 'x\na1\na2\na3\n' >"$E2E_WORK/doc.txt"
start_editor doc.txt
set_clipboard "$(printf 'y\na')"
keys ctrl+r
wait_window Replace
type_text 'a'
keys alt+p ctrl+v
# A button's mnemonic holds it down for 100 ms, Qt's animated click: Alt+R
# pressed again sooner is no second click. The user's pace, not a wait.
xdotool key --clearmodifiers --delay 300 alt+r alt+r alt+r
keys Escape
wait_window_gone Replace
focus_editor
keys F2
expect_file "$E2E_WORK/doc.txt" 'x\ny\na1\ny\na2\ny\na3\n'
quit_editor

# A kept byte copied into the replacement box is written as that byte.
printf 'p\xe9\nq\n' >"$E2E_WORK/doc.txt"
start_editor doc.txt
keys ctrl+Home Right shift+Right ctrl+c ctrl+Home ctrl+r
wait_window Replace
type_text 'q'
keys alt+p ctrl+v alt+a Escape
wait_window_gone Replace
focus_editor
keys F2
expect_file "$E2E_WORK/doc.txt" 'p\xe9\n\xe9\n'
quit_editor

# A kept byte copied into the Alt+1 edit is stored as that byte, typed as it,
# and stored again by OK over the unchanged dialog at the next start.
settings_hold_kept_byte() {
    grep -qaxF "$(printf 'KeyAlt1=\xe9')" "$E2E_HOME/.talvenor"
}
printf 'p\xe9\n' >"$E2E_WORK/doc.txt"
start_editor doc.txt
keys ctrl+Home Right shift+Right ctrl+c ctrl+t
wait_window Text
keys ctrl+v alt+o
wait_window_gone Text
focus_editor
keys ctrl+End alt+1 F2
expect_file "$E2E_WORK/doc.txt" 'p\xe9\n\xe9'
quit_editor
settings_hold_kept_byte || fail "the settings file does not hold KeyAlt1= and the byte E9"
start_editor doc.txt
keys ctrl+t
wait_window Text
keys alt+o
wait_window_gone Text
focus_editor
keys ctrl+End alt+1 F2
expect_file "$E2E_WORK/doc.txt" 'p\xe9\n\xe9\xe9'
quit_editor
settings_hold_kept_byte || fail "OK over the unchanged dialog did not store the byte E9 again"
