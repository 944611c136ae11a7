#!/usr/bin/env bash
# A player starts straight into a game, flies with W and D held, aims and holds the laser,
# takes a screenshot once the waves have come, and quits. Bad options are refused up front.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

# Options that cannot be obeyed end the game before any window, with 2 and a message.
for bad in "--seed" "--seed x7" "--play --wave 0" "--play --wave 201" "--wave 50"; do
  # shellcheck disable=SC2086
  CODE=0; ./talymar $bad >bad.out 2>&1 || CODE=$?
  [ "$CODE" -eq 2 ] || fail "'$bad' exited with $CODE, expected 2"
  grep -q "talymar: " bad.out || fail "'$bad' gave no message"
done
grep -q -- "--wave" <<<"$(./talymar --help)" || fail "--help does not list --wave"
[ ! -e log.txt ] || fail "a refused start wrote a log"

start_game --play --seed 7
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 7" 60
wait_for_focus
xdotool mousemove --window "$WID" 1300 200
xdotool keydown w
xdotool keydown d
xdotool mousedown 1
# The calm lasts ten seconds; then a wave every two.
wait_for_enemies 60
xdotool keyup w
xdotool keyup d
xdotool keydown a
sleep 1  # a second's flight the other way
take_shot
xdotool mouseup 1
xdotool keyup a
[ -s "$SHOT" ] || fail "no screenshot"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play"
grep -q "runtime error\|AddressSanitizer\|Assertion" game.out && fail "sanitizer or assertion report"

# The picture: the cyan ship, warm enemies, bright shots over the dark arena.
read -r CYAN WARM BRIGHT < <(python3 "$HERE/png_roles.py" "$SHOT") || fail "unreadable PNG"
[ "$CYAN" -gt 200 ] || fail "no ship in the shot ($CYAN cyan pixels)"
[ "$WARM" -gt 200 ] || fail "no enemies in the shot ($WARM warm pixels)"
[ "$BRIGHT" -gt 100 ] || fail "no shots or glows in the shot ($BRIGHT bright pixels)"
grep -q "Starting a new game with seed 7" log.txt || fail "seed not logged"

kill "$GAME_PID"
GAME_PID=0
echo "play: ok"
