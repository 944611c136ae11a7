#!/usr/bin/env bash
# Sets everything up and starts the game from its game folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$ROOT/build/game"
exec ./talymar "$@"
