# Shared steps of the end-to-end tests: a fresh game folder with the built game's data, the
# game started in it under an X server of its own, and helpers to drive it with xdotool.
set -euo pipefail
GAME_EXE="$1"
DATA_SOURCE="$2"
GAME_DIR="$(mktemp -d /tmp/talymar-e2e-XXXXXX)"
XVFB_PID=0
cleanup() {
  if [ "${GAME_PID:-0}" -gt 0 ]; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [ "$XVFB_PID" -gt 0 ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$GAME_DIR"
}
trap cleanup EXIT

# Each test gets an X server of its own, so tests running side by side never see (or send
# keys to) each other's windows. The server picks a free display itself and reports it, so
# two tests starting together cannot race for the same number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$GAME_DIR/display" 2>"$GAME_DIR/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 1 100); do [ -s "$GAME_DIR/display" ] && break; sleep 0.1; done
[ -s "$GAME_DIR/display" ] || { echo "FAIL: no X server" >&2; exit 1; }
export DISPLAY=":$(head -1 "$GAME_DIR/display")"
unset XAUTHORITY
export TALYMAR_NO_DIALOG=1
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

cp "$GAME_EXE" "$GAME_DIR/talymar"
cp -r "$DATA_SOURCE" "$GAME_DIR/data"
cd "$GAME_DIR"

fail() { echo "FAIL: $*" >&2; echo "--- log.txt:" >&2; cat log.txt >&2 2>/dev/null || true; exit 1; }

start_game() {
  ./talymar "$@" >game.out 2>&1 &
  GAME_PID=$!
  WID="$(timeout 60 xdotool search --sync --name '^Talymar$' | head -1)" || fail "no game window"
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID" || true
}

# Waits until a line appears in the log (or the timeout in seconds passes).
wait_for_log() {
  local text="$1" limit="${2:-60}" waited=0
  until grep -qF -- "$text" log.txt 2>/dev/null; do
    sleep 0.2; waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 5)) ]; then fail "log never showed: $text"; fi
  done
  return 0
}

# Waits for the game to end and sets EXIT_CODE.
wait_exit() {
  local limit="${1:-30}"
  EXIT_CODE=0
  timeout "$limit" tail --pid="$GAME_PID" -f /dev/null || fail "game did not end"
  wait "$GAME_PID" || EXIT_CODE=$?
  GAME_PID=0
}

# Keys and buttons held for play go through the X server's test extension (xdotool without
# --window, to the focused window): the game reads held controls from the server's state,
# which events sent to a window with --window do not change.

# A key tap as a player makes it: down, held for a few frames, up (a press and release in
# the same frame would never be seen as held).
tap_key() {
  xdotool keydown --window "$WID" "$1"
  sleep 0.15
  xdotool keyup --window "$WID" "$1" 2>/dev/null || true  # the key may have closed the game
}

# Menus: a key tap given time to act, the pointer moved off every item so the keys choose.
menu_tap() { xdotool key "$1"; sleep "${2:-0.8}"; }
unselect() {
  xdotool mousemove --window "$WID" 800 20; sleep 0.5
  xdotool mousemove --window "$WID" 5 5; sleep 0.8
}
log_count() { grep -cF -- "$1" log.txt || true; }
# Waits until a log line has appeared at least n times.
wait_for_count() {
  local text="$1" n="$2"
  for _ in $(seq 1 100); do [ "$(log_count "$text")" -ge "$n" ] && return 0; sleep 0.2; done
  fail "\"$text\" did not appear $n times"
}

# Opens the pause menu (for the nth time in this run) and quits to the main menu through its
# confirmation.
quit_to_menu_from_pause() {
  menu_tap Escape 2
  wait_for_count "Activating screen with ID game_pause" "$1"
  unselect
  menu_tap Down; menu_tap Down; menu_tap Return 1.5   # Quit to main menu: asks first
  menu_tap y 3
}

# From the main menu, its last item quits the game: exit code 0 and no sanitizer report.
quit_from_main_menu() {
  sleep 2                                           # the menu's fade-in
  unselect
  menu_tap Up; menu_tap Return
  wait_exit 30
  [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
  if grep -q "runtime error\|AddressSanitizer\|Assertion" game.out; then fail "sanitizer or assertion report"; fi
}
