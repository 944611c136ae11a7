#!/usr/bin/env bash
# The game installed under a prefix runs from any folder: it reads its data from
# PREFIX/share/talymar/data and writes the log, its settings and screenshots in the player's
# XDG folders (under HOME by default), never in the folder it was started from. A home that
# cannot hold them costs log lines, not the game. Without data anywhere it says where it
# looked, once.
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/lib.sh"
BUILD_DIR="$3"

PREFIX="$GAME_DIR/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >install.out 2>&1 || { cat install.out >&2; fail "install failed"; }
GAME="$PREFIX/bin/talymar"
[ -x "$GAME" ] || fail "no $GAME"
[ -f "$PREFIX/share/talymar/data/upheaval.ttf" ] || fail "no data under $PREFIX/share/talymar/data"

# One version, everywhere it is shown.
VERSION="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$PREFIX/share/metainfo/talymar.metainfo.xml")"
[ -n "$VERSION" ] || fail "no release version in the metainfo"
[ "$("$GAME" --version)" = "talymar $VERSION" ] || fail "--version says: $("$GAME" --version)"
# Pipes into grep -q are avoided: under pipefail the writer's broken pipe would fail them.
grep -q -- "--version" <<<"$("$GAME" --help)" || fail "--help does not list --version"

# The desktop's view of the game: a valid menu entry, icons of the sizes they claim to be,
# and AppStream metadata whose only remark is the plain (not reverse-DNS) component id.
desktop-file-validate "$PREFIX/share/applications/talymar.desktop" || fail "the menu entry is not valid"
for size in 48 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/talymar.png"
  read -r W H COLOURS < <(python3 "$HERE/png_colours.py" "$icon") || fail "unreadable icon $icon"
  [ "$W" -eq "$size" ] && [ "$H" -eq "$size" ] || fail "$icon is ${W}x${H}"
  [ "$COLOURS" -gt 16 ] || fail "$icon is nearly blank"
done
[ -s "$PREFIX/share/man/man6/talymar.6.gz" ] || fail "no manual page"
grep -qF -- '\-\-version' <<<"$(zcat "$PREFIX/share/man/man6/talymar.6.gz")" || fail "the manual page lacks --version"
appstreamcli validate --no-net "$PREFIX/share/metainfo/talymar.metainfo.xml" >appstream.out 2>&1 || true
if ! grep -q "^Validation was successful" appstream.out; then
  grep -qx "✘ Validation failed: warnings: 1" appstream.out && grep -q "^W: .*cid-desktopapp-is-not-rdns" appstream.out ||
    { cat appstream.out >&2; fail "the AppStream metadata is not valid"; }
fi

START_DIR="$GAME_DIR/elsewhere"
mkdir -p "$START_DIR"

# Waits until FILE exists and holds TEXT, or LIMIT seconds pass.
wait_for_file_text() {
  local file="$1" text="$2" limit="${3:-60}" waited=0
  until grep -qF -- "$text" "$file" 2>/dev/null; do
    sleep 0.2; waited=$((waited + 1))
    [ "$waited" -lt $((limit * 5)) ] || fail "$file never showed: $text"
  done
}

# Starts the installed game from START_DIR with a clean environment plus the given variables.
start_installed() {
  (cd "$START_DIR" && exec env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    -u TALYMAR_DATA "$@" "$GAME" >"$GAME_DIR/game.out" 2>"$GAME_DIR/game.err") &
  GAME_PID=$!
  WID="$(timeout 60 xdotool search --sync --name '^Talymar$' | head -1)" || fail "no game window"
  xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID" || true
}

press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1" 2>/dev/null || true
}

# Presses KEY until FILE exists (the game takes keys only once its first screen is up).
press_until_file() {
  local key="$1" file="$2" tries=0
  until [ -s "$file" ]; do
    press "$key"
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "$key never made $file"
    sleep 0.3
  done
}

# Presses Escape until the game has ended (the main menu's first page quits), then checks it
# ended well.
quit_game() {
  local tries=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    press Escape
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "Escape never ended the game"
    sleep 0.3
  done
  wait_exit
  [ "$EXIT_CODE" -eq 0 ] || { cat "$GAME_DIR/game.err" >&2; fail "exit code $EXIT_CODE"; }
}

nothing_left_in_start_dir() {
  [ -z "$(ls -A "$START_DIR")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$START_DIR")"
}

