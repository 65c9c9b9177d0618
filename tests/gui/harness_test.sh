#!/usr/bin/env bash
# The end-to-end helpers themselves: exit statuses reach the test however it asks for them, waits
# outlast a slow program, and a wait that cannot succeed still ends.
set -u
source "$(dirname "$0")/gui_harness.sh"

# A program that ends with the status it reads on stdin.
exit_with_line() { gui_start bash -c 'read -r code; echo "read $code"; exit "$code"'; }

# The status asked for inside $( ), as most tests do: that shell is not the program's parent.
exit_with_line
gui_send 7
status=$(gui_wait_exit 5)
[ "$status" = 7 ] || gui_fail "status read inside \$( ) is '$status', not 7"
gui_stop

# The same, asked in the test's own shell, and a status of 0.
exit_with_line
gui_send 0
gui_wait_output '^read 0$'
gui_wait_exit >"$GUI_TMP/status.txt"
[ "$(cat "$GUI_TMP/status.txt")" = 0 ] || gui_fail "status is '$(cat "$GUI_TMP/status.txt")', not 0"
gui_stop

# Ended by a signal: 128 + the signal's number.
gui_start sleep 1000
gui_running || gui_fail "a sleeping program does not count as running"
kill -TERM "$GUI_PID"
status=$(gui_wait_exit)
[ "$status" = 143 ] || gui_fail "status after SIGTERM is '$status', not 143"
gui_running && gui_fail "an ended program still counts as running"
gui_stop

# A program slower than the seconds the caller guessed: the wait lasts until the line comes.
gui_start bash -c 'sleep 3; echo late; sleep 1000'
gui_wait_output '^late$' 1
gui_stop

# A program that ends without the line: the wait fails at once, naming the status.
gui_start bash -c 'echo other; exit 3'
if (gui_wait_output '^never$' 2>"$GUI_TMP/fail.txt"); then gui_fail "waiting for a line that never came succeeded"; fi
grep -q 'program ended (status 3) while waiting for /\^never\$/' "$GUI_TMP/fail.txt" ||
  gui_fail "unclear failure: $(cat "$GUI_TMP/fail.txt")"
gui_stop

# A condition that never holds gives up after the floor (here shortened to 1 s).
start=$SECONDS
if GUI_WAIT_SECONDS=1 gui_wait_until false; then gui_fail "gui_wait_until false succeeded"; fi
[ $((SECONDS - start)) -le 10 ] || gui_fail "gui_wait_until took $((SECONDS - start)) s to give up"
gui_wait_until true || gui_fail "gui_wait_until true failed"

echo "harness: ok"
