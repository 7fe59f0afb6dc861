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
