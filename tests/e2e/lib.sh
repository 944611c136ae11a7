# Shared steps of the end-to-end tests: a fresh game folder with the built game's data, the
# game started in it under an X server of its own, and helpers to drive it with xdotool.
set -euo pipefail
E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
GAME_EXE="$1"
DATA_SOURCE="$2"
GAME_DIR="$(mktemp -d /tmp/talymar-e2e-XXXXXX)"
XVFB_PIDS=()
cleanup() {
  if [ "${GAME_PID:-0}" -gt 0 ]; then kill "$GAME_PID" 2>/dev/null || true; fi
  local pid
  for pid in ${XVFB_PIDS[@]+"${XVFB_PIDS[@]}"}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$GAME_DIR"
}
trap cleanup EXIT

# Starts an X server with the given options (a screen, an extension left out) and sets
# XVFB_DISPLAY to its display; every server started is stopped at exit.
start_xvfb() {
  # A display number picked at random, the server's own lock file guarding it: when another
  # server holds that number, this one exits at once and another number is tried. (Servers
  # that chose their numbers themselves were seen to answer for each other when started side
  # by side.) Ready once it answers, so the first client never races it.
  local n pid
  for _ in $(seq 1 30); do
    n=$(( (RANDOM % 800) + 100 ))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -nolisten tcp -noreset "$@" 2>>"$GAME_DIR/xvfb.log" &
    pid=$!
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$pid" 2>/dev/null; then
        XVFB_PIDS+=("$pid")
        XVFB_DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "FAIL: no X server with $*" >&2; cat "$GAME_DIR/xvfb.log" >&2; exit 1
}

# Each test gets an X server of its own, so tests running side by side never see (or send
# keys to) each other's windows.
start_xvfb -screen 0 1920x1080x24
export DISPLAY="$XVFB_DISPLAY"
unset XAUTHORITY
export TALYMAR_NO_DIALOG=1
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

cp "$GAME_EXE" "$GAME_DIR/talymar"
cp -r "$DATA_SOURCE" "$GAME_DIR/data"
cd "$GAME_DIR"

fail() { echo "FAIL: $*" >&2; echo "--- log.txt:" >&2; cat log.txt >&2 2>/dev/null || true; exit 1; }

# How the game's own programs are started, with TALYMAR_GAME_PRELOAD's libraries for them alone,
# not Xvfb or xdotool (the sanitizer build keeps the GL driver loaded to the end, where its
# leak check runs). A command prefix rather than a function: env execs the program, so a
# program started in the background is $! itself and a kill ends it.
GAME_LAUNCH=(env ${TALYMAR_GAME_PRELOAD:+LD_PRELOAD="$TALYMAR_GAME_PRELOAD"})

start_game() {
  "${GAME_LAUNCH[@]}" ./talymar "$@" >game.out 2>&1 &
  GAME_PID=$!
  WID="$(timeout 60 xdotool search --sync --name '^Talymar$' | head -1)" || fail "no game window"
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID" || true
}

# How many lines of the log hold the text.
log_count() {
  local n
  n=$(grep -cF -- "$1" log.txt 2>/dev/null) || true
  echo "${n:-0}"
}

# Waits until `count` lines of the log hold the text (or the timeout in seconds passes):
# the second time a screen opens, say.
wait_for_log_count() {
  local text="$1" want="$2" limit="${3:-60}" waited=0
  until [ "$(log_count "$text")" -ge "$want" ]; do
    sleep 0.2; waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 5)) ]; then fail "log never showed $want times: $text"; fi
  done
  return 0
}

# Waits until a line appears in the log (or the timeout in seconds passes).
wait_for_log() { wait_for_log_count "$1" 1 "${2:-60}"; }

# Runs a command, then waits for one more log line holding the text than there was before
# it: a menu page the command opens taking keys, say.
then_wait_for_log() {
  local text="$1" limit="$2" before
  shift 2
  before=$(log_count "$text")
  "$@"
  wait_for_log_count "$text" $((before + 1)) "$limit"
}

