#!/usr/bin/env bash
# A private MariaDB server for gridday: start, stop, status and load, in a state folder of its own.
#
#   scripts/db.sh start [STATE] [--empty]   # STATE defaults to <checkout>/state/db
#   scripts/db.sh stop  [STATE]
#   scripts/db.sh status [STATE]            # exit 0 when running
#   scripts/db.sh load  STATE FILE.sql      # runs FILE.sql in database quorvandel as the admin account
#
# The server listens on a Unix socket only, in a 0700 folder under /tmp owned by the caller, so no other
# OS user can reach it at all. Two accounts, both with generated passwords kept in mode 0600 files:
#   STATE/admin.cnf   the server's root account (everything)
#   STATE/viewer.cnf  gridday_viewer, SELECT on quorvandel only
# Passwords travel through those files and stdin only: never on a command line, never printed.
#
# Sections: paths, helpers, server life (init/run/stop), accounts and data, commands.
set -euo pipefail
umask 077

top=$(cd "$(dirname "$0")/.." && pwd)
DB_NAME=quorvandel
VIEWER=gridday_viewer
SAMPLE_SQL=$top/data/sample_network.sql
source "$top/scripts/option_file.sh"

die() { echo "db.sh: $*" >&2; exit 1; }
usage() { die "usage: db.sh start [STATE] [--empty] | stop [STATE] | status [STATE] | load STATE FILE.sql"; }

# ---- paths -------------------------------------------------------------------------------------

# set_paths STATE: every file of the instance, derived from the state folder's absolute path.
set_paths() {
  mkdir -p "$1"
  STATE=$(cd "$1" && pwd)
  DATADIR=$STATE/data
  PIDFILE=$STATE/mariadbd.pid
  ERRLOG=$STATE/mariadbd.err
  ADMIN_CNF=$STATE/admin.cnf
  VIEWER_CNF=$STATE/viewer.cnf
  # Socket paths are limited to 107 characters: keep it short, one folder per state folder.
  local tag
  tag=$(printf '%s' "$STATE" | sha1sum | cut -c1-12)
  SOCKDIR=/tmp/gridday-db-$(id -u)-$tag
  SOCKET=$SOCKDIR/mysqld.sock
}

# The socket folder must be ours and private, or someone else could stand in for the server.
make_sockdir() {
  mkdir -p -m 0700 "$SOCKDIR"
  local owner mode
  owner=$(stat -c %u "$SOCKDIR")
  mode=$(stat -c %a "$SOCKDIR")
  [ "$owner" = "$(id -u)" ] || die "$SOCKDIR belongs to another user; remove it"
  [ "$mode" = 700 ] || chmod 0700 "$SOCKDIR"
}

# ---- helpers -----------------------------------------------------------------------------------

new_password() { od -An -tx1 -N24 /dev/urandom | tr -d ' \n'; }

# write_cnf FILE USER PASSWORD: a [client] option file, created 0600 before anything goes into it.
write_cnf() {
  local tmp=$1.tmp
  rm -f "$tmp"
  (umask 077 && : >"$tmp")
  printf '[client]\nsocket=%s\nuser=%s\npassword=%s\n' "$SOCKET" "$2" "$3" >"$tmp"
  chmod 0600 "$tmp"
  mv -f "$tmp" "$1"
}

# The socket in an option file follows the socket folder (it can change if the checkout moves).
refresh_socket() {
  local f=$1
  [ -f "$f" ] || return 0
  if [ "$(option_value "$f" socket)" != "$SOCKET" ]; then
    write_cnf "$f" "$(option_value "$f" user)" "$(option_value "$f" password)"
  fi
}

server_user_opt() { if [ "$(id -u)" -eq 0 ]; then echo --user=root; fi; }

admin_sql() { mariadb --defaults-file="$ADMIN_CNF" "$@"; }

# ---- server life -------------------------------------------------------------------------------

server_pid() {
  [ -f "$PIDFILE" ] || return 1
  local pid
  pid=$(cat "$PIDFILE" 2>/dev/null) || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  echo "$pid"
}

# ping answers "alive" even when it is refused a login: it needs no account.
server_alive() {
  [ -S "$SOCKET" ] && mariadb-admin --no-defaults --socket="$SOCKET" --connect-timeout=2 ping >/dev/null 2>&1
}

is_running() { server_pid >/dev/null && server_alive; }

init_datadir() {
  [ -d "$DATADIR/mysql" ] && return 0
  rm -rf "$DATADIR"
  mkdir -p "$STATE/tmp"
  # shellcheck disable=SC2046
  TMPDIR="$STATE/tmp" mariadb-install-db --no-defaults $(server_user_opt) --datadir="$DATADIR" \
    --auth-root-authentication-method=normal --skip-test-db >"$STATE/install.log" 2>&1 ||
    { cat "$STATE/install.log" >&2; die "mariadb-install-db failed in $DATADIR"; }
  rm -f "$ADMIN_CNF" "$VIEWER_CNF"  # a fresh data folder knows no passwords yet
}

