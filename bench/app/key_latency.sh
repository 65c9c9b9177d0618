#!/usr/bin/env bash
# How soon the viewer answers, as it measures itself (GRIDDAY_LATENCY_LOG): the viewer on a large
# network, after its background N-1 screening, driven with real input, each action sent once the
# log has the line of the one before:
#   key:Right  an hour step (arrow key over the demand chart) in interval mode
#   key:n      the N-1 view on or off (over the overview)
#   click      opening the detail window (a click in the overview; the first one builds it, Escape
#              hides it again between two)
#   wheel      a wheel notch in the detail window (in and out in turn)
#   pick       a Shift+click on a branch line of the detail window (normal mode)
#   row        a row of the "Worst branches" window (key w)
#
#   bench/app/key_latency.sh CASE_FILE [PRESSES]   # e.g. the 13,659-bus case of first_frame.sh
# Prints one line per action: count, median, slowest, in ms from the event's arrival to the end
# of the last frame that shows its effect (glFinish included), and the load average. The log is
# kept where GRIDDAY_LATENCY_KEEP names a file, the viewer's output where GRIDDAY_OUT_KEEP does.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
case_file=${1:?usage: key_latency.sh CASE_FILE [PRESSES]}
presses=${2:-6}
state=$top/state/key-latency
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}
importer=${GRIDDAY_IMPORTER:-$top/build/import/gridday-import}
source "$top/bench/app/viewer_on_case.sh"
log=$(mktemp)
viewer_files+=("$log")
export GRIDDAY_LATENCY_LOG=$log
viewer_on_case "$case_file" "$state"
viewer_wait_n1

# Sends input (xdotool arguments after the action) and waits for the log's next line of ACTION.
count() { grep -c "^$1 " "$log" || true; }
act() {
  local action=$1 before end
  shift
  before=$(count "$action")
  xdotool "$@"
  end=$((SECONDS + 30))
  until [ "$(count "$action")" -gt "$before" ]; do
    [ "$SECONDS" -lt "$end" ] || { echo "no $action answer to: $*" >&2; return 1; }
    sleep 0.02
  done
}
click() { act "$1" mousemove "$2" "$3" mousedown 1 sleep 0.05 mouseup 1; }
window() { xdotool search --name "$1" | head -1; }
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}'; }
rect() { grep "^rect $1 " "$out" | tail -1 | sed "s|^rect $1 ||"; }
# Clicks a panel control by its rect line, in window WIN.
click_control() {
  local x y w h wx wy
  read -r x y w h < <(rect "$2")
  read -r wx wy < <(origin "$1")
  xdotool mousemove $((wx + x + w / 2)) $((wy + y + h / 2)) mousedown 1 sleep 0.05 mouseup 1
}

main=$(window ".* - MAIN WINDOW")
read -r mx my < <(origin "$main")
click_control "$main" "main/Interval Mode"
sleep 0.5

# Hour steps over the demand chart.
xdotool mousemove $((mx + 100)) $((my + 100))
for ((k = 0; k < presses; k++)); do act key:Right key Right; done
# The N-1 view over the overview, on and off.
xdotool mousemove $((mx + 600)) $((my + 200))
for ((k = 0; k < presses; k++)); do act key:n key n; done
# Opening the detail window on the middle of the overview.
for ((k = 0; k < presses; k++)); do
  click click $((mx + 560)) $((my + 220))
  detail=$(window ".* - DETAIL WINDOW")
  read -r dx dy < <(origin "$detail")
  xdotool mousemove $((dx + 400)) $((dy + 200)) key Escape
  until xwininfo -id "$detail" | grep -q IsUnMapped; do sleep 0.05; done
done
click click $((mx + 560)) $((my + 220))
detail=$(window ".* - DETAIL WINDOW")
read -r dx dy < <(origin "$detail")
# Wheel notches about the middle of the view, in and out in turn.
for ((k = 0; k < presses; k++)); do act wheel mousemove $((dx + 445)) $((dy + 200)) click $((4 + k % 2)); done

# Picks (normal mode) on pixels of branch lines near the middle of the view (blue, red, or the
# faint blue of a dense view).
click_control "$main" "main/Interval Mode"
sleep 0.5
shot=$(mktemp --suffix=.png)
viewer_files+=("$shot")
import -window "$detail" "$shot"
mapfile -t points < <(convert "$shot" -crop 300x200+295+100 +repage txt:- |
  awk -F'[,: ]+' '/#0000FF|#FF0000|#9999FF/ {print $1 + 295, $2 + 100}' | awk 'NR % 97 == 1' | head -"$presses")
for p in "${points[@]}"; do
  read -r px py <<<"$p"
  act pick mousemove $((dx + px)) $((dy + py)) keydown shift mousedown 1 sleep 0.05 mouseup 1 keyup shift
done

# Rows of the worst branches (a viewer without the window skips them).
xdotool mousemove $((mx + 600)) $((my + 200)) key w
end=$((SECONDS + 10))
until list=$(window "^Worst branches$") && [ -n "$list" ] || [ "$SECONDS" -ge "$end" ]; do sleep 0.1; done
if [ -n "$list" ]; then
  until rect "worst/table#rows" >/dev/null && [ -n "$(rect "worst/table#rows")" ]; do sleep 0.1; done
  read -r lx ly < <(origin "$list")
  read -r _ ty _ _ < <(rect "worst/table#rows")
  for ((k = 0; k < presses; k++)); do click row $((lx + 60)) $((ly + ty + 9 + 18 * k)); done
fi

[ -z "${GRIDDAY_OUT_KEEP:-}" ] || cp "$out" "$GRIDDAY_OUT_KEEP"
load=$(cut -d' ' -f1-3 /proc/loadavg)
[ -z "${GRIDDAY_LATENCY_KEEP:-}" ] || cp "$log" "$GRIDDAY_LATENCY_KEEP"
printf '%-10s %5s %9s %9s\n' action count median slowest
for a in key:Right key:n click wheel pick row; do
  { grep "^$a " "$log" || true; } | cut -d' ' -f2 | sort -n | awk -v a="$a" '
    { v[NR] = $1 }
    END { if (NR) printf "%-10s %5d %6.0f ms %6.0f ms\n", a, NR, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR] }'
done
echo "load average $load"
