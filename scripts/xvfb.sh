#!/usr/bin/env bash
# Sourced: xvfb_start starts a private Xvfb on a free display and exports DISPLAY; xvfb_stop ends it.
xvfb_start() {
  local n=${GRIDDAY_XVFB_DISPLAY:-91} tries
  for tries in 1 2 3 4 5; do
    while [ -e "/tmp/.X${n}-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    local end=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$end" ]; do
      xdpyinfo >/dev/null 2>&1 && return 0
      # Died at once (display taken by a server without a lock file): try the next number.
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    n=$((n + 1))
  done
  XVFB_PID=
  echo "Xvfb did not start (last tried :$((n - 1)))" >&2
  return 1
}

xvfb_stop() {
  # Never fails: callers run under set -e, often from an exit trap with more to clean up.
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}
