#!/usr/bin/env bash
# On a 16-bit (high colour) desktop the game opens its window, shows the main menu and takes a
# screenshot like on any other; it used to die in the window's creation (BadMatch).
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

start_xvfb -screen 0 1280x720x16
export DISPLAY="$XVFB_DISPLAY"
DEPTH="$(xdpyinfo | grep "depth of root window" || true)"
echo "$DEPTH" | grep -q "16 planes" || fail "the X server's root is not 16 bits deep ($XVFB_DISPLAY: $DEPTH)"
start_game
wait_for_log "$MENU_READY menu_main" 60
take_shot
read -r width height colours < <(python3 "$E2E_DIR/png_colours.py" "$SHOT") || fail "unreadable PNG $SHOT"
[ "$width" -eq 1280 ] && [ "$height" -eq 720 ] || fail "screenshot is ${width}x$height"
# The menu's picture, not a blank window.
[ "$colours" -gt 100 ] || fail "screenshot has only $colours colours"
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "X error" log.txt && fail "X errors logged"
[ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code 0" ] || fail "last log line $(tail -1 log.txt)"
echo "16-bit display: ok"
