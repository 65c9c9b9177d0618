#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (ctest) under a private X server.
# Database tests start their own private MariaDB server (see scripts/db.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${GRIDDAY_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$build"

# A private X server for the GUI tests, stopped whatever happens.
source "$top/scripts/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
