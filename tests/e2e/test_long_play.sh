#!/usr/bin/env bash
# A minute of play as a player gives it: started straight into a game, the ship flown with
# held keys, the mouse sweeping the arena with the laser held, mini novas and novas set off,
# screenshots along the way; then the game is quit through the pause menu.
# Held keys and buttons go through the X server's test extension (xdotool without --window):
# the game reads them as held from the server's state, which sent events do not change.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
shopt -s nullglob
count() { grep -cF -- "$1" log.txt || true; }
shots_taken() { local files=(screenshots/screenshot*.png); echo "${#files[@]}"; }
shot() {
  local before
  before=$(shots_taken)
  tap_key F12
  for _ in $(seq 1 50); do
    [ "$(shots_taken)" -gt "$before" ] && return 0
    sleep 0.2
  done
  fail "F12 made no screenshot"
}

start_game --play --seed 11
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 11" 60
START=$(date +%s)
xdotool mousedown 1
keys=(w d s a); i=0; shots=0
while [ $(( $(date +%s) - START )) -lt 60 ]; do
  k=${keys[$(( (i / 3) % 4 ))]}
  xdotool keydown "$k"
  # The aim sweeps a wide ellipse around the middle of the 1600x900 window.
  read -r MX MY < <(awk -v i="$i" 'BEGIN { a = i * 0.45; printf "%d %d\n", 800 + 560 * cos(a), 470 + 300 * sin(a) }')
  xdotool mousemove --window "$WID" "$MX" "$MY"
  sleep 0.3
  xdotool keyup "$k"
  if [ $(( i % 9 )) -eq 4 ]; then xdotool click 3; fi                     # mini nova
  if [ $(( i % 25 )) -eq 20 ]; then xdotool key space; fi                 # nova, once the energy is there
  elapsed=$(( $(date +%s) - START ))
  if [ "$shots" -lt 4 ] && [ "$elapsed" -ge $(( 14 + shots * 14 )) ]; then
    xdotool mouseup 1
    shot
    shots=$((shots + 1))
    xdotool mousedown 1
  fi
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play"
  i=$((i + 1))
done
xdotool mouseup 1
[ "$shots" -eq 4 ] || fail "only $shots screenshots in the minute"
[ "$(count "Starting a new game")" -eq 1 ] || fail "the game went back to the menu during play"

# Each picture shows play: the ship or its shots and glows; enemies once the waves have come.
WITH_ENEMIES=0
for n in 1 2 3 4; do
  read -r CYAN WARM BRIGHT < <(python3 "$HERE/png_roles.py" "screenshots/screenshot$n.png") || fail "unreadable PNG $n"
  [ $((CYAN + BRIGHT)) -gt 200 ] || fail "screenshot $n shows no ship and no shots ($CYAN cyan, $BRIGHT bright)"
  [ "$WARM" -gt 200 ] && WITH_ENEMIES=$((WITH_ENEMIES + 1))
done
[ "$WITH_ENEMIES" -ge 3 ] || fail "only $WITH_ENEMIES of 4 screenshots show enemies"

# Quit through the pause menu: Escape, the fourth item (after Resume, Controls, Quit to main
# menu), and yes.
then_wait_for_log "$PAUSE_READY" 20 tap_key Escape
wait_for_log "Activating screen with ID game_pause" 20
unselect
for _ in 1 2 3 4; do menu_key Down; done
then_wait_for_log "GamePauseMenu::HandleInput() Asking before quitting the game" 30 menu_key Return
menu_key y
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "Core::Quit() Quitting with exit code 0" log.txt || fail "no clean quit in the log"
grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "sanitizer or assertion report"
if [ -n "${KEEP_SHOTS:-}" ]; then mkdir -p "$KEEP_SHOTS" && cp screenshots/*.png "$KEEP_SHOTS"/; fi
echo "long play: ok"
