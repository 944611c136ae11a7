#!/usr/bin/env bash
# Without a display to open, the game neither aborts nor dumps core: it logs why, says so on
# the terminal and ends with its own code (-4, 252 in the shell). Once with DISPLAY unset,
# once with a display no X server answers.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

NOWHERE=":$((4000 + RANDOM % 1000))"
while [ -e "/tmp/.X11-unix/X${NOWHERE#:}" ]; do NOWHERE=":$((4000 + RANDOM % 1000))"; done

for setting in unset "$NOWHERE"; do
  rm -f log.txt game.out
  EXIT_CODE=0
  if [ "$setting" = unset ]; then
    env -u DISPLAY timeout 60 ./talymar >game.out 2>game.err || EXIT_CODE=$?
  else
    DISPLAY="$setting" timeout 60 ./talymar >game.out 2>game.err || EXIT_CODE=$?
  fi
  [ "$EXIT_CODE" -eq 252 ] || { cat game.err >&2; fail "DISPLAY $setting: exit code $EXIT_CODE, expected 252"; }
  grep -q "^talymar: cannot open the display: " game.err || fail "DISPLAY $setting: stderr says: $(cat game.err)"
  [ -s game.out ] && fail "DISPLAY $setting: unexpected output: $(cat game.out)"
  grep -q "^Core::FailWithoutDisplay() Fatal error! Cannot open the display: " log.txt || fail "DISPLAY $setting: no log line"
  grep -q "Creating window\|ShaderAsset" log.txt && fail "DISPLAY $setting: went on past the check"
  [ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code -4" ] || fail "DISPLAY $setting: last log line $(tail -1 log.txt)"
done
grep -q "not set" <(env -u DISPLAY ./talymar 2>&1) || fail "an unset DISPLAY is not named as the cause"
echo "no display: ok"
