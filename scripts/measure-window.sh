#!/usr/bin/env bash
# Measures the game's window from outside, as a player's machine would run it: on a private
# virtual display drawn by Mesa's llvmpipe, it reports the time until the window is mapped,
# then, after SETTLE seconds, over WIN seconds: the frames a second (Mesa's own frame counter,
# dumped once a second, never drawn), the process's CPU (all its threads, the driver's drawing
# threads included), frames per CPU-second, and its peak memory (VmHWM).
#
#   scripts/measure-window.sh GAME_DIR menu [GAME_ARGS...]
#   scripts/measure-window.sh GAME_DIR play [GAME_ARGS...]   # e.g. play --play --seed 7
#
# "play" holds the laser and steers the ship (W A S D, the mouse circling) the whole time.
# Each run starts from a fresh copy of GAME_DIR (no config.cfg, no log.txt) and a fresh HOME,
# so the driver's shader cache starts empty, as on a first start; HOME_FROM names a folder
# copied into that HOME first (a kept run's home/: the cache of an earlier start).
# Environment: SCREEN (1280x720x24), SETTLE (8), WIN (12), KEEP (a folder to keep the run in),
# HOME_FROM.
set -euo pipefail

if [ -z "${MEASURE_INSIDE:-}" ]; then
  [ $# -ge 2 ] || { sed -n '2,17p' "$0"; exit 2; }
  export MEASURE_INSIDE=1
  exec xvfb-run -a -s "-screen 0 ${SCREEN:-1280x720x24} -noreset" bash "$0" "$@"
fi

GAME_DIR="$(cd "$1" && pwd)"
MODE="$2"
shift 2
SETTLE="${SETTLE:-8}"
WIN="${WIN:-12}"
RUN="${KEEP:-$(mktemp -d -t talymar-measure.XXXXXX)}"
mkdir -p "$RUN/game" "$RUN/home" "$RUN/fps"
cp -a "$GAME_DIR"/. "$RUN/game/"
rm -f "$RUN/game/config.cfg" "$RUN/game/log.txt"
[ -z "${HOME_FROM:-}" ] || cp -a "$HOME_FROM"/. "$RUN/home/"

export HOME="$RUN/home" ALSOFT_DRIVERS=null
export GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR="$RUN/fps"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }   # user + system, in 1/100 s
fps_lines() { if [ -f "$RUN/fps/fps" ]; then wc -l < "$RUN/fps/fps"; else echo 0; fi; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

cd "$RUN/game"
START=$(now_ms)
./talymar "$@" >"$RUN/game.out" 2>&1 &
PID=$!
trap 'kill "$PID" 2>/dev/null || true' EXIT
WID="$(timeout 60 xdotool search --sync --onlyvisible --name '^Talymar$' | head -1)" || true
[ -n "$WID" ] || { echo "no window within 60 s"; exit 1; }
MAPPED=$(( $(now_ms) - START ))
sleep "$SETTLE"

LOOP=0
if [ "$MODE" = play ]; then
  read -r W H < <(xwininfo -id "$WID" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  (
    keys=(w d s a)
    xdotool mousedown 1
    for ((i = 0; ; i++)); do
      key=${keys[$(( (i / 2) % 4 ))]}
      xdotool keydown "$key"
      xdotool mousemove $(awk -v w="$W" -v h="$H" -v i="$i" 'BEGIN{a = i * 0.6; printf "%d %d", w / 2 + w * 0.3 * cos(a), h * 0.6 + h * 0.25 * sin(a)}')
      sleep 0.25
      xdotool keyup "$key"
    done
  ) &
  LOOP=$!
fi

CPU0=$(ticks "$PID")
FPS0=$(fps_lines)
sleep "$WIN"
CPU1=$(ticks "$PID")
FPS1=$(fps_lines)
PEAK=$(awk '/^VmHWM/{print $2}' "/proc/$PID/status")
if [ "$LOOP" -ne 0 ]; then
  kill "$LOOP" 2>/dev/null || true
  xdotool mouseup 1 || true
fi
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
touch "$RUN/fps/fps"

awk -v mapped="$MAPPED" -v cpu="$(( CPU1 - CPU0 ))" -v win="$WIN" -v peak="$PEAK" -v mode="$MODE" \
    -v from="$(( FPS0 + 1 ))" -v to="$FPS1" '
  NR >= from && NR <= to { sum += $1; n++; if (n == 1 || $1 < low) low = $1; if ($1 > high) high = $1 }
  END {
    pct = cpu / win
    printf "%s: window mapped after %.2f s\n", mode, mapped / 1000
    if (n) printf "fps mean %.1f (lowest %.1f, highest %.1f over %d s)\n", sum / n, low, high, n
    printf "CPU %.1f %% of one core", pct
    if (n && pct > 0) printf ", %.1f frames per CPU-second", (sum / n) / (pct / 100)
    printf "\npeak memory %.0f MiB\n", peak / 1024
  }' "$RUN/fps/fps"
[ -n "${KEEP:-}" ] || rm -rf "$RUN"
