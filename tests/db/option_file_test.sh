#!/usr/bin/env bash
# The one reader of MySQL option files in the scripts (scripts/option_file.sh), as db.sh and
# export_viewer_env use it: the [client] group only, the first value, spaces and quotes as the
# client library takes them. Usage: option_file_test.sh SOURCE-DIR
set -u
src=$1
source "$src/scripts/option_file.sh"
source "$src/scripts/viewer_env.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check NAME FILE-TEXT KEY EXPECTED
check() {
  printf '%b' "$2" >"$tmp/my.cnf"
  local got
  got=$(option_value "$tmp/my.cnf" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL $1: $3 read as '$got', expected '$4'" >&2
    failures=$((failures + 1))
  fi
}

check Plain '[client]\nsocket=/tmp/s.sock\nuser=u\n' socket /tmp/s.sock
check SpacesAroundEquals '[client]\n  user = gridday viewer \n' user 'gridday viewer'
check OtherGroupFirst '[mysqld]\nsocket=/server.sock\n[client]\nsocket=/client.sock\n' socket /client.sock
check OtherGroupAfter '[client]\nuser=me\n[mysql]\nuser=other\n' user me
check FirstOfTwo '[client]\nuser=first\nuser=second\n' user first
check DoubleQuotes '[client]\npassword="p w"\n' password 'p w'
check SingleQuotes "[client]\npassword='p w'\n" password 'p w'
check CrLf '[client]\r\nuser=me\r\n' user me
check Missing '[client]\nuser=me\n' password ''
check NoClientGroup '[mysqld]\nuser=me\n' user ''
check KeyIsAPrefix '[client]\nusername=x\nuser=me\n' user me

# The viewer's settings come through the same reader.
mkdir -p "$tmp/state"
printf '[mysqld]\nsocket=/server.sock\n[client]\nsocket = /client.sock\nuser = v\npassword = pw\n' \
  >"$tmp/state/viewer.cnf"
export_viewer_env "$tmp/state"
if [ "$GRIDDAY_DB_SOCKET|$GRIDDAY_DB_USER|$GRIDDAY_DB_PASSWORD" != "/client.sock|v|pw" ]; then
  echo "FAIL ViewerEnvironment: '$GRIDDAY_DB_SOCKET|$GRIDDAY_DB_USER|$GRIDDAY_DB_PASSWORD'" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "option files: ok"
exit $((failures > 0))
