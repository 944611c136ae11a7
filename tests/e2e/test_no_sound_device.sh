#!/usr/bin/env bash
# On a machine without any sound device the game says so once and plays silent: the menu is
# drawn and takes keys, a game starts and runs, and nothing floods the terminal.
HERE="$(cd "$(dirname "$0")" && pwd)"
# OpenAL Soft with no backend at all: no device can be opened.
export ALSOFT_DRIVERS=none
source "$HERE/lib.sh"

# Presses F12 until the numbered screenshot appears: a key taken and a frame drawn.
screenshot_until() {
  local file="screenshots/screenshot$1.png"
  for _ in $(seq 1 60); do
    [ -s "$file" ] && return 0
    tap_key F12
    for _ in $(seq 1 10); do [ -s "$file" ] && return 0; sleep 0.1; done
  done
  fail "no $file"
}
stderr_small() {
  local bytes
  bytes="$(stat -c %s game.out)"
  [ "$bytes" -lt 4096 ] || { head -c 2000 game.out >&2; fail "$bytes bytes on stderr $1"; }
}

# The title screen.
start_game
wait_for_log "AudioDevice::Probe() No sound device; playing silent" 60
wait_for_log "MenuMain::LoadContent() Content loaded" 60
screenshot_until 1
read -r _ _ COLOURS < <(python3 "$HERE/png_colours.py" screenshots/screenshot1.png) || fail "unreadable PNG"
[ "$COLOURS" -gt 50 ] || fail "the menu was not drawn ($COLOURS colours)"
tap_key Escape
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "the menu quit with $EXIT_CODE"
stderr_small "in the menu"

# A game, with its shots, explosions and music all silent.
rm -f log.txt
start_game --play --wave 2 --seed 11
wait_for_log "AudioDevice::Probe() No sound device; playing silent" 60
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 11" 60
xdotool mousemove --window "$WID" 1300 200
xdotool keydown d
xdotool mousedown 1
# Every press of F12 is taken while play goes on, until a shot shows the ship among enemies.
SHOT=1 CYAN=0 WARM=0
while [ "$CYAN" -le 200 ] || [ "$WARM" -le 200 ]; do
  SHOT=$((SHOT + 1))
  [ "$SHOT" -le 40 ] || fail "no shot of the ship among enemies ($CYAN cyan, $WARM warm pixels)"
  screenshot_until "$SHOT"
  read -r CYAN WARM _ < <(python3 "$HERE/png_roles.py" "screenshots/screenshot$SHOT.png") || fail "unreadable PNG"
done
xdotool mouseup 1
xdotool keyup d
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play"
[ "$(grep -c "AudioDevice::Probe()" log.txt)" -eq 1 ] || fail "the device was asked for more than once"
stderr_small "in a game"
grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "sanitizer or assertion report"

kill "$GAME_PID"
GAME_PID=0
echo "no sound device: ok"