# The menus take keys once their fades are over; each says so in the log when it does.
MENU_READY="MenuMain::HandleInput() Taking input on"
PAUSE_READY="GamePauseMenu::HandleInput() Taking input"

# Waits until the game's window has the keyboard: keys pressed before are lost.
wait_for_focus() {
  local limit="${1:-30}" waited=0
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]; do
    xdotool windowfocus "$WID" 2>/dev/null || true
    sleep 0.2; waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 5)) ]; then fail "the game's window never had the focus"; fi
  done
}

# The newest screenshot the game has written (empty when there is none).
newest_shot() { ls -t screenshots/screenshot*.png 2>/dev/null | head -1 || true; }

# How many screenshots the game has written.
shot_count() {
  local n=0 f
  for f in screenshots/screenshot*.png; do [ -e "$f" ] && n=$((n + 1)); done
  echo "$n"
}

# Presses F12 and waits for the game to write one more screenshot; SHOT names it.
take_shot() {
  local before waited=0
  before=$(shot_count)
  tap_key F12
  until [ "$(shot_count)" -gt "$before" ]; do
    sleep 0.2; waited=$((waited + 1))
    if [ "$waited" -ge 50 ]; then fail "F12 made no screenshot"; fi
  done
  SHOT=$(newest_shot)
}

# Waits until the game shows enemies: screenshots taken until one has the warm colours of
# the enemy ships (the calm before the first wave lasts about ten seconds).
wait_for_enemies() {
  local limit="${1:-60}" start=$SECONDS warm
  while :; do
    take_shot
    read -r _ warm _ < <(python3 "$E2E_DIR/png_roles.py" "$SHOT") || fail "unreadable PNG $SHOT"
    [ "$warm" -gt 200 ] && return 0
    rm -f "$SHOT"
    [ $((SECONDS - start)) -lt "$limit" ] || fail "no enemies on the screen after $limit s"
    sleep 0.5
  done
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

# Menus: each input a menu takes writes a line with what it left ("... menu_main took Down:
# 0 \"Play\"", "The question took Y: confirmed"), so a tap waits for its own line before the
# next is sent: two taps never fall into one frame, and none is sent before the last one was
# taken. The game names the keys as xdotool does, with a capital (Return, Down, Y).
menu_key() {
  then_wait_for_log " took ${1^}:" 30 xdotool key "$1"
}

# A long mouse sweep hands the menu to the mouse; resting on empty space leaves nothing
# selected, so the next Down selects the first item whatever the keyboard did before. Each
# move waits for the menu to say where the pointer came to rest: a key sent before the game
# has seen the move would be undone by it. (The two places are far apart and the pointer is
# never left at the first, so each move is one.)
unselect() {
  then_wait_for_log "pointer at rest: " 30 xdotool mousemove --window "$WID" 800 20
  then_wait_for_log "pointer at rest: nothing selected" 30 xdotool mousemove --window "$WID" 5 5
}

# Opens the pause menu (for the nth time in this run) and quits to the main menu through its
# confirmation.
quit_to_menu_from_pause() {
  then_wait_for_log "$PAUSE_READY" 30 xdotool key Escape
  [ "$(log_count "Activating screen with ID game_pause")" -ge "$1" ] || fail "pause number $1 did not open"
  unselect
  menu_key Down; menu_key Down; menu_key Down   # Quit to main menu (after Resume, Controls): asks first
  then_wait_for_log "GamePauseMenu::HandleInput() Asking before going back to the main menu" 30 menu_key Return
  menu_key y
}

# From the main menu (opened for the nth time), its last item quits the game: exit code 0
# and no sanitizer report.
quit_from_main_menu() {
  wait_for_log_count "$MENU_READY menu_main" "$1" 30
  unselect
  menu_key Up; menu_key Return
  wait_exit 30
  [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
  if grep -q "runtime error\|AddressSanitizer\|Assertion" game.out; then fail "sanitizer or assertion report"; fi
}
