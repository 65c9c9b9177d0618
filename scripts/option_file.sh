#!/usr/bin/env bash
# Sourced: option_value FILE KEY prints the value of KEY in the [client] group of a MySQL option
# file (STATE/viewer.cnf and STATE/admin.cnf of scripts/db.sh, or a ~/.my.cnf), as the client
# library reads it: the first such line, spaces around "=" allowed, one pair of quotes taken off.
# Nothing when the group or the key is missing. The only reader of option files in the scripts.
option_value() {
  awk -v key="$2" '
    /^[ \t]*\[/ { group = $0; gsub(/[][ \t\r]/, "", group); next }
    group == "client" {
      line = $0
      sub(/^[ \t]+/, "", line)
      eq = index(line, "=")
      if (eq == 0) next
      name = substr(line, 1, eq - 1)
      sub(/[ \t]+$/, "", name)
      if (name != key) next
      value = substr(line, eq + 1)
      sub(/^[ \t]+/, "", value)
      sub(/[ \t\r]+$/, "", value)
      if (value ~ /^".*"$/ || value ~ /^\047.*\047$/) value = substr(value, 2, length(value) - 2)
      print value
      exit
    }' "$1"
}
