#!/usr/bin/env bash
# The player walks the title screen with quick taps, as xdotool sends them: Options (full
# screen on, then off again, sound off, volumes changed, Apply), Credits and back, then Quit.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
start_game
wait_for_log "MenuMain::LoadContent() Content loaded"
wait_for_log "$MENU_READY menu_main" 30  # the fade from the loading screen is over
unselect

# Options: full screen on, Apply.
menu_key Down; menu_key Down; then_wait_for_log "$MENU_READY menu_options" 20 menu_key Return
menu_key Return  # full screen ON
for _ in 1 2 3 4 5 6 7 8 9 10; do menu_key Down; done  # past the spacer to Apply
then_wait_for_log "$MENU_READY menu_main" 30 menu_key Return
grep -qx "fullscreen=1" config.cfg || fail "full screen not stored"
read -r _ GEOMETRY < <(xdotool getwindowgeometry "$(xdotool search --name '^Talymar$' | tail -1)" | grep Geometry)
[ "$GEOMETRY" = "1920x1080" ] || fail "full-screen window is $GEOMETRY"

# Options again: full screen off, sound off, sound volume down two tenths, music volume up one.
WID="$(xdotool search --name '^Talymar$' | tail -1)"
xdotool windowfocus "$WID" 2>/dev/null || true
wait_for_focus  # the window made anew: keys and the pointer count once it has the keyboard
unselect
menu_key Down; menu_key Down; then_wait_for_log "$MENU_READY menu_options" 20 menu_key Return  # Options
menu_key Return  # full screen OFF
menu_key Down; menu_key Return  # sound OFF
menu_key Down; menu_key Left; menu_key Left  # sound volume 80
menu_key Down; menu_key Down; menu_key Right  # music volume 90
for _ in 1 2 3 4 5 6; do menu_key Down; done  # past shake, flashes, hints, Controls and the spacer
then_wait_for_log "$MENU_READY menu_main" 30 menu_key Return  # Apply
for line in fullscreen=0 soundenabled=0 soundvolume=80 musicvolume=90 musicenabled=1; do
  grep -qx "$line" config.cfg || { cat config.cfg >&2; fail "config.cfg lacks $line"; }
done
read -r _ GEOMETRY < <(xdotool getwindowgeometry "$(xdotool search --name '^Talymar$' | tail -1)" | grep Geometry)
[ "$GEOMETRY" = "1600x900" ] || fail "window is $GEOMETRY after leaving full screen"

# Credits and back with a click, then Quit at once.
WID="$(xdotool search --name '^Talymar$' | tail -1)"
xdotool windowfocus "$WID" 2>/dev/null || true
wait_for_focus  # the window made anew: keys and the pointer count once it has the keyboard
unselect
menu_key Down; menu_key Down; menu_key Down; menu_key Down; then_wait_for_log "$MENU_READY menu_credits" 20 menu_key Return  # Credits
then_wait_for_log "$MENU_READY menu_main" 20 xdotool click 1  # back to the main page
menu_key Up; menu_key Return  # from nothing selected Up takes the last item: Quit
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
grep -q "Core::Quit() Quitting with exit code 0" log.txt || fail "no quit line"
echo "menu: ok"
