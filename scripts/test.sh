#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (ctest).
# GUI tests run each under an X server of its own (scripts/with-xvfb.sh); database tests start
# their own private MariaDB server (scripts/db.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${GRIDDAY_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$build"

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
