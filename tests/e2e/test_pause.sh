#!/usr/bin/env bash
# A player starts a game from the main menu, pauses with Escape, resumes the same game, pauses
# again, quits to the main menu through the confirmation, and quits the game from the menu.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
count() { log_count "$1"; }

start_game --seed 3
wait_for_log "MenuMain::LoadContent() Content loaded"
wait_for_log "$MENU_READY menu_main" 30
unselect
menu_key Down; menu_key Return  # Play
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 3" 30
wait_for_enemies 60                          # the calm, then the first waves

then_wait_for_log "$PAUSE_READY" 20 xdotool key Escape
wait_for_log "Activating screen with ID game_pause" 20
then_wait_for_log "GamePauseMenu::HandleGameEvent() Back to the game" 20 xdotool key Escape  # resume
[ "$(count "Starting a new game")" -eq 1 ] || fail "resuming started a new game"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after resuming"

quit_to_menu_from_pause 2                    # the second pause: back to the menu
for _ in $(seq 1 50); do [ "$(count "Activating screen with ID menu_main")" -ge 2 ] && break; sleep 0.2; done
[ "$(count "Activating screen with ID menu_main")" -ge 2 ] || fail "no way back to the main menu"
[ "$(count "Starting a new game")" -eq 1 ] || fail "a game started on the way to the menu"

quit_from_main_menu 2
echo "pause: ok"
