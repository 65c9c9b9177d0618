#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb), so GUI tests that read the screen or send
# pointer and key events never meet another test's windows. Usage: with-xvfb.sh CMD [ARGS...]
set -u
fdfile=$(mktemp)
# -displayfd lets the server pick a free display itself: no race between tests starting together.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$fdfile"' EXIT
# Waits as long as a loaded machine may need; a server that died is noticed at once.
end=$((SECONDS + 60))
until [ -s "$fdfile" ] || [ "$SECONDS" -ge "$end" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.02
done
n=$(tr -d '\n' <"$fdfile")
[ -n "$n" ] || { echo "with-xvfb: Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$n"
"$@"
