# Sourced by bench_escapes.sh through the end-to-end harness (a private Xvfb with
# openbox): Alt+1 with a shortcut text of N backslash-n escapes, in this build and
# in the BEFORE build when one is named, each started afresh.

# escape_text N: "x" and backslash-n, N times (the text of the settings line).
escape_text() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", "x\\n" }'
}

# measure PROGRAM N: milliseconds from Alt+1 until the stroke after it is handled.
# Shift+Alt+! sets the window's title to 1 once the text is typed in.
measure() {
    local program=$1 n=$2
    { printf 'KeyAlt1='; escape_text "$n"; printf '\n'; } >"$E2E_HOME/.talvenor"
    TALVENOR=$program start_editor
    local start=$EPOCHREALTIME
    xdotool key --clearmodifiers alt+1 shift+alt+exclam
    wait_until 900 bash -c '[ "$(xdotool getwindowname '"$EDITOR_WIN"')" = "1" ]' || fail "no answer from $program"
    local end=$EPOCHREALTIME
    MS=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    kill "$EDITOR_PID"
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=""
}

programs=(after)
[ -n "$BEFORE" ] && programs=(before after)
declare -A times
for program in "${programs[@]}"; do
    path=$BEFORE
    [ "$program" = after ] && path=$TALVENOR
    for n in 1000000 2000000; do
        measure "$path" "$n"
        times[$program-$n]=$MS
        printf '%-6s Alt+1, %7d escapes   %10.0f ms\n' "$program" "$n" "$MS"
    done
done
for program in "${programs[@]}"; do
    ratio=$(awk -v a="${times[$program-1000000]}" -v b="${times[$program-2000000]}" 'BEGIN { printf "%.2f", b / a }')
    verdict=baseline
    if [ "$program" = after ]; then
        verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 2.5 ? "target <= 2.50: met" : "OVER TARGET, <= 2.50") }')
    fi
    printf '%-6s 2M against 1M escapes      %10.2f times (%s)\n' "$program" "$ratio" "$verdict"
done
