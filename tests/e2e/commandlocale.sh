# F9 under a locale whose character set cannot hold a character typed or pasted
# into the command: nothing runs and the "Command" box says why. Under C the euro
# sign would have reached the shell as "?", a wildcard. The document's name and
# the bytes the file itself holds reach the shell as they are, whatever the set.

mkdir -p "$E2E_WORK/dir"
# "café" in UTF-8 bytes.
cafe=$'caf\xc3\xa9'

# quit_dropping: Ctrl+Q on a modified document, its changes dropped.
quit_dropping() {
    focus_editor
    keys ctrl+q
    wait_window Confirm
    keys alt+n
    wait_editor_exit
}

# refused_box: the "Command" box is shown; Enter closes it and the editor goes on.
refused_box() {
    wait_window Command
    keys Return
    wait_window_gone Command
    editor_running || fail "the editor ended after the Command box"
}

for locale in C ja_JP.eucjp; do
    touch "$E2E_WORK/dir/a.txt" "$E2E_WORK/dir/b.txt"
    EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK" LANG="$locale" LC_ALL="$locale")

    # The command text: the euro sign comes in through the clipboard.
    start_editor
    type_text "exec=rm -f $E2E_WORK/dir/"
    set_clipboard '€'
    keys ctrl+v
    type_text '.txt'
    keys F9
    refused_box
    [ -e "$E2E_WORK/dir/a.txt" ] && [ -e "$E2E_WORK/dir/b.txt" ] || fail "$locale: the command ran: $(ls "$E2E_WORK/dir")"

    # The same window runs a command that converts.
    focus_editor
    keys ctrl+a
    type_text "exec=touch $E2E_WORK/ran-$locale"
    keys F9
    wait_until 10 test -e "$E2E_WORK/ran-$locale" || fail "$locale: a command that converts did not run"
    quit_dropping

    # The name put in for %file%: a file named in UTF-8 bytes.
    printf 'exec=cp %%file%% copy.txt\n' >"$E2E_WORK/$cafe.txt"
    start_editor "$cafe.txt"
    keys F9
    wait_until 10 test -e "$E2E_WORK/copy.txt" || fail "$locale: F9 made no copy of the file named in UTF-8"
    cmp "$E2E_WORK/copy.txt" "$E2E_WORK/$cafe.txt" || fail "$locale: the copy differs"
    quit_editor
    rm -f "$E2E_WORK/$cafe.txt" "$E2E_WORK/copy.txt"

    # The command's own bytes as the file holds them, UTF-8 beyond the set.
    printf 'exec=cp %%file%% %s-copy.txt\n' "$cafe" >"$E2E_WORK/plain.txt"
    start_editor plain.txt
    keys F9
    wait_until 10 test -e "$E2E_WORK/$cafe-copy.txt" \
        || fail "$locale: F9 made no file named by the command's bytes: $(ls "$E2E_WORK" | od -c | head)"
    cmp "$E2E_WORK/$cafe-copy.txt" "$E2E_WORK/plain.txt" || fail "$locale: the copy differs"
    quit_editor
    rm -f "$E2E_WORK/$cafe-copy.txt" "$E2E_WORK/plain.txt"
done
