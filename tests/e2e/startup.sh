# Start-up: documents from the command line, the document limit, no argument, and
# HOME and PWD unset.

printf 'alpha\n' >"$E2E_WORK/a.txt"
printf 'beta\n' >"$E2E_WORK/b.txt"

# Two files: the second is shown; F6 and Shift+F6 walk round the tabs.
start_editor a.txt b.txt
expect_shown_text 'beta'
keys F6
expect_shown_text 'alpha'
keys F6
expect_shown_text 'beta'
keys shift+F6
expect_shown_text 'alpha'
keys shift+F6
expect_shown_text 'beta'
quit_editor

# No argument: one empty document in a window titled Talvenor, 528 by 352, centred.
start_editor
[ "$(editor_title)" = "Talvenor" ] || fail "title is '$(editor_title)'"
eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
[ "$WIDTH" -eq 528 ] && [ "$HEIGHT" -eq 352 ] || fail "window is ${WIDTH}x${HEIGHT}"
centre_x=$((X + WIDTH / 2))
[ "$centre_x" -ge 600 ] && [ "$centre_x" -le 680 ] || fail "window is not centred (x $X)"
type_text 'typed'
expect_shown_text 'typed'
keys ctrl+q
# The typed document is dropped with No at the close.
wait_window Confirm
keys alt+n
wait_editor_exit

# 70 arguments: the first 64 open, the 64th is shown, Next goes round to the first.
args=()
for i in $(seq 1 70); do
    printf 'file %s\n' "$i" >"$E2E_WORK/f$i.txt"
    args+=("f$i.txt")
done
start_editor "${args[@]}"
expect_shown_text 'file 64'
keys F6
expect_shown_text 'file 1'
keys shift+F6
expect_shown_text 'file 64'
quit_editor

# HOME and PWD unset: the text is still read from the working directory.
EDITOR_ENV=(env -u HOME -u PWD)
start_editor a.txt
expect_shown_text 'alpha'
quit_editor
