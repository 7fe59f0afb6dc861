# The settings file: read at start-up, written sorted at every completed close,
# the window kept open when it cannot be written, start-up stopped when it cannot
# be read; the shortcut texts it holds typed by their keys.

settings=$E2E_HOME/.talvenor

# A directory cannot be read, even by root: the error box, no main window, status 0.
mkdir "$settings"
(cd "$E2E_WORK" && exec "${EDITOR_ENV[@]}" "$TALVENOR") >"$E2E_ROOT/editor.log" 2>&1 &
EDITOR_PID=$!
EDITOR_WIN=""
wait_error_box
[ "$(editor_windows | wc -l)" -eq 1 ] || fail "a window besides the error box is shown"
eval "$(xdotool getwindowgeometry --shell "$ERROR_WIN")"
[ "$WIDTH" -ne 528 ] || [ "$HEIGHT" -ne 352 ] || fail "the main window is shown instead of the error box"
keys Return
wait_editor_exit
[ -d "$settings" ] && [ -z "$(ls -A "$settings")" ] || fail "the unreadable settings path was changed"
rmdir "$settings"

# Values read and written back, CR LF read, unknown lines, an empty line and a
# line without "=" kept in their sorted place, a name in small letters rewritten.
printf 'zz=kept\r\ncolor=255\r\nFCharSet=1\r\nFColor=65280\r\nFName=Courier\r\nFSize=12\r\n\r\nno equals sign\r\nWidth=1' >"$settings"
start_editor
quit_editor
settings_match "$settings" '' 'Color=255' 'FCharSet=1' 'FColor=65280' 'FName=Courier' 'FSize=12' 'Height=352' \
    'Left=[0-9]*' 'no equals sign' 'Top=[0-9]*' 'Width=528' 'zz=kept' || fail "the settings file was not written as expected"

# A HOME that is not there cannot take the file: the error is shown. For Ctrl+Q
# the window stays open, and once the directory exists the next close writes the
# file; the window manager's close ends the program after the error.
missing=$E2E_ROOT/missing
for close in ctrl+q wmctrl; do
    rm -rf "$missing"
    EDITOR_ENV=(env HOME="$missing" PWD="$E2E_WORK")
    start_editor
    if [ "$close" = ctrl+q ]; then keys ctrl+q; else wmctrl -i -c "$EDITOR_WIN"; fi
    wait_error_box
    keys Return
    wait_until 10 window_destroyed "$ERROR_WIN" || fail "the error box did not close ($close)"
    if [ "$close" = wmctrl ]; then
        wait_editor_exit
        [ ! -e "$missing" ] || fail "the failed close made the settings directory"
        continue
    fi
    editor_running || fail "the editor ended after the failed close ($close)"
    editor_windows | grep -qx "$EDITOR_WIN" || fail "the main window closed after the failed close ($close)"
    mkdir "$missing"
    focus_editor
    keys ctrl+q
    wait_editor_exit
    settings_match "$missing/.talvenor" 'Color=0' 'FCharSet=29' 'FColor=16777215' 'FName=jis-fixed' 'FSize=[0-9]*' \
        'Height=352' 'Left=[0-9]*' 'Top=[0-9]*' 'Width=528' || fail "the second close did not write the file ($close)"
done
EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK")

# Shortcut texts from the file, typed by their keys; Alt+F1 types the text of KeyAlt0.
printf 'KeyAlt3=three\nKeyShiftAlt1=bang\nkeyAltA=letter\\nA\nKeyAlt0=zero\nColor=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=12\n' >"$settings"
: >"$E2E_WORK/keys.txt"
start_editor keys.txt
keys alt+3 shift+alt+1 alt+a alt+F1
expect_shown_text "$(printf 'threebangletter\nAzero')"
keys F2
expect_file "$E2E_WORK/keys.txt" 'threebangletter\nAzero'
quit_editor
settings_match "$settings" 'Color=0' 'FCharSet=29' 'FColor=16777215' 'FName=jis-fixed' 'FSize=12' 'Height=352' \
    'KeyAlt0=zero' 'KeyAlt3=three' 'keyAltA=letter\\nA' 'KeyShiftAlt1=bang' 'Left=[0-9]*' 'Top=[0-9]*' 'Width=528' \
    || fail "the shortcut lines were not kept"
