#!/usr/bin/env bash
# On a display whose X server offers no OpenGL (no GLX extension) the game neither crashes
# nor aborts in its GL set-up: it names what is missing and what to do, on the terminal and
# in the log, and ends with its own code (-5, 251 in the shell) before making a window.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

# Each listing is read whole before it is searched: grep -q stops at the first match, and the
# writer's SIGPIPE would then fail the pipeline under pipefail, whatever grep found.
XVFB_HELP="$(Xvfb -help 2>&1 || true)"
grep -q "^-extension" <<<"$XVFB_HELP" || fail "this Xvfb cannot leave an extension out"
start_xvfb -screen 0 1920x1080x24 -extension GLX
NO_GL="$XVFB_DISPLAY"
grep -q "GLX" <<<"$(xdpyinfo -display "$NO_GL")" && fail "the X server at $NO_GL still offers GLX"

EXIT_CODE=0
DISPLAY="$NO_GL" timeout 60 ./talymar >game.out 2>game.err || EXIT_CODE=$?
[ "$EXIT_CODE" -eq 251 ] || { cat game.err >&2; fail "exit code $EXIT_CODE, expected 251"; }
grep -q "^talymar: No OpenGL (GLX) on display $NO_GL: .*GLX extension.* Start it with GLX" game.err ||
  fail "stderr says: $(cat game.err)"
[ -s game.out ] && fail "unexpected output: $(cat game.out)"
grep -q "^Core::FailWithoutOpenGl() Fatal error! No OpenGL (GLX) on display $NO_GL: " log.txt || fail "no log line"
grep -q "Creating window\|ShaderAsset" log.txt && fail "went on past the check"
[ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code -5" ] || fail "last log line $(tail -1 log.txt)"

# The same game on a display with OpenGL gets past the check.
start_game
wait_for_log "Core::Init() Creating window"
echo "no GLX: ok"
