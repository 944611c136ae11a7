#!/usr/bin/env bash
# A player hammers F12: every press gives its own screenshot, while the game goes on. With
# the disk full a press saves nothing and leaves nothing, and once there is room again the
# next press takes the number the failed one would have had.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
PRESSES=40
count_shots() { find screenshots/ -maxdepth 1 -name 'screenshot*.png' 2>/dev/null | wc -l; }
# Waits until there are $1 shots (or the timeout in seconds passes).
wait_for_shots() {
  local want="$1" limit="${2:-60}" waited=0
  until [ "$(count_shots)" -ge "$want" ]; do
    sleep 0.2; waited=$((waited + 1))
    [ "$waited" -lt $((limit * 5)) ] || fail "$(count_shots) screenshots, expected $want"
  done
}

start_game --play --seed 5
wait_for_log "GameArcade::OnActivate() Starting a new game with seed 5" 60
# Faster than frames are drawn on a software renderer: several presses share a frame.
# shellcheck disable=SC2046
xdotool key --delay 40 $(for _ in $(seq 1 $PRESSES); do printf 'F12 '; done)
wait_for_shots "$PRESSES" 120
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
[ "$(count_shots)" -eq "$PRESSES" ] || fail "$(count_shots) screenshots for $PRESSES presses"
# Each one numbered in turn and a whole PNG of the window (its header, and its last chunk
# ending the file); the first and the last decoded to see they hold a picture.
python3 - "$PRESSES" <<'PY' || fail "a screenshot is not a whole PNG"
import struct, sys
for n in range(1, int(sys.argv[1]) + 1):
    data = open(f"screenshots/screenshot{n}.png", "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", n
    assert struct.unpack(">II", data[16:24]) == (1600, 900), n
    assert data[-8:-4] == b"IEND", n
PY
for n in 1 "$PRESSES"; do
  read -r _ _ COLOURS < <(python3 "$HERE/png_colours.py" "screenshots/screenshot$n.png") || fail "screenshot$n.png unreadable"
  [ "$COLOURS" -gt 1 ] || fail "screenshot$n.png is blank"
done

# A full disk: a file system too small for one shot over the screenshot folder (only where
# this user may mount one).
FULL="$GAME_DIR/full"
mkdir -p "$FULL"
if mount -t tmpfs -o size=16k tmpfs "$FULL" 2>/dev/null; then
  trap 'umount "$FULL" 2>/dev/null || true; cleanup' EXIT
  mv screenshots shots-before
  ln -s "$FULL" screenshots
  xdotool key F12
  wait_for_log "Core::TakeScreenshot() Saving the screenshot failed" 30
  [ -z "$(ls -A "$FULL")" ] || { ls -la "$FULL" >&2; fail "a failed shot left a file behind"; }
  umount "$FULL"
  xdotool key F12
  wait_for_shots 1 30
  [ -s screenshots/screenshot1.png ] || fail "the shot after the full disk is not screenshot1.png"
  python3 "$HERE/png_colours.py" screenshots/screenshot1.png >/dev/null || fail "the shot after the full disk is unreadable"
else
  echo "full disk: not checked (tmpfs cannot be mounted here)"
fi

kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
kill "$GAME_PID"
GAME_PID=0
echo "screenshot burst: ok"
