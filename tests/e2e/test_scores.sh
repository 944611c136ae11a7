#!/usr/bin/env bash
# A player plays two short games from the main menu and leaves each through the pause menu
# (a quit ranks as a game over). The Scores page lists both in the table's order (the higher
# wave, then more kills, then the shorter time; how many kills a game of a few seconds gets
# depends on how fast the machine runs it, so the order is checked by the rule); choosing the
# first plays its replay, which checks itself and comes back to the Scores page. A damaged
# score file is set aside and the game goes on.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

# Damaged: set aside at the first game's end, and a new table begins.
printf 'talymar-scores 1\nvictory 200 4 not-a-number\n' >scores.txt

play_for() {  # seconds of flying with the laser held
  xdotool mousemove --window "$WID" 1300 250
  xdotool keydown w
  xdotool mousedown 1
  sleep "$1"
  xdotool mouseup 1
  xdotool keyup w
}

start_game --seed 4
wait_for_log "$MENU_READY menu_main" 60
unselect
menu_key Down; menu_key Return  # Play
wait_for_log "GameArcade::StartRecording() Recording the game to" 30
play_for 12                                           # past the calm: the replay watched below has waves in it
quit_to_menu_from_pause 1
wait_for_log "GameArcade::TakeResult() New best game: 1" 20
wait_for_log_count "$MENU_READY menu_main" 2 30
grep -q "ScoreTable::Load() .*scores.txt: line 2 is damaged; set aside as .*scores.txt.bad" log.txt ||
  fail "the damaged table was not set aside"
[ -s scores.txt.bad ] || fail "no scores.txt.bad"

unselect
menu_key Down; menu_key Return  # Play again
wait_for_log_count "GameArcade::StartRecording() Recording the game to" 2 30
play_for 3
quit_to_menu_from_pause 2
wait_for_log_count "GameArcade::TakeResult() New best game: " 2 20
wait_for_log_count "$MENU_READY menu_main" 3 30

[ "$(grep -c '^quit ' scores.txt)" -eq 2 ] || fail "the table does not hold both games: $(cat scores.txt)"
# Fields: outcome wave bosses kills continues steps ...; both games are quits.
python3 - scores.txt <<'PY' || fail "the table is not in its order: $(cat scores.txt)"
import sys
rows = [line.split() for line in open(sys.argv[1]).read().splitlines()[1:]]
key = lambda r: (-int(r[1]), -int(r[3]), int(r[5]))
sys.exit(0 if len(rows) == 2 and key(rows[0]) < key(rows[1]) else 1)
PY
# The second game's rank, as the log announced it, is where the table put it.
SECOND_STEPS="$(grep -o 'Recorded [0-9]* steps' log.txt | sed -n 2p | cut -d' ' -f2)"
SECOND_RANK="$(grep -o 'New best game: [0-9]*' log.txt | sed -n 2p | cut -d' ' -f4)"
[ "$(sed -n "$((SECOND_RANK + 1))p" scores.txt | cut -d' ' -f6)" = "$SECOND_STEPS" ] ||
  fail "the second game was announced as rank $SECOND_RANK: $(cat scores.txt)"

unselect
menu_key Down; menu_key Down; menu_key Down; menu_key Return  # Scores
wait_for_log "$MENU_READY menu_scores" 20
unselect
menu_key Down; menu_key Return  # the best game
wait_for_log "ScoresPage: watching" 20
wait_for_log "ReplayPlayback: playing a game of seed" 30
for _ in 1 2 3; do tap_key Right; done  # faster
wait_for_log "ReplayPlayback: Replay matches at the end (quit at wave" 60
wait_for_log_count "$MENU_READY menu_scores" 2 30     # back on the Scores page
grep -q "Replay diverged" log.txt && fail "the replay diverged"
[ "$(log_count "Recording the game to")" -eq 2 ] || fail "watching a replay recorded a game"

menu_key Escape  # back to the main page
quit_from_main_menu 4
echo "scores: ok"
