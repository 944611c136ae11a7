#!/usr/bin/env bash
# A player starts a game from the main menu, pauses with Escape, resumes the same game, pauses
# again, quits to the main menu through the confirmation, and quits the game from the menu.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
tap() { xdotool key "$1"; sleep "${2:-0.8}"; }
unselect() {
  xdotool mousemove --window "$WID" 800 20; sleep 0.5
  xdotool mousemove --window "$WID" 5 5; sleep 0.8
}
count() { log_count "$1"; }

start_game --seed 3
wait_for_log "MenuMain::LoadContent() Content loaded"
wait_for_log "$MENU_READY menu_main" 30
unselect
tap Down; tap Return                        # Play
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 3" 30
wait_for_enemies 60                          # the calm, then the first waves

then_wait_for_log "$PAUSE_READY" 20 tap Escape
wait_for_log "Activating screen with ID game_pause" 20
then_wait_for_log "GamePauseMenu::HandleGameEvent() Back to the game" 20 tap Escape  # resume
[ "$(count "Starting a new game")" -eq 1 ] || fail "resuming started a new game"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after resuming"

then_wait_for_log "$PAUSE_READY" 20 tap Escape
[ "$(count "Activating screen with ID game_pause")" -ge 2 ] || fail "the second pause did not open"
unselect
tap Down; tap Down; tap Return 1.5           # Quit to main menu: asks first
tap y 3
for _ in $(seq 1 50); do [ "$(count "Activating screen with ID menu_main")" -ge 2 ] && break; sleep 0.2; done
[ "$(count "Activating screen with ID menu_main")" -ge 2 ] || fail "no way back to the main menu"
[ "$(count "Starting a new game")" -eq 1 ] || fail "a game started on the way to the menu"

wait_for_log_count "$MENU_READY menu_main" 2 30
unselect
tap Up; tap Return                           # Quit
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "sanitizer or assertion report"
echo "pause: ok"
