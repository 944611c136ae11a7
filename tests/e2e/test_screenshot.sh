#!/usr/bin/env bash
# F12 saves a numbered screenshot of what the player sees, continuing the numbering.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
mkdir -p screenshots
echo "not a picture" > screenshots/screenshot4.png
echo "notes" > screenshots/readme.txt
start_game
wait_for_log "Core::Loop() Entering main loop"
# A key pressed before the window has the focus is dropped; the pointer is in place once
# xdotool returns, and the next frame draws the cursor there.
wait_for_focus
xdotool mousemove --window "$WID" 400 300
tap_key F12
for _ in $(seq 1 50); do [ -s screenshots/screenshot5.png ] && break; sleep 0.2; done
[ -s screenshots/screenshot5.png ] || fail "no screenshot5.png"
[ "$(cat screenshots/screenshot4.png)" = "not a picture" ] || fail "existing file touched"
# F12 works from the first frame; Escape only once the menu takes input.
wait_for_log "$MENU_READY menu_main" 60
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
# Not blank: the frame has more than one colour (the cursor at least is on it).
read -r W H COLOURS < <(python3 "$HERE/png_colours.py" screenshots/screenshot5.png) || fail "unreadable PNG"
[ "$W" -eq 1600 ] && [ "$H" -eq 900 ] || fail "screenshot is ${W}x${H}"
[ "$COLOURS" -gt 1 ] || fail "screenshot is blank"
ls screenshots | grep -q '^\.capture' && fail "temporary file left behind"
echo "screenshot: ok"
