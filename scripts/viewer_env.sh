#!/usr/bin/env bash
# Sourced: export_viewer_env STATE exports GRIDDAY_DB_SOCKET/USER/PASSWORD from the private server's
# read-only account (STATE/viewer.cnf, written by scripts/db.sh). Nothing is echoed.
export_viewer_env() {
  local cnf=$1/viewer.cnf
  [ -r "$cnf" ] || { echo "no $cnf: run scripts/db.sh start first" >&2; return 1; }
  GRIDDAY_DB_SOCKET=$(sed -n 's/^socket *= *//p' "$cnf")
  GRIDDAY_DB_USER=$(sed -n 's/^user *= *//p' "$cnf")
  GRIDDAY_DB_PASSWORD=$(sed -n 's/^password *= *//p' "$cnf")
  export GRIDDAY_DB_SOCKET GRIDDAY_DB_USER GRIDDAY_DB_PASSWORD
}
