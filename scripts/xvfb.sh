#!/usr/bin/env bash
# Sourced: xvfb_start starts a private Xvfb and exports DISPLAY; xvfb_stop ends it. The only way
# gridday's scripts and tests start an X server (scripts/with-xvfb.sh runs a command under one).
# The server picks a free display itself (-displayfd) and says which once it takes connections:
# no race with servers starting at the same time, and no waiting for a fixed time.
xvfb_start() {
  local fdfile end
  fdfile=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  # As long as a loaded machine may need; a server that died is noticed at once.
  end=$((SECONDS + 60))
  until grep -q '^[0-9][0-9]*$' "$fdfile"; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$end" ]; then
      echo "Xvfb did not start" >&2
      rm -f "$fdfile"
      xvfb_stop
      return 1
    fi
    sleep 0.02
  done
  export DISPLAY=":$(tr -d '\n' <"$fdfile")"
  rm -f "$fdfile"
}

xvfb_stop() {
  # Never fails: callers run under set -e, often from an exit trap with more to clean up.
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}
