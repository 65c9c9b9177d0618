#!/usr/bin/env bash
# Measures how gridday's memory follows the number of branch picks: opens the detail window on an
# overloaded branch of the network, Shift+clicks the branch N times with real input, and reads the
# program's resident memory from /proc before and after.
#
#   bench/app/pick_memory.sh [same|close] [N] [STATE]
#     same:  N picks of the same branch, its "Branch Load Evolution" window left open
#     close: N times a pick of the branch, then that window's "Close"
#     STATE: a scripts/db.sh state (default state/db, seeded with the sample network)
#
# Prints "pick memory (MODE): rss A MB before, B MB after N picks (+D MB, E MB per pick), W
# evolution windows". Nothing is left running.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:-same}
picks=${2:-25}
state=${3:-$top/state/db}
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}
case "$mode" in same | close) ;; *) echo "mode must be same or close" >&2; exit 2 ;; esac
[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 1; }
"$top/scripts/db.sh" start "$state" >/dev/null || exit 1

source "$top/scripts/xvfb.sh"
if [ -z "${DISPLAY:-}" ]; then
  xvfb_start || exit 1
fi
source "$top/tests/gui/gui_harness.sh"  # stops the program (and its X server) on exit
trap 'gui_cleanup; xvfb_stop' EXIT
source "$top/scripts/viewer_env.sh"
export_viewer_env "$state" || exit 1
export GRIDDAY_PRINT_RECTS=1

# red_point FILE X Y W H SKIP: the (SKIP+1)-th pure-red pixel of a rectangle, as "x y".
red_point() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),:]' -v ox="$2" -v oy="$3" -v skip="$6" \
      'NR > 1 && $4 > 200 && $5 < 60 && $6 < 60 { if (n++ == skip) { print ox + $1, oy + $2; exit } }'
}
shift_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.05
  xdotool keydown shift mousedown 1
  sleep 0.05
  xdotool mouseup 1 keyup shift
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$GUI_PID/status"; }
evolution_windows() { xdotool search --name '^Branch Load Evolution$' 2>/dev/null | wc -l; }

gui_start "$program"
gui_wait_output '^rects done' 30
main=$(gui_window "176 Zar Ized Ozoz Odarura - MAIN WINDOW")
read -r mx my mw mh < <(gui_geometry "$main")
gui_move $((mx + 600)) $((my + 500))
sleep 0.3
gui_capture "$main" "$GUI_TMP/main.png"
# An overloaded branch (red in the overview at sub-window 268, 2, 620 x 436) in the detail window.
p=$(red_point "$GUI_TMP/main.png" 268 2 620 436 40)
[ -n "$p" ] || gui_fail "no overloaded branch in the overview"
gui_click $((mx + ${p% *})) $((my + ${p#* }))
detail=$(gui_window "176 Zar Ized Ozoz Odarura - DETAIL WINDOW")
read -r dx dy dw dh < <(gui_geometry "$detail")
gui_move $((dx + 20)) $((dy + 20))
sleep 0.5
gui_capture "$detail" "$GUI_TMP/detail.png"

# A red line pixel whose Shift+click picks one branch.
target=""
for k in 0 25 50 75 100 150 200 300 400; do
  p=$(red_point "$GUI_TMP/detail.png" 0 0 891 380 "$k")
  [ -n "$p" ] || break
  lines=$(gui_lines)
  shift_click $((dx + ${p% *})) $((dy + ${p#* }))
  if gui_wait_output '^   Hit Branch' 3 "$lines" 2>/dev/null; then
    target="$((dx + ${p% *})) $((dy + ${p#* }))"
    break
  fi
done
[ -n "$target" ] || gui_fail "no branch picked"
gui_wait_output '^rect evolution/Close ' 10 "$lines"
sleep 1
evolution=$(xdotool search --onlyvisible --name '^Branch Load Evolution$' | tail -n 1)
if [ "$mode" = close ]; then
  gui_click $(gui_center "$evolution" "evolution/Close")
  sleep 0.5
fi
before=$(rss_kb)

for ((n = 1; n <= picks; n++)); do
  lines=$(gui_lines)
  gui_raise "$detail"
  shift_click $target
  gui_wait_output '^   Hit Branch' 10 "$lines" || gui_fail "pick $n hit no branch"
  # The window is shown (built or raised) before its Close is used.
  for _ in $(seq 1 100); do
    evolution=$(xdotool search --onlyvisible --name '^Branch Load Evolution$' | tail -n 1)
    [ -n "$evolution" ] && break
    sleep 0.05
  done
  [ -n "$evolution" ] || gui_fail "pick $n showed no evolution window"
  sleep 0.3
  if [ "$mode" = close ]; then
    gui_click $(gui_center "$evolution" "evolution/Close")
    sleep 0.3
  fi
done
sleep 1
after=$(rss_kb)
awk -v a="$before" -v b="$after" -v n="$picks" -v m="$mode" -v w="$(evolution_windows)" 'BEGIN {
  printf "pick memory (%s): rss %.1f MB before, %.1f MB after %d picks (%+.1f MB, %.2f MB per pick), %d evolution windows\n",
         m, a / 1024, b / 1024, n, (b - a) / 1024, (b - a) / 1024 / n, w }'