run_server() {
  make_sockdir
  rm -f "$SOCKET" "$SOCKET.lock"
  # Detached, with no inherited output or lock, so callers (ctest, the run command) do not wait on it.
  # Temporary tables go in the state folder: servers side by side in one /tmp removed each other's.
  mkdir -p "$STATE/tmp"
  # shellcheck disable=SC2046
  TMPDIR="$STATE/tmp" setsid mariadbd --no-defaults $(server_user_opt) --datadir="$DATADIR" --socket="$SOCKET" \
    --skip-networking --pid-file="$PIDFILE" --log-error="$ERRLOG" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-buffer-pool-size=32M --innodb-flush-log-at-trx-commit=2 \
    </dev/null >>"$STATE/mariadbd.out" 2>&1 9>&- &
  local end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    server_alive && server_pid >/dev/null && return 0
    if ! kill -0 $! 2>/dev/null; then
      tail -n 20 "$ERRLOG" >&2 2>/dev/null || true
      die "mariadbd ended at start (log: $ERRLOG)"
    fi
    sleep 0.05
  done
  die "mariadbd did not answer within 60 s (log: $ERRLOG)"
}

stop_server() {
  local pid
  pid=$(server_pid) || { rm -f "$PIDFILE"; return 0; }
  if [ -f "$ADMIN_CNF" ]; then
    mariadb-admin --defaults-file="$ADMIN_CNF" shutdown >/dev/null 2>&1 || kill -TERM "$pid" 2>/dev/null || true
  else
    kill -TERM "$pid" 2>/dev/null || true
  fi
  local i
  for i in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && die "mariadbd (pid $pid) did not stop within 30 s"
  rm -f "$PIDFILE"
  rmdir "$SOCKDIR" 2>/dev/null || true
}

# ---- accounts and data -------------------------------------------------------------------------

# First start of a data folder: root has an empty password until we give it one.
secure_admin() {
  refresh_socket "$ADMIN_CNF"
  [ -f "$ADMIN_CNF" ] && return 0
  local pw
  pw=$(new_password)
  write_cnf "$ADMIN_CNF.new" root "$pw"
  # The other password-less root entries (host name, 127.0.0.1, ::1) go: no one needs them.
  printf '%s\n' \
    "ALTER USER 'root'@'localhost' IDENTIFIED BY '$pw';" \
    "DELETE FROM mysql.global_priv WHERE User='root' AND Host<>'localhost';" \
    "DELETE FROM mysql.global_priv WHERE User='';" \
    "FLUSH PRIVILEGES;" |
    mariadb --no-defaults --socket="$SOCKET" -uroot ||
    { rm -f "$ADMIN_CNF.new"; die "could not set the admin password (is $DATADIR from another set-up?)"; }
  mv -f "$ADMIN_CNF.new" "$ADMIN_CNF"
}

ensure_database_and_viewer() {
  refresh_socket "$VIEWER_CNF"
  [ -f "$VIEWER_CNF" ] || write_cnf "$VIEWER_CNF" "$VIEWER" "$(new_password)"
  local pw
  pw=$(option_value "$VIEWER_CNF" password)
  printf '%s\n' \
    "CREATE DATABASE IF NOT EXISTS $DB_NAME CHARACTER SET utf8mb4;" \
    "CREATE USER IF NOT EXISTS '$VIEWER'@'localhost' IDENTIFIED BY '$pw';" \
    "ALTER USER '$VIEWER'@'localhost' IDENTIFIED BY '$pw';" \
    "GRANT SELECT ON $DB_NAME.* TO '$VIEWER'@'localhost';" |
    admin_sql || die "could not create database $DB_NAME or account $VIEWER"
}

tables_present() {
  local n
  n=$(admin_sql -N -B -e "SELECT COUNT(*) FROM information_schema.tables
        WHERE table_schema='$DB_NAME' AND table_name IN ('176_BUS','176_BRANCH')") || return 1
  [ "$n" = 2 ]
}

load_file() {
  [ -f "$1" ] || die "no such file: $1"
  admin_sql "$DB_NAME" <"$1" || die "loading $1 into $DB_NAME failed"
}

# ---- commands ----------------------------------------------------------------------------------

with_lock() { exec 9>"$STATE/.lock"; flock 9; }

cmd_start() {
  local state=$top/state/db empty=0 a
  for a in "$@"; do
    case $a in
      --empty) empty=1 ;;
      -*) usage ;;
      *) state=$a ;;
    esac
  done
  set_paths "$state"
  chmod 0700 "$STATE"
  with_lock
  if ! is_running; then
    init_datadir
    run_server
  fi
  secure_admin
  ensure_database_and_viewer
  if [ "$empty" = 0 ] && ! tables_present; then
    if [ -f "$SAMPLE_SQL" ]; then
      load_file "$SAMPLE_SQL"
    else
      echo "db.sh: $SAMPLE_SQL not found; database $DB_NAME left empty" >&2
    fi
  fi
}

cmd_stop() {
  [ $# -le 1 ] || usage
  local state=${1:-$top/state/db}
  [ -d "$state" ] || return 0  # nothing was ever started there
  set_paths "$state"
  with_lock
  stop_server
}

cmd_status() {
  [ $# -le 1 ] || usage
  local state=${1:-$top/state/db}
  [ -d "$state" ] || exit 1
  set_paths "$state"
  is_running
}

cmd_load() {
  [ $# -eq 2 ] || usage
  set_paths "$1"
  is_running || die "no server running for $STATE (run: db.sh start $STATE)"
  [ -f "$ADMIN_CNF" ] || die "no $ADMIN_CNF"
  load_file "$2"
}

[ $# -ge 1 ] || usage
cmd=$1
shift
case $cmd in
  start) cmd_start "$@" ;;
  stop) cmd_stop "$@" ;;
  status) cmd_status "$@" ;;
  load) cmd_load "$@" ;;
  *) usage ;;
esac
