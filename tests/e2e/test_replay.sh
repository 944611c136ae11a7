#!/usr/bin/env bash
# A player plays about thirty seconds (held keys, the mouse moved and held, a pause), quits
# through the pause menu and the main menu. The game left a replay: the headless checker finds
# every digest matching, and the game plays it back in a smaller window, checking itself, at
# eight times the speed. Bad replay files are refused up front with exit code 2.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
BUILD_DIR="$3"
AUTOPLAY="$BUILD_DIR/tools/autoplay/talymar_autoplay"

# Bad files: a message naming the file and its problem, exit code 2, no window.
printf 'not a replay at all' >bad.replay
head -c 20 /dev/urandom >random.replay
for bad in missing.replay bad.replay random.replay; do
  CODE=0; ./talymar --replay "$bad" >bad.out 2>&1 || CODE=$?
  [ "$CODE" -eq 2 ] || fail "--replay $bad exited with $CODE, expected 2"
  grep -q "talymar: $bad: " bad.out || fail "--replay $bad named no problem: $(cat bad.out)"
done
[ ! -e log.txt ] || fail "a refused replay wrote a log"

start_game --play --seed 12
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 12" 60
wait_for_log "GameArcade::StartRecording() Recording the game to" 30
xdotool mousemove --window "$WID" 1200 300
xdotool keydown w
xdotool mousedown 1
for corner in "400 700" "1500 800" "300 200" "1600 150"; do
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $corner
  sleep 3
done
xdotool keyup w
xdotool keydown a
xdotool click 3                                # a mini nova
sleep 3
xdotool keyup a
xdotool mouseup 1
then_wait_for_log "$PAUSE_READY" 20 xdotool key Escape   # a pause in the middle of the game
then_wait_for_log "GamePauseMenu::HandleGameEvent() Back to the game" 20 xdotool key Escape  # and on
xdotool keydown d
xdotool keydown s
xdotool mousedown 1
for corner in "900 100" "200 500" "1400 600"; do
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $corner
  sleep 3
done
xdotool keyup s
xdotool keyup d
xdotool mouseup 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play"

# Quit to the main menu through the pause menu, then quit the game.
quit_to_menu_from_pause 2
wait_for_log "GameArcade::EndRecording() Recorded" 20
quit_from_main_menu 1

REPLAY="$(sed -n 's/.*Recording the game to //p' log.txt | head -1)"
[ -s "$REPLAY" ] || fail "no replay at $REPLAY"
grep -q "Recorded [0-9]* steps, quit at wave" log.txt || fail "the game's end was not recorded as a quit"
STEPS="$(sed -n 's/.*Recorded \([0-9]*\) steps.*/\1/p' log.txt | head -1)"
[ "$STEPS" -gt 2400 ] || fail "only $STEPS steps recorded"

# The headless check: every digest matches.
"${GAME_LAUNCH[@]}" "$AUTOPLAY" --verify-replay "$REPLAY" >verify.out 2>&1 || { cat verify.out >&2; fail "the replay did not verify"; }
grep -q "replay verified" verify.out || fail "no verdict from the checker"

# Playback in a smaller window (another X server, 1280x720), sped up to 8x with Right.
start_xvfb -screen 0 1280x720x24
export DISPLAY="$XVFB_DISPLAY"
rm -f log.txt
start_game --replay "$REPLAY"
wait_for_log "ReplayPlayback: playing a game of seed 12" 60
for _ in 1 2 3; do tap_key Right; done
wait_exit 120
[ "$EXIT_CODE" -eq 0 ] || fail "the playback exited with $EXIT_CODE"
grep -q "Replay matches at the end (quit at wave" log.txt || fail "the playback did not match at its end"
grep -q "Replay diverged" log.txt && fail "the playback diverged"
grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "sanitizer or assertion report"
echo "replay: ok"
