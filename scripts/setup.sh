#!/usr/bin/env bash
# Installs what the game needs (only when missing), then builds the game folder build/game.
# Sourced by play.sh and test.sh; safe to run again: nothing is redone when nothing changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(g++ cmake make pkg-config libsfml-dev libboost-dev libboost-filesystem-dev
  libopenal-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libpng-dev xvfb xauth libgl1-mesa-dri
  xdotool x11-utils fonts-ferrite-core clang libclang-rt-14-dev python3
  desktop-file-utils appstream lintian dpkg-dev file ccache)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends "${missing[@]}"
fi

JOBS="$(nproc)"
# A compiler cache: a tree built again from nothing (a fresh clone, a removed build folder,
# another checkout of the same sources) takes its objects from the cache instead of
# compiling them; it costs a first build little.
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # A clone in another folder finds the objects of this one: paths under the checkout are
  # hashed relative to it, and the build folder's own path is left out of the hash (an
  # object's debug information may then name the folder of the checkout that compiled it).
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
fi
# The build's lines for work it did, without its roll call of targets already up to date:
# when nothing changed, play.sh shows nothing but the game's own output.
only_work() { grep -v -E '^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies' || [ $? -eq 1 ]; }
build_tree() {  # build_tree DIR [cmake options...]
  local dir="$1"; shift
  # The test command builds with warnings as errors (TALYMAR_WERROR=1 in its environment).
  if [ ! -f "$ROOT/$dir/CMakeCache.txt" ] || [ -n "${TALYMAR_WERROR:-}" ]; then
    cmake -S "$ROOT" -B "$ROOT/$dir" "${LAUNCHER[@]}" "$@" ${TALYMAR_WERROR:+-DTALYMAR_WERROR=ON} >/dev/null
  fi
  cmake --build "$ROOT/$dir" -j "$JOBS" | only_work
}

build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
