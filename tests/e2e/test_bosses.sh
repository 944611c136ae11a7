#!/usr/bin/env bash
# Each boss as a player meets it: the game started at its wave, the ship moving and firing
# through the calm and the boss's arrival, screenshots on the way until the boss's health bar
# shows at the top of the screen, then on through a stretch of its fight; no crash, and the
# bar still shows.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

hold_and_fire() {  # seconds
  local end=$((SECONDS + $1))
  xdotool mousedown 1
  while [ $SECONDS -lt $end ]; do
    for key in a w d s; do
      xdotool keydown $key; sleep 0.7; xdotool keyup $key
    done
  done
  xdotool mouseup 1
}

# Red pixels of the boss's bar in the top band of a screenshot.
boss_bar() { python3 "$HERE/png_band.py" "$1" 0 80; }

# Flies and fires through the calm (ten seconds of the game's clock) until a screenshot shows
# the boss's bar: the boss has arrived. SHOT is that screenshot.
fight_until_boss_bar() {  # wave, seconds at most
  local start=$SECONDS bar
  while :; do
    xdotool mousedown 1
    for key in a w; do
      xdotool keydown $key; sleep 0.7; xdotool keyup $key
    done
    xdotool mouseup 1
    take_shot
    read -r bar < <(boss_bar "$SHOT") || fail "wave $1: unreadable PNG $SHOT"
    [ "$bar" -gt 2000 ] && return 0
    rm -f "$SHOT"
    [ $((SECONDS - start)) -lt "$2" ] || fail "wave $1: no boss bar after $2 s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "wave $1: the game ended"
  done
}

for wave in 50 100 150 200; do
  rm -rf screenshots log.txt
  start_game --play --seed 5 --wave "$wave"
  wait_for_log "GameArcade::StartAtWave() Starting at wave $wave" 60
  xdotool mousemove --window "$WID" 800 250
  fight_until_boss_bar "$wave" 60   # the calm, then the boss arrives
  ARRIVED="$SHOT"
  hold_and_fire 3                   # the fight goes on under the boss's fire
  take_shot
  kill -0 "$GAME_PID" 2>/dev/null || fail "wave $wave: the game ended"
  grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "wave $wave: sanitizer or assertion report"
  read -r BAR < <(boss_bar "$SHOT") || fail "unreadable PNG"
  [ "$BAR" -gt 2000 ] || fail "wave $wave: no boss bar ($BAR red pixels at the top) in the fight"
  if [ -n "${TALYMAR_E2E_KEEP:-}" ]; then cp "$ARRIVED" "$TALYMAR_E2E_KEEP/wave$wave-a.png"; cp "$SHOT" "$TALYMAR_E2E_KEEP/wave$wave-b.png"; fi
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=0
done
echo "bosses: ok"
