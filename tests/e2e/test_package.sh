#!/usr/bin/env bash
# The Debian package holds the installed tree under /usr, with its dependencies worked out
# from the binary, and lintian finds no error in it.
set -euo pipefail
BUILD_DIR="$3"
OUT="$(mktemp -d /tmp/talymar-deb-XXXXXX)"
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) || { cat "$OUT/cpack.log" >&2; fail "cpack failed"; }
DEBS=("$OUT"/talymar_*_*.deb)
[ "${#DEBS[@]}" -eq 1 ] && [ -f "${DEBS[0]}" ] || fail "expected one talymar_<version>_<arch>.deb, found: $(ls "$OUT")"
DEB="${DEBS[0]}"
VERSION="$(dpkg-deb -f "$DEB" Version)"
ARCH="$(dpkg-deb -f "$DEB" Architecture)"
[ "$(basename "$DEB")" = "talymar_${VERSION}_${ARCH}.deb" ] || fail "package named $(basename "$DEB")"
[ "$ARCH" = "$(dpkg --print-architecture)" ] || fail "architecture $ARCH"

dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' >"$OUT/files"
for f in /usr/games/talymar \
  /usr/share/talymar/data/upheaval.ttf /usr/share/talymar/data/appIcon.png /usr/share/talymar/data/fade.fx \
  /usr/share/applications/talymar.desktop \
  /usr/share/icons/hicolor/48x48/apps/talymar.png /usr/share/icons/hicolor/128x128/apps/talymar.png \
  /usr/share/icons/hicolor/256x256/apps/talymar.png \
  /usr/share/man/man6/talymar.6.gz /usr/share/metainfo/talymar.metainfo.xml \
  /usr/share/doc/talymar/copyright /usr/share/doc/talymar/changelog.gz; do
  grep -qxF "$f" "$OUT/files" || fail "$f is not in the package"
done
# The whole data folder the build made, nothing more and nothing less.
diff <(ls -A "$BUILD_DIR/game/data" | sort) \
  <(sed -n 's|^/usr/share/talymar/data/\([^/]\+\)$|\1|p' "$OUT/files" | sort) >&2 ||
  fail "the package's data folder differs from the build's"
grep -v '^/usr/\(games\|share\)/\|^/usr/$\|^/$' "$OUT/files" && fail "files outside /usr/games and /usr/share"

[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "section $(dpkg-deb -f "$DEB" Section)"
[ -n "$(dpkg-deb -f "$DEB" Maintainer)" ] || fail "no maintainer"
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
for lib in libsfml-graphics libsfml-audio libsfml-window libsfml-system libboost-filesystem libc6 libstdc++6; do
  grep -q "$lib" <<<"$DEPENDS" || fail "Depends lacks $lib: $DEPENDS"
done
# Pipes into grep -q are avoided: under pipefail the writer's broken pipe would fail them.
grep -q "arcade" <<<"$(dpkg-deb -f "$DEB" Description)" || fail "no description"

# The binary is stripped: the package carries no debugging information.
mkdir -p "$OUT/root"
dpkg-deb -x "$DEB" "$OUT/root"
GAME="$OUT/root/usr/games/talymar"
FILE_TYPE="$(file "$GAME")"
grep -q "stripped" <<<"$FILE_TYPE" || fail "binary: $FILE_TYPE"
grep -q "not stripped" <<<"$FILE_TYPE" && fail "the binary is not stripped"
[ "$("$GAME" --version)" = "talymar $VERSION" ] || fail "--version says $("$GAME" --version)"
# From /usr/games too the data is found: without a display the game gets as far as the
# display check (252) rather than stopping for want of data (255).
EXIT_CODE=0
(cd "$OUT" && env -u DISPLAY HOME="$OUT/home" TALYMAR_NO_DIALOG=1 "$GAME" >/dev/null 2>"$OUT/game.err") || EXIT_CODE=$?
[ "$EXIT_CODE" -eq 252 ] || fail "the unpacked game ended with $EXIT_CODE: $(cat "$OUT/game.err")"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$DEB" >"$OUT/lintian.out" 2>&1 || true
  cat "$OUT/lintian.out"
  grep -q "^E: " "$OUT/lintian.out" && fail "lintian reports errors"
fi
echo "package: ok"
