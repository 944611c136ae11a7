#!/usr/bin/env bash
# Times a press of Play on the title to the game's first frame, as a player meets it.
#   xvfb-run -a -s "-screen 0 1600x900x24" bash scripts/time-play-press.sh [build/game] [runs]
# Runs the built game in a temporary copy of its folder (a new config each time), presses
# Play with xdotool, and prints for each run how long the menu took to hand over to the game
# screen (the press to "Activating screen with ID game_main", as the log shows it, polled every
# 10 ms) and the game's own figure for its first frame after that activation.
set -euo pipefail
GAME_DIR="$(cd "${1:-build/game}" && pwd)"
RUNS="${2:-3}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
WORK="$(mktemp -d)"
PID=0
trap '[ "$PID" -gt 0 ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
cp "$GAME_DIR/talymar" "$WORK/" && cp -r "$GAME_DIR/data" "$WORK/"
cd "$WORK"

wait_for() {  # text in log.txt, within 60 s
  local waited=0
  until grep -q "$1" log.txt 2>/dev/null; do
    sleep 0.01; waited=$((waited + 1))
    [ "$waited" -lt 6000 ] || { echo "no \"$1\" in the log" >&2; exit 1; }
  done
}

for run in $(seq 1 "$RUNS"); do
  rm -f log.txt config.cfg
  ./talymar >game.out 2>&1 &
  PID=$!
  WID="$(timeout 60 xdotool search --sync --name '^Talymar$' | head -1)"
  wait_for "Taking input on menu_main"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  xdotool key Down  # the first press selects Play
  sleep 0.3
  start=$(date +%s%N)
  xdotool key Return
  wait_for "Activating screen with ID game_main"
  handed=$(date +%s%N)
  wait_for "First frame drawn"
  echo "run $run: press to the game screen $(( (handed - start) / 1000000 )) ms," \
    "$(grep -o 'First frame drawn [0-9]* ms after the screen was activated' log.txt | head -1)"
  kill "$PID"; wait "$PID" 2>/dev/null || true
  PID=0
done
