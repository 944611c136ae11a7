#!/usr/bin/env bash
# Each boss as a player meets it: the game started at its wave, the ship moving and firing
# through the calm and the boss's arrival, screenshots on the way; no crash, and the boss's
# health bar shows at the top of the screen once it has arrived.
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

for wave in 50 100 150 200; do
  rm -rf screenshots log.txt
  start_game --play --seed 5 --wave "$wave"
  wait_for_log "GameArcade::StartAtWave() Starting at wave $wave" 60
  xdotool mousemove --window "$WID" 800 250
  hold_and_fire 13      # the calm, then the boss arrives
  tap_key F12
  hold_and_fire 5
  tap_key F12
  for _ in $(seq 1 50); do [ -s screenshots/screenshot2.png ] && break; sleep 0.2; done
  [ -s screenshots/screenshot2.png ] || fail "wave $wave: no screenshots"
  kill -0 "$GAME_PID" 2>/dev/null || fail "wave $wave: the game ended"
  grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "wave $wave: sanitizer or assertion report"
  read -r BAR < <(python3 "$HERE/png_band.py" screenshots/screenshot2.png 0 80) || fail "unreadable PNG"
  [ "$BAR" -gt 2000 ] || fail "wave $wave: no boss bar ($BAR red pixels at the top)"
  if [ -n "${TALYMAR_E2E_KEEP:-}" ]; then cp screenshots/screenshot1.png "$TALYMAR_E2E_KEEP/wave$wave-a.png"; cp screenshots/screenshot2.png "$TALYMAR_E2E_KEEP/wave$wave-b.png"; fi
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=0
done
echo "bosses: ok"
