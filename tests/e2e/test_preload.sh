#!/usr/bin/env bash
# The loading picture is up as soon as the window is, before any shader compiles or any asset
# of the tables loads. The first screen loads every asset of the game in its fixed order (the
# font came earlier, with the world), one log line each between its two content lines, then
# fades out and hands over (the bosses' sheets are only checked there, and loaded near their
# waves). With one data file gone the
# game names the file, loads the rest and ends with -1 (255 in the shell), without crashing.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"

T="TextureAsset::LoadAsset() Loading asset with filename:"
S="SoundAsset::LoadAsset() Loading asset with filename:"
EXPECTED=(
  "$T background.png" "$T menulogo.png" "$T partnercrest.png" "$T credits.png"
  "$S data/menuSelect.wav" "$S data/menuConfirm.wav"
  "$T gloworb.png"
  "ShaderAsset::LoadAsset() Loading asset with filename: data/spotlight.fx"
  "$T pacman.png"
  "$S data/flak.wav" "$S data/playerlaser.wav"
  "$T novawave.png" "$T flare.png" "$T player_charge.png" "$T player_lifenode.png"
  "ShaderAsset::LoadAsset() Loading asset with filename: partialfade.fx"
  "$T powerup.png" "$T deathscreen.png" "$T victory.png"
  "$T enemy_basic.png" "$T enemy_heavy.png" "$T enemy_sniper.png" "$T enemy_blodge.png"
  "$T enemy_ricochet.png" "$T enemy_homing.png" "$T enemy_volatile.png"
  "$T boss2_charge.png"
  "$T shield.png" "$T homing.png" "$T boss2_particle.png" "$T paused.png" "$T bg_pause.png"
  "$T item_shieldregen.png"
  "$S data/boss1_gatling.wav" "$S data/boss2_charge.wav" "$S data/boss2_chargehit.wav"
  "$S data/boss3_cannon.wav" "$S data/boss4_cannon.wav" "$S data/boss4_charge.wav"
  "$S data/boss_death.wav" "$S data/bignova.wav" "$S data/homing_explosion.wav"
  "$S data/sniper.wav" "$S data/itempickup.wav"
  "$S data/explosion1.wav" "$S data/explosion2.wav" "$S data/explosion1.wav"
)

no_sanitizer_report() {
  grep -i -E "runtime error|AddressSanitizer|Assertion failed" game.out && fail "$1: sanitizer or assertion report"
  return 0
}

# --- every file present ---
start_game
wait_for_log "PreloadAssets::LoadContent() Content loaded"
mapfile -t LOADED < <(sed -n '/^PreloadAssets::LoadContent() Loading content\.\.\.$/,/^PreloadAssets::LoadContent() Content loaded$/p' log.txt | sed '1d;$d')
[ "${#LOADED[@]}" -eq "${#EXPECTED[@]}" ] || fail "${#LOADED[@]} lines between the content lines, expected ${#EXPECTED[@]}"
for i in "${!EXPECTED[@]}"; do
  [ "${LOADED[$i]}" = "${EXPECTED[$i]}" ] || fail "line $((i + 1)): '${LOADED[$i]}', expected '${EXPECTED[$i]}'"
done
grep -q "File missing\|Quitting with exit code" log.txt && fail "a load failed with the full data"
line_of() { grep -n -m1 -F -- "$1" log.txt | cut -d: -f1; }
PICTURE=$(line_of "$T loading.png")
SHOWN=$(line_of "Core::Init() Loading picture shown")
SHADER=$(line_of "ShaderAsset::LoadAsset()")
TABLES=$(line_of "PreloadAssets::LoadContent() Loading content...")
[ -n "$PICTURE" ] && [ -n "$SHOWN" ] && [ -n "$SHADER" ] && [ -n "$TABLES" ] || fail "start-up lines missing"
[ "$PICTURE" -lt "$SHOWN" ] && [ "$SHOWN" -lt "$SHADER" ] && [ "$SHOWN" -lt "$TABLES" ] ||
  fail "the loading picture ($PICTURE, shown $SHOWN) came after a shader ($SHADER) or the tables ($TABLES)"
# The fade to black ends in the hand-over to the main menu; once its fade-in is over,
# Escape there fades out and quits.
wait_for_log "ScreenManager::DeactivateScreen() Deactivating screen with ID preload_assets" 30
wait_for_log "MenuMain::LoadContent() Content loaded" 30
wait_for_log "$MENU_READY menu_main" 30
tap_key Escape
wait_exit
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE with every file present"
no_sanitizer_report "full data"

# --- one sound missing ---
rm data/explosion2.wav
EXIT_CODE=0
"${GAME_LAUNCH[@]}" timeout 120 ./talymar >game.out 2>&1 || EXIT_CODE=$?
[ "$EXIT_CODE" -eq 255 ] || fail "exit code $EXIT_CODE with a file missing, expected 255"
grep -qF "Error! File not found: data/explosion2.wav" game.out || fail "no message naming the file"
grep -qxF "SoundAsset::LoadAsset() File missing, filename: data/explosion2.wav" log.txt || fail "no log line for the file"
LOADS=$(sed -n '/^PreloadAssets::LoadContent() Loading content\.\.\.$/,/^PreloadAssets::LoadContent() Content loaded$/p' log.txt | grep -c "::LoadAsset() Loading asset with filename:")
[ "$LOADS" -eq "${#EXPECTED[@]}" ] || fail "$LOADS loads with a file missing: loading did not go on"
grep -qxF "PreloadAssets::LoadContent() Content loaded" log.txt || fail "content not finished"
grep -qxF "Core::Cleanup() Cleanup complete" log.txt || fail "no cleanup"
[ "$(tail -1 log.txt)" = "Core::Run() Returning with exit code -1" ] || fail "last log line: $(tail -1 log.txt)"
no_sanitizer_report "missing file"
echo "preload: ok"
