# Japanese text in the default look: the text area paints its glyphs, not the
# boxes of characters that no installed font has, and in a fixed-pitch face.
# Checked on a screenshot of the text area, line by line.

# Egyptian hieroglyphs stand for characters without a font; the comparison means
# nothing if one is installed for them.
missing_chars=(13000 13001 13002 13003 13004 13005 13006 13007)
for c in "${missing_chars[@]}"; do
    [ -z "$(fc-list ":charset=$c")" ] || fail "a font for U+$c is installed: no line to compare with"
done
missing_line=""
for c in "${missing_chars[@]}"; do missing_line+=$(printf "\\U$c"); done
other_missing=""
for c in 13010 13011 13012 13013 13014 13015 13016 13017; do other_missing+=$(printf "\\U$c"); done

# Line 1: Japanese; line 2: characters without a font, line 3: others without one;
# lines 4 and 5: four narrow and four wide kana, each followed by a blank and an X.
# The caret goes to the last, empty line, out of the way.
printf '%s\n%s\n%s\n%s\n%s\n' '日本語の文章です' "$missing_line" "$other_missing" 'りりりり X' 'ムムムム X' \
    >"$E2E_WORK/ja.txt"
EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK" LC_ALL=C.UTF-8)
locale -a 2>/dev/null | grep -qix ja_JP.utf8 && EDITOR_ENV=(env HOME="$E2E_HOME" PWD="$E2E_WORK" LC_ALL=ja_JP.UTF-8)
start_editor ja.txt
keys ctrl+End

# lines IMAGE: one line per painted line of the text area (its black region), from
# the top: the line's ink as rows of 0 and 1, cut to the ink's height, from the text
# area's left edge to the line's last ink; then the start of the line's last run of
# ink (the X's left edge). Rows without ink separate the lines.
lines() {
    local size
    size=$(identify -format '%w %h' "$1")
    convert "$1" -colorspace gray -depth 8 gray:- | python3 -c '
import sys
w, h = map(int, sys.argv[1:3])
px = sys.stdin.buffer.read()
row = lambda y: px[y * w:(y + 1) * w]
# The text area: the rows and columns that are mostly pure black.
rows = [y for y in range(h) if row(y).count(0) > w // 2]
top, bottom = rows[0], rows[-1]
cols = [x for x in range(w) if sum(px[y * w + x] == 0 for y in range(top, bottom + 1)) > (bottom - top) // 2]
left, right = cols[0] + 4, cols[-1] - 4
ink = lambda y, x: px[y * w + x] > 96
bands, start = [], None
for y in range(top, bottom + 1):
    has = any(ink(y, x) for x in range(left, right))
    if has and start is None:
        start = y
    if not has and start is not None:
        bands.append((start, y))
        start = None
for y0, y1 in bands:
    xs = [x for x in range(left, right) if any(ink(y, x) for y in range(y0, y1))]
    last = xs[-1]
    run = last
    while run - 1 in xs:
        run -= 1
    mask = "/".join("".join("1" if ink(y, x) else "0" for x in range(left, last + 1)) for y in range(y0, y1))
    print(mask, run - left)
' $size
}

# paints_japanese: the Japanese line differs from the lines of boxes, which paint
# alike; the X after four narrow kana stands where it stands after four wide ones.
paints_japanese() {
    local shot=$E2E_ROOT/japanese.png
    screenshot "$shot" "$EDITOR_WIN" 2>/dev/null || return 1
    mapfile -t painted < <(lines "$shot")
    [ "${#painted[@]}" -ge 5 ] || { echo "only ${#painted[@]} painted lines" >&2; return 1; }
    local japanese=${painted[0]% *} boxes=${painted[1]% *} more_boxes=${painted[2]% *}
    [ "$boxes" = "$more_boxes" ] || { echo "characters without a font do not paint alike" >&2; return 1; }
    [ "$japanese" != "$boxes" ] || { echo "the Japanese line paints boxes" >&2; return 1; }
    local narrow=${painted[3]##* } wide=${painted[4]##* }
    [ "$narrow" -eq "$wide" ] || { echo "X at $narrow after narrow kana, at $wide after wide ones" >&2; return 1; }
}

wait_until 10 paints_japanese || fail "Japanese text does not paint in a fixed-pitch face (screenshot: $E2E_ROOT/japanese.png)"
expect_shown_text "$(cat "$E2E_WORK/ja.txt")"
quit_editor
