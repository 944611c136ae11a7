#!/usr/bin/env bash
# The player starts the game and leaves it with Escape: exit code 0, a complete log, and a
# config file rewritten with the detected window size.
source "$(dirname "$0")/lib.sh"
printf '# old settings\nscreenwidth=800\nsoundvolume=42\n' > config.cfg
start_game
wait_for_log "Core::Loop() Entering main loop"
wait_for_log "MenuMain::LoadContent() Content loaded"
wait_for_log "$MENU_READY menu_main" 30  # past the fade-in, which takes no keys
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
[ "$(head -1 log.txt)" = "Core::Core() Data folder: $GAME_DIR/data" ] || fail "first log line"
grep -qx "Core::Core() Core constructor called" log.txt || fail "no constructor line"
[ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code 0" ] || fail "last log line"
grep -qx "soundvolume=42" config.cfg || fail "setting lost"
grep -qx "screenwidth=1600" config.cfg || fail "screen width not rewritten"
grep -q "old settings" config.cfg && fail "comment kept"
grep -i -E "runtime error|AddressSanitizer" game.out && fail "sanitizer report"
echo "escape quits: ok"
