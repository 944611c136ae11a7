#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, under Xvfb when there is no display,
# with OpenAL Soft's silent backend so the sound code runs for real.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DTALYMAR_SANITIZE=ON -DTALYMAR_DATA=OFF \
  -DTALYMAR_BENCH=OFF -DTALYMAR_DATA_SOURCE="$ROOT/build/game/data" \
  -DTALYMAR_GAME_EXE="$ROOT/build/game/talymar"

export ALSOFT_DRIVERS=null
export TALYMAR_NO_DIALOG=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suites() {
  local status=0
  (cd "$ROOT/build" && ctest --output-on-failure -j 2) || status=1
  (cd "$ROOT/build-asan" && ctest --output-on-failure -j 2) || status=1
  return $status
}

if [ -z "${DISPLAY:-}" ]; then
  export -f run_suites
  export ROOT
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c run_suites
else
  run_suites
fi
