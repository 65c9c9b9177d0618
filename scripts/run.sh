#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts gridday on the bundled network.
#
# With any GRIDDAY_DB_* variable in the environment gridday uses your own server as configured.
# Otherwise a private MariaDB server is started in state/db (seeded with data/sample_network.sql)
# and gridday gets its socket and read-only account through GRIDDAY_DB_*; it keeps running after
# gridday ends (scripts/db.sh stop ends it). Arguments go to gridday.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${GRIDDAY_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$build"

if compgen -e | grep -q '^GRIDDAY_DB_'; then
  echo "run.sh: using your database server (GRIDDAY_DB_* is set)" >&2
else
  "$top/scripts/db.sh" start
  source "$top/scripts/viewer_env.sh"
  export_viewer_env "$top/state/db"
fi

exec "$build/app/gridday" "$@"
