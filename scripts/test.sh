#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, under Xvfb when there is no display,
# with OpenAL Soft's silent backend so the sound code runs for real.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ -z "${TALYMAR_SETUP_DONE:-}" ]; then
  export TALYMAR_WERROR=1
  source "$HERE/setup.sh"
  build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DTALYMAR_SANITIZE=ON -DTALYMAR_DATA=OFF \
    -DTALYMAR_BENCH=OFF -DTALYMAR_DATA_SOURCE="$ROOT/build/game/data"
  export TALYMAR_SETUP_DONE=1
  # Without a display, the tests run inside a virtual one. It must not reset when its last
  # client leaves: test processes come and go, and one connecting during a reset is refused.
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$HERE/test.sh" "$@"
  fi
fi
ROOT="$(cd "$HERE/.." && pwd)"

export ALSOFT_DRIVERS=null
export TALYMAR_NO_DIALOG=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Each build runs as many tests side by side as there are cores (two on a 2-core machine);
# ctest starts the longest first (their COST, then the times of its last run) so no long one
# is left alone at the end. The two builds' tests run at the same time: much of the normal
# build's time is its end-to-end scripts waiting on the game's real-time play, which leaves
# the cores that the sanitizer build's tests need. The sanitizer build's report is printed
# whole once both are done.
JOBS="$(nproc)"
SANITIZED_REPORT="$(mktemp /tmp/talymar-sanitizer-tests-XXXXXX)"
trap 'rm -f "$SANITIZED_REPORT"' EXIT
status=0
(cd "$ROOT/build-asan" && ctest --output-on-failure -j "$JOBS" >"$SANITIZED_REPORT" 2>&1) &
sanitized=$!
(cd "$ROOT/build" && ctest --output-on-failure -j "$JOBS") || status=1
wait "$sanitized" || status=1
echo "--- the sanitizer build's tests:"
cat "$SANITIZED_REPORT"
exit $status
