# Kept bytes through the editor's own clipboard in the real window: a line with a
# byte that UTF-8 does not decode, cut or copied with each clipboard key, or
# selected for the middle button, and pasted back is written with that byte;
# Paste as New of it too. Another program reading the clipboard gets UTF-8 with
# U+FFFD for the byte.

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
