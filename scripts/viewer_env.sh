#!/usr/bin/env bash
# Sourced: export_viewer_env STATE exports GRIDDAY_DB_SOCKET/USER/PASSWORD from the private server's
# read-only account (STATE/viewer.cnf, written by scripts/db.sh). Nothing is echoed.
source "$(dirname "${BASH_SOURCE[0]}")/option_file.sh"

export_viewer_env() {
  local cnf=$1/viewer.cnf
  [ -r "$cnf" ] || { echo "no $cnf: run scripts/db.sh start first" >&2; return 1; }
  GRIDDAY_DB_SOCKET=$(option_value "$cnf" socket)
  GRIDDAY_DB_USER=$(option_value "$cnf" user)
  GRIDDAY_DB_PASSWORD=$(option_value "$cnf" password)
  export GRIDDAY_DB_SOCKET GRIDDAY_DB_USER GRIDDAY_DB_PASSWORD
}
