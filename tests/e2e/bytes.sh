# A document's bytes in the real window: a file with bytes that the locale does not
# decode, opened from the command line, a letter typed at its start and F2 write
# back every byte that was not touched; noncharacters, a CR and U+2029 pasted
# through the real clipboard are written as they were pasted.

base_env=("${EDITOR_ENV[@]}")

# UTF-8: lone continuation bytes, Latin-1, an overlong form, 0xFF, a NUL, a
# sequence cut short at the end; CR LF still becomes LF.
printf 'caf\xe9 \x80\xbf \xc0\xaf \xff\x00\xe6\x97\xa5\r\nend \xe6\x97' >"$E2E_WORK/utf8.txt"
EDITOR_ENV=("${base_env[@]}" LC_ALL=C.UTF-8)
start_editor utf8.txt
keys ctrl+Home
type_text 'X'
keys F2
expect_file "$E2E_WORK/utf8.txt" 'Xcaf\xe9 \x80\xbf \xc0\xaf \xff\x00\xe6\x97\xa5\nend \xe6\x97'

# Pasted after the kept bytes: the characters that Qt's document breaks lines at
# and noncharacters that the text area used to stand for them.
set_clipboard "$(printf '\xef\xb7\x92\xef\xb7\x95\r\xe2\x80\xa9\xef\xb7\x90\xef\xb7\x91!')"
keys ctrl+End ctrl+v F2
expect_file "$E2E_WORK/utf8.txt" 'Xcaf\xe9 \x80\xbf \xc0\xaf \xff\x00\xe6\x97\xa5\nend \xe6\x97\xef\xb7\x92\xef\xb7\x95\r\xe2\x80\xa9\xef\xb7\x90\xef\xb7\x91!'
quit_editor

# C: every byte above 0x7F is kept; a pasted letter the locale cannot hold is "?".
printf 'na\xc3\xafve \xff\n' >"$E2E_WORK/c.txt"
EDITOR_ENV=("${base_env[@]}" LC_ALL=C)
start_editor c.txt
keys ctrl+Home
type_text 'Y'
set_clipboard 'é'
keys ctrl+End ctrl+v F2
expect_file "$E2E_WORK/c.txt" 'Yna\xc3\xafve \xff\n?'
quit_editor

# Lines of kept bytes dragged with the mouse to an empty line further down: they
# move as they are, none becomes "?".
{
    for _ in 1 2 3 4 5 6; do printf '\xff%.0s' $(seq 30); printf '\n'; done
    for _ in $(seq 12); do printf '\n'; done
    printf 'end\n'
} >"$E2E_WORK/drag.txt"
EDITOR_ENV=("${base_env[@]}" LC_ALL=C.UTF-8)
start_editor drag.txt
keys ctrl+Home shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down
xdotool mousemove --window "$EDITOR_WIN" 60 80 mousedown 1
for y in 90 110 140 170 200 230 260 270; do
    sleep 0.1
    xdotool mousemove --window "$EDITOR_WIN" 60 "$y"
done
sleep 0.2
xdotool mouseup 1
keys F2
dragged_ok() {
    local bytes
    bytes=$(od -An -v -tx1 "$E2E_WORK/drag.txt" | tr -s ' \n' '\n\n' | grep -v '^$')
    [ "$(grep -c '^ff$' <<<"$bytes")" -eq 180 ] && ! grep -q '^3f$' <<<"$bytes" && [ "$(head -n 1 <<<"$bytes")" = 0a ]
}
wait_until 10 dragged_ok || fail "the dragged kept bytes did not move unchanged: $(od -c "$E2E_WORK/drag.txt" | head -n 20)"
quit_editor
