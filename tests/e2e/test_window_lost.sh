#!/usr/bin/env bash
# The game's window taken from it from outside. Destroyed by another client (what a window
# manager or `xdotool windowclose` does), the game logs it and quits in order with code 0.
# With its whole connection to the X server cut (`xdotool windowkill`), nothing can be
# drawn or saved any more: it logs it and ends at once with its own code (-6, 250 in the
# shell). Neither crashes or hangs. A game cut off that way still ends as a quit on disk: its
# replay is complete and checks out, and it enters the best games.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
AUTOPLAY="$3/tools/autoplay/talymar_autoplay"

start_game
wait_for_log "$MENU_READY menu_main" 60
xdotool windowclose "$WID"
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "destroyed window: exit code $EXIT_CODE"
grep -q "^Core::RunFrame() The window was destroyed from outside$" log.txt || fail "destroyed window: no log line"
grep -q "^Core::Cleanup() Cleanup complete$" log.txt || fail "destroyed window: no cleanup"
[ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code 0" ] || fail "destroyed window: last log line"
grep -qi "segmentation\|abort\|XIO" game.out && fail "destroyed window: $(cat game.out)"

start_game
wait_for_log "$MENU_READY menu_main" 60
xdotool windowkill "$WID"
wait_exit 30
[ "$EXIT_CODE" -eq 250 ] || fail "killed client: exit code $EXIT_CODE, expected 250"
grep -q "^Core::WindowWatch() Lost the connection to the X server $DISPLAY: the window is gone. Ending with exit code -6$" \
  log.txt || fail "killed client: no log line"
grep -qi "segmentation\|abort" game.out && fail "killed client: $(cat game.out)"

start_game --play --seed 21
wait_for_log "GameArcade::StartRecording() Recording the game to" 60
xdotool keydown d
wait_for_enemies 30
xdotool windowkill "$WID"
wait_exit 30
[ "$EXIT_CODE" -eq 250 ] || fail "killed client in a game: exit code $EXIT_CODE, expected 250"
grep -q "^GameArcade::EndRecording() Recorded [0-9]* steps, quit at wave" log.txt || fail "game not ended on disk"
grep -q "^Core::FinishWritesWithoutDisplay() Saved what was being written$" log.txt || fail "no saving line"
replay="$(ls replays/*.replay)"
[ "$(echo "$replay" | wc -l)" -eq 1 ] || fail "expected one replay, found: $replay"
"${GAME_LAUNCH[@]}" "$AUTOPLAY" --verify-replay "$replay" >verify.out 2>&1 || fail "the cut-off game's replay: $(cat verify.out)"
[ "$(grep -c . scores.txt)" -eq 2 ] || fail "the cut-off game is not among the best games: $(cat scores.txt)"
echo "window lost: ok"