# Case: HOME, CONFIG, STATE, DATA (the expected folders), then the env assignments.
check_case() {
  local name="$1" config="$2" state="$3" data="$4"; shift 4
  echo "--- $name"
  start_installed "$@"
  wait_for_file_text "$state/log.txt" "Core::Loop() Entering main loop"
  grep -qF "Data folder: $PREFIX/share/talymar/data (installed game)" "$state/log.txt" ||
    fail "$name: the log does not name the data folder: $(head -5 "$state/log.txt")"
  grep -qF "Config file: $config/config.cfg" "$state/log.txt" || fail "$name: the log does not name the config file"
  grep -qF "Screenshot folder: $data/screenshots" "$state/log.txt" || fail "$name: the log does not name the screenshots"
  [ -s "$config/config.cfg" ] || fail "$name: no $config/config.cfg"
  grep -q "^fullscreen=0$" "$config/config.cfg" || fail "$name: config holds $(cat "$config/config.cfg")"
  press_until_file F12 "$data/screenshots/screenshot1.png"
  quit_game
  nothing_left_in_start_dir
  grep -q "^talymar:" "$GAME_DIR/game.err" && fail "$name: the game complained: $(cat "$GAME_DIR/game.err")"
  return 0
}

H1="$GAME_DIR/home1"
mkdir -p "$H1"
check_case "defaults under HOME" "$H1/.config/talymar" "$H1/.local/state/talymar" "$H1/.local/share/talymar" \
  HOME="$H1"

H2="$GAME_DIR/home2"
X="$GAME_DIR/xdg"
mkdir -p "$H2"
check_case "XDG variables" "$X/config/talymar" "$X/state/talymar" "$X/data/talymar" \
  HOME="$H2" XDG_CONFIG_HOME="$X/config" XDG_STATE_HOME="$X/state" XDG_DATA_HOME="$X/data"
for d in .config .local; do
  [ -e "$H2/$d" ] && fail "with the XDG variables set the game still wrote under HOME: $(find "$H2")"
done

# A home under a regular file: not one of its folders can ever be made, even by root.
echo "--- home that cannot be written"
echo "a file" >"$GAME_DIR/not-a-folder"
start_installed HOME="$GAME_DIR/not-a-folder/home"
quit_game
nothing_left_in_start_dir
grep -q "^talymar: cannot write the log .*/\.local/state/talymar/log\.txt" "$GAME_DIR/game.err" ||
  fail "no word of the log that cannot be written: $(cat "$GAME_DIR/game.err")"
grep -q "^talymar: cannot use the folder .*/\.config/talymar" "$GAME_DIR/game.err" ||
  fail "no word of the config folder: $(cat "$GAME_DIR/game.err")"
[ "$(grep -c "cannot" "$GAME_DIR/game.err")" -eq 2 ] || fail "one line per folder expected: $(cat "$GAME_DIR/game.err")"

# Without data anywhere: one message naming every place looked, the game's own exit code.
echo "--- no data"
mkdir -p "$GAME_DIR/lonely/bin"
cp "$GAME" "$GAME_DIR/lonely/bin/talymar"
EXIT_CODE=0
(cd "$START_DIR" && HOME="$H1" timeout 60 "$GAME_DIR/lonely/bin/talymar" >"$GAME_DIR/game.out" 2>"$GAME_DIR/game.err") ||
  EXIT_CODE=$?
[ "$EXIT_CODE" -eq 255 ] || fail "no data: exit code $EXIT_CODE, expected 255"
for place in "$GAME_DIR/lonely/bin/data" "$GAME_DIR/lonely/share/talymar/data"; do
  grep -qF "  $place" "$GAME_DIR/game.err" || fail "no data: $place not named: $(cat "$GAME_DIR/game.err")"
done
[ "$(grep -ci "not found" "$GAME_DIR/game.err")" -eq 1 ] || fail "no data: more than one message: $(cat "$GAME_DIR/game.err")"
grep -qF "Fatal error! The game's data folder was not found" "$H1/.local/state/talymar/log.txt" ||
  fail "no data: not in the log"
nothing_left_in_start_dir

# The player's own data folder wins, and one without the data is refused rather than passed by.
echo "--- TALYMAR_DATA"
EXIT_CODE=0
(cd "$START_DIR" && HOME="$H1" TALYMAR_DATA="$GAME_DIR/elsewhere-data" timeout 60 "$GAME" >"$GAME_DIR/game.out" \
  2>"$GAME_DIR/game.err") || EXIT_CODE=$?
[ "$EXIT_CODE" -eq 255 ] || fail "TALYMAR_DATA without data: exit code $EXIT_CODE"
grep -qF "  $GAME_DIR/elsewhere-data" "$GAME_DIR/game.err" || fail "TALYMAR_DATA not named: $(cat "$GAME_DIR/game.err")"
grep -qF "$PREFIX" "$GAME_DIR/game.err" && fail "TALYMAR_DATA given, yet the installed data was looked at"
echo "installed game: ok"
