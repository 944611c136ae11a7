#!/bin/bash
# count_draws.sh GAME_EXE SECONDS [GAME ARGS...] -- GL draw calls per frame of the game, in a
# private Xvfb, while a scripted player flies in circles and holds the fire button. Prints
# the per-20-frame means (PERIOD) of the last half of the run, then their median.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
EXE=$(readlink -f "$1"); SECONDS_TO_RUN=$2; shift 2
SO=${TMPDIR:-/tmp}/gl_draw_counter.so
gcc -O2 -shared -fPIC -o "$SO" "$HERE/gl_draw_counter.c" -ldl
DIR=$(mktemp -d -t talymar-draws.XXXXXX)
DATA=${DATA:-$(dirname "$EXE")/data}
cp "$EXE" "$DIR/talymar"; ln -s "$(readlink -f "$DATA")" "$DIR/data"
cat > "$DIR/run.sh" <<INNER
#!/bin/bash
cd "$DIR"
GL_DRAW_COUNTER_PERIOD=${PERIOD:-20} GL_DRAW_COUNTER_OUT=$DIR/draws.txt LD_PRELOAD=$SO ALSOFT_DRIVERS=null TALYMAR_NO_DIALOG=1 ./talymar $* &
PID=\$!
WID=\$(timeout 30 xdotool search --sync --name '^Talymar\$' | head -1)
xdotool windowfocus --sync \$WID 2>/dev/null || true
xdotool mousedown 1
end=\$(( \$(date +%s) + $SECONDS_TO_RUN )); i=0; keys=(w d s a)
while [ \$(date +%s) -lt \$end ]; do
  k=\${keys[\$(( (i/2) % 4 ))]}; xdotool keydown \$k; xdotool mousemove \$((500 + (i % 7) * 90)) \$((300 + (i % 5) * 80))
  sleep 0.25; xdotool keyup \$k; i=\$((i+1))
done
xdotool mouseup 1
kill \$PID; wait \$PID 2>/dev/null || true
INNER
chmod +x "$DIR/run.sh"
xvfb-run -a -s "-screen 0 ${SCREEN:-1920x1080x24} -noreset" "$DIR/run.sh" >/dev/null 2>&1 || true
n=$(wc -l < "$DIR/draws.txt")
tail -n $(( n / 2 )) "$DIR/draws.txt" | awk '{print $2}' | sort -g | awk '{a[NR]=$1}END{printf "draw calls per frame, median of %d samples: %s (lowest %s, highest %s)\n", NR, a[int((NR+1)/2)], a[1], a[NR]}'
rm -rf "$DIR"
