#!/usr/bin/env bash
# Without its window icon (missing, or not a picture) the game says so once in the log and
# plays on to the main menu.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

rm data/appIcon.png
start_game
wait_for_log "$MENU_READY menu_main" 60
[ "$(log_count "Core::LoadIcon() Cannot read the window icon $GAME_DIR/data/appIcon.png; the window has none")" -eq 1 ] ||
  fail "missing icon: not one log line"
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "missing icon: exit code $EXIT_CODE"

echo "not a picture" > data/appIcon.png
start_game
wait_for_log "$MENU_READY menu_main" 60
[ "$(log_count "Core::LoadIcon() Cannot read the window icon")" -eq 1 ] || fail "unreadable icon: not one log line"
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "unreadable icon: exit code $EXIT_CODE"
echo "no icon: ok"
