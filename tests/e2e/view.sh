# The view commands in the real window: the colours chosen by typing into the
# colour dialog, checked on the screen by the colours of a few pixels.

# pixel IMAGE X Y: the pixel's colour as r,g,b.
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# darkest IMAGE GEOMETRY / lightest IMAGE GEOMETRY: 0 to 255, over a region.
darkest() {
    convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:int(255*minima)]' info:
}
lightest() {
    convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:int(255*maxima)]' info:
}

# choose_colour HEX: types the colour into the open colour dialog and accepts it.
choose_colour() {
    wait_window 'Select Color'
    keys alt+h ctrl+a
    type_text "$1"
    keys Return
    wait_window_gone 'Select Color'
    focus_editor
}

# shows BACKGROUND TEXT-TEST: a screenshot of the editor whose empty spot has the
# colour BACKGROUND (r,g,b) and whose text region passes TEXT-TEST (dark or light).
# Polled, since the window repaints after the keys that changed it.
shows() {
    shot="$E2E_ROOT/shot.png"
    screenshot "$shot" "$EDITOR_WIN" 2>/dev/null || return 1
    [ "$(pixel "$shot" $empty_spot)" = "$1" ] || return 1
    case $2 in
    light) [ "$(lightest "$shot" $text_region)" -ge 200 ] ;;
    dark) [ "$(darkest "$shot" $text_region)" -le 50 ] ;;
    esac
}

# setting NAME: the value of the settings file's line for NAME.
setting() {
    sed -n "s/^$1=//p" "$E2E_HOME/.talvenor"
}

expect_setting() {
    [ "$(setting "$1")" = "$2" ] || fail "the settings file has $1='$(setting "$1")', not '$2'"
}

# The text sits in the upper left; the lower right of the text area stays empty.
text_region=240x40+8+52
empty_spot="440 300"

: >"$E2E_WORK/doc.txt"
for _ in 1 2 3; do printf 'MMMMMMMMMMMMMMMMMMMM\n' >>"$E2E_WORK/doc.txt"; done
start_editor doc.txt

wait_until 10 shows 0,0,0 light || fail "no light text on a black text area at first"

# Back Color... from the Window menu (it has no key of its own), then Font
# Color... by Ctrl+Shift+1.
keys alt+w Down Down Down Down Return
choose_colour '#ffffff'
keys ctrl+shift+1
choose_colour '#000000'

wait_until 10 shows 255,255,255 dark || fail "no dark text on a white text area ($(pixel "$shot" $empty_spot))"
expect_shown_text "$(cat "$E2E_WORK/doc.txt")"
quit_editor
expect_setting Color 16777215
expect_setting FColor 0

# The colours come back at the next start; pure red typed into the dialog reaches
# the file at Ctrl+Q.
start_editor doc.txt
wait_until 10 shows 255,255,255 dark || fail "black on white did not come back"
keys ctrl+shift+1
choose_colour '#ff0000'
quit_editor
expect_setting FColor 255
expect_setting Color 16777215
