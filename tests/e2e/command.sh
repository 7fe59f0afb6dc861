# The "&Command" action: F9 runs the document's exec line through the shell with
# the document's name in place of %file%; without an exec line a box says so.

# A name with a blank and an apostrophe reaches the command as one word.
doc="it's a doc.txt"
printf '# exec=printf "%%s\\n" %%file%% > ran; touch not-part-of-it\n' >"$E2E_WORK/$doc"
start_editor "$doc"
keys F9
expect_file "$E2E_WORK/ran" "$E2E_WORK/$doc\n"
[ ! -e "$E2E_WORK/not-part-of-it" ] || fail "the text after the semicolon ran"
quit_editor

# No exec line: the box, and nothing runs.
printf 'EXEC=touch upper-marker\n' >"$E2E_WORK/plain.txt"
start_editor plain.txt
keys F9
wait_window Command
keys Return
wait_window_gone Command
[ ! -e "$E2E_WORK/upper-marker" ] || fail "an exec line in capitals ran"
quit_editor

# A typed exec line counts before any save. The document stays modified, so the
# scenario ends here and the harness ends the editor.
start_editor
type_text 'exec=touch edited-marker'
keys F9
wait_until 10 test -f "$E2E_WORK/edited-marker" || fail "the typed exec line did not run"
