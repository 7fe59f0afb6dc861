# Tab captions in the real window: a file named R&D.txt shows its "&" on its tab,
# and Alt+D types its stored text into the text area instead of switching tabs.

# tab_width: the width of the one tab of the editor's window, measured on a
# screenshot: in the rows between the menu bar and the text area (its top is the
# first row that is mostly black), the rightmost pixel that differs from the tab
# row's background at the window's right edge.
tab_width() {
    local shot=$E2E_ROOT/tabs.png size
    screenshot "$shot" "$EDITOR_WIN" 2>/dev/null || return 1
    size=$(identify -format '%w %h' "$shot")
    convert "$shot" -depth 8 rgb:- | python3 -c '
import sys
w, h = map(int, sys.argv[1:3])
px = sys.stdin.buffer.read()
at = lambda x, y: px[3 * (y * w + x):3 * (y * w + x) + 3]
text_top = next(y for y in range(h) if sum(at(x, y) == b"\0\0\0" for x in range(w)) > w // 2)
right = 0
for y in range(text_top - 16, text_top - 2):
    background = at(w - 4, y)
    right = max([right] + [x for x in range(w - 4) if at(x, y) != background])
print(right)
' $size
}

# width_for NAME: the width of the tab of a window that has the file NAME open.
width_for() {
    printf 'x\n' >"$E2E_WORK/$1"
    start_editor "$1"
    TAB_WIDTH=""
    wait_until 10 measured || fail "the tab of $1 could not be measured"
    quit_editor
}

measured() {
    TAB_WIDTH=$(tab_width) && [ -n "$TAB_WIDTH" ] && [ "$TAB_WIDTH" -gt 0 ]
}

# Each "&" of the name is shown: the tab widens by the same step for each one.
width_for 'RD.txt'
none=$TAB_WIDTH
width_for 'R&D.txt'
one=$TAB_WIDTH
width_for 'R&&D.txt'
two=$TAB_WIDTH
[ "$one" -gt "$none" ] || fail "the tab of R&D.txt is no wider than that of RD.txt ($one, $none): its & is not shown"
step1=$((one - none))
step2=$((two - one))
[ $((step1 - step2)) -le 1 ] && [ $((step2 - step1)) -le 1 ] ||
    fail "the tabs of RD.txt, R&D.txt and R&&D.txt are $none, $one and $two wide: not one & more each"

# Alt+D with a stored text while the tab R&D.txt is open: the text is typed into
# the active document, which stays active, and F2 saves it there.
printf 'first\n' >"$E2E_WORK/R&D.txt"
printf 'second\n' >"$E2E_WORK/other.txt"
printf 'keyAltD=typed\n' >"$E2E_HOME/.talvenor"
start_editor 'R&D.txt' other.txt
keys alt+d
keys F2
expect_file "$E2E_WORK/other.txt" 'typedsecond\n'
expect_file "$E2E_WORK/R&D.txt" 'first\n'
quit_editor
