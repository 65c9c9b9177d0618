#!/usr/bin/env bash
# X servers start one way, scripts/xvfb.sh (the server picks its display, -displayfd): no other
# script or test runs Xvfb itself; servers started at the same moment each get a display of their
# own that answers; xvfb_stop leaves none behind; with-xvfb.sh hands on its command's status.
# Usage: xvfb_test.sh SOURCE-DIR
set -u
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

others=$(cd "$src" && grep -rlE '^[^#]*\bXvfb +[-:]' --include='*.sh' --include='*.cpp' --include='*.h' \
  --include='*.py' --include='CMakeLists.txt' . | grep -v '^\./build' | grep -vx './scripts/xvfb.sh')
[ -z "$others" ] || fail "Xvfb started outside scripts/xvfb.sh: $others"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Four at once; each holds its server until all four have one, so none can reuse another's number.
for i in 1 2 3 4; do
  (
    source "$src/scripts/xvfb.sh"
    xvfb_start || { echo failed >"$tmp/display.$i"; exit 1; }
    xdpyinfo >/dev/null 2>&1 || { echo "silent $DISPLAY" >"$tmp/display.$i"; xvfb_stop; exit 1; }
    echo "$DISPLAY $XVFB_PID" >"$tmp/display.$i"
    end=$((SECONDS + 120))
    until [ "$(ls "$tmp" | grep -c '^display\.')" -eq 4 ] || [ "$SECONDS" -ge "$end" ]; do sleep 0.05; done
    xvfb_stop
  ) &
done
wait
displays=$(cat "$tmp"/display.* | cut -d' ' -f1)
echo "$displays"
[ "$(echo "$displays" | grep -c '^:[0-9][0-9]*$')" -eq 4 ] || fail "not four working displays: $displays"
[ "$(echo "$displays" | sort -u | wc -l)" -eq 4 ] || fail "displays shared: $displays"
for pid in $(cut -d' ' -f2 "$tmp"/display.*); do
  ! kill -0 "$pid" 2>/dev/null || fail "server $pid still runs after xvfb_stop"
done

"$src/scripts/with-xvfb.sh" bash -c 'xdpyinfo >/dev/null && exit 7'
status=$?
[ "$status" -eq 7 ] || fail "with-xvfb.sh gave status $status for a command that ended with 7"
echo "xvfb: ok"
