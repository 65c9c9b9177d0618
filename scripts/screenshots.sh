#!/usr/bin/env bash
# Renders screenshots of the running programs into screenshots/ (git-ignored), for people to look at.
# Usage: scripts/screenshots.sh [BUILD-DIR] [SHOT...]   (default: every shot in SHOTS)
# A shot is a function shot_NAME that starts a program with gui_start, brings it to the state to show,
# captures windows with gui_capture into "$OUT/NAME-....png" and stops it with gui_stop.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$top/build}
shift || true
OUT=$top/screenshots
mkdir -p "$OUT"

source "$top/scripts/xvfb.sh"
if [ -z "${DISPLAY:-}" ]; then
  xvfb_start || exit 1
  trap xvfb_stop EXIT
fi
# The harness replaces EXIT traps: run each shot in a subshell so every program is stopped.
HARNESS=$top/tests/gui/gui_harness.sh

# The control-panel demo: its three panels as they start, then with Interval Mode on and a list open.
shot_glui_demo() {
  local demo=$BUILD/tests/glui/glui_demo
  [ -x "$demo" ] || { echo "no $demo: build the target glui_demo first" >&2; return 1; }
  gui_start "$demo"
  gui_wait_output '^ready'
  local m d s
  m=$(gui_window "glui demo - main")
  d=$(gui_window "glui demo - detail")
  s=$(gui_window "glui demo - sim")
  sleep 0.2
  gui_capture "$m" "$OUT/glui_demo-main.png"
  gui_capture "$d" "$OUT/glui_demo-detail.png"
  gui_capture "$s" "$OUT/glui_demo-sim.png"
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_click $(gui_center "$m" "main/Voltage Level:#box")
  sleep 0.3
  gui_capture "$m" "$OUT/glui_demo-main-interval-list-open.png"
  gui_stop
}

SHOTS=(glui_demo)
[ $# -gt 0 ] && SHOTS=("$@")
status=0
for shot in "${SHOTS[@]}"; do
  if (source "$HARNESS" && "shot_$shot"); then
    echo "shot $shot: ok"
  else
    echo "shot $shot: FAILED" >&2
    status=1
  fi
done
ls "$OUT"
exit $status
