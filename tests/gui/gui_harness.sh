#!/usr/bin/env bash
# End-to-end GUI test helpers: start a program under the X server in $DISPLAY, find its windows,
# click, drag and type with xdotool, capture windows to PNG and read pixels. Source this file.
#
# Index:
#   gui_fail, gui_check           report a failed check (the test ends with status 1)
#   gui_start, gui_stop, gui_send start a program (stdout captured, stdin a command pipe), end it
#   gui_wait_exit, gui_running    the program's exit status (from any shell, $( ) included)
#   gui_wait_output, gui_output   wait for / read the program's stdout lines
#   gui_wait_until                wait for any condition (a window gone, a picture changed)
#   gui_window, gui_geometry      find a top-level window by name; its absolute x y w h
#   gui_center                    screen point inside a control
#   gui_raise, gui_move, gui_click, gui_drag, gui_type, gui_key   real X input (run under scripts/with-xvfb.sh)
#   gui_capture, gui_steady, gui_pixel, gui_region_differs   window pictures and pixel checks
#   gui_rect                      a control's rectangle, as the program printed it ("rect" lines)
#   gui_load_ring, gui_start_viewer   the ring network in a test database; the viewer on it

GUI_TMP=${GUI_TMP:-$(mktemp -d /tmp/gui-test.XXXXXX)}
GUI_PID=
GUI_OUT=$GUI_TMP/stdout.txt
GUI_FIFO=$GUI_TMP/stdin.fifo
GUI_STATUS_FILE=$GUI_TMP/exit-status
GUI_HOLD_PID=
GUI_WATCH_PID=
# Every wait lasts at least this long before it gives up: a wait ends as soon as its event comes,
# so only a failing test pays for it, and a loaded machine (other builds, ctest -j) never fails one.
GUI_WAIT_SECONDS=${GUI_WAIT_SECONDS:-60}

# gui_limit [SECONDS]: the time a wait may take: the larger of SECONDS and GUI_WAIT_SECONDS.
gui_limit() {
  local want=${1:-0}
  [ "$want" -gt "$GUI_WAIT_SECONDS" ] 2>/dev/null && echo "$want" || echo "$GUI_WAIT_SECONDS"
}

gui_fail() {
  echo "FAIL: $*" >&2
  if [ -f "$GUI_OUT" ]; then
    echo "--- program output (last 40 lines) ---" >&2
    tail -n 40 "$GUI_OUT" >&2
  fi
  exit 1
}

# gui_check CONDITION-COMMAND... MESSAGE: fails with MESSAGE unless the command succeeds.
gui_check() {
  local msg=${!#}
  local n=$(($# - 1))
  "${@:1:$n}" || gui_fail "$msg"
}

# gui_start EXE [ARGS...]: starts the program; its stdout goes to $GUI_OUT, its stdin reads what
# gui_send writes. Fails at once without an X server.
gui_start() {
  [ -n "${DISPLAY:-}" ] || gui_fail "no DISPLAY: run the test through ctest or scripts/with-xvfb.sh (an X server of its own)"
  xdpyinfo >/dev/null 2>&1 || gui_fail "X server $DISPLAY does not answer"
  rm -f "$GUI_FIFO" "$GUI_STATUS_FILE" "$GUI_TMP/program.pid"
  mkfifo "$GUI_FIFO"
  # A writer that never writes keeps the pipe open, so the program never sees end of input.
  sleep 100000 >"$GUI_FIFO" &
  GUI_HOLD_PID=$!
  : >"$GUI_OUT"
  # A watcher is the program's parent: it alone can wait for it, and it writes the exit status to
  # a file that any shell can read (a function run inside $( ) is not the program's parent).
  (
    "$@" <"$GUI_FIFO" >"$GUI_OUT" 2>"$GUI_TMP/stderr.txt" &
    echo $! >"$GUI_TMP/program.pid"
    wait $!
    echo $? >"$GUI_STATUS_FILE.new"
    mv "$GUI_STATUS_FILE.new" "$GUI_STATUS_FILE"
  ) &
  GUI_WATCH_PID=$!
  until [ -s "$GUI_TMP/program.pid" ]; do sleep 0.01; done
  GUI_PID=$(cat "$GUI_TMP/program.pid")
}

# gui_send LINE: one command line to the program's stdin.
gui_send() { echo "$*" >"$GUI_FIFO"; }

gui_stop() {
  local i
  if [ -n "$GUI_PID" ] && gui_running; then
    kill "$GUI_PID" 2>/dev/null
    for ((i = 0; i < 200; i++)); do [ -e "$GUI_STATUS_FILE" ] && break; sleep 0.05; done
    gui_running && kill -KILL "$GUI_PID" 2>/dev/null
  fi
  if [ -n "$GUI_WATCH_PID" ]; then wait "$GUI_WATCH_PID" 2>/dev/null; fi
  if [ -n "$GUI_HOLD_PID" ]; then
    kill "$GUI_HOLD_PID" 2>/dev/null
    wait "$GUI_HOLD_PID" 2>/dev/null
  fi
  GUI_PID=
  GUI_WATCH_PID=
  GUI_HOLD_PID=
}

# gui_running: true while the program runs.
gui_running() { [ -n "$GUI_PID" ] && [ ! -e "$GUI_STATUS_FILE" ]; }

# gui_wait_exit [SECONDS]: waits for the program to end and prints its exit status (128 + N when
# signal N ended it), or "timeout". Works in the test's shell and inside $( ) alike.
gui_wait_exit() {
  local end=$((SECONDS + $(gui_limit "${1:-}")))
  while [ ! -e "$GUI_STATUS_FILE" ]; do
    [ "$SECONDS" -ge "$end" ] && { echo timeout; return 0; }
    sleep 0.05
  done
  cat "$GUI_STATUS_FILE"
}

# gui_wait_until [-t SECONDS] COMMAND [ARGS...]: runs the command until it succeeds; false when it
# never did in the time. Wait for what a check needs (a window gone, a picture changed), not a sleep.
gui_wait_until() {
  local limit=
  if [ "$1" = -t ]; then limit=$2; shift 2; fi
  local end=$((SECONDS + $(gui_limit "$limit")))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# gui_wait_output REGEX [SECONDS] [AFTER-LINE]: waits until a stdout line (after line AFTER-LINE)
# matches the extended regular expression; fails the test on timeout.
gui_wait_output() {
  local re=$1 limit after=${3:-0} end
  limit=$(gui_limit "${2:-}")
  end=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$end" ]; do
    tail -n +$((after + 1)) "$GUI_OUT" | grep -Eq -- "$re" && return 0
    if ! gui_running; then
      # The line may have come just before the end.
      tail -n +$((after + 1)) "$GUI_OUT" | grep -Eq -- "$re" && return 0
      gui_fail "program ended (status $(cat "$GUI_STATUS_FILE" 2>/dev/null)) while waiting for /$re/"
    fi
    sleep 0.05
  done
  gui_fail "no output line matching /$re/ within ${limit}s"
}

# gui_lines: number of stdout lines so far (mark a point, then look only after it).
gui_lines() { wc -l <"$GUI_OUT"; }

# gui_output [AFTER-LINE]: stdout lines after line AFTER-LINE.
gui_output() { tail -n +$((${1:-0} + 1)) "$GUI_OUT"; }

# gui_window NAME: id of the visible top-level window whose name is NAME exactly (waits for it).
gui_window() {
  local name=$1 id end
  end=$((SECONDS + $(gui_limit)))
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  gui_fail "no window named '$name' within $(gui_limit)s"
}

# gui_window_gone NAME: true when no visible window has that name (use with gui_wait_until).
gui_window_gone() { [ -z "$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null)" ]; }

# gui_geometry WINDOW-ID: prints "x y w h" (absolute position on the screen, inner size).
gui_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# gui_rect WINDOW/CONTROL[#PART]: prints "x y w h" from the program's "rect" lines (the last one).
gui_rect() {
  local r
  r=$(grep -F "rect $1 " "$GUI_OUT" | tail -n 1 | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')
  [ -n "$r" ] || gui_fail "the program printed no rectangle for '$1'"
  echo "$r"
}

# gui_center WINDOW-ID WINDOW/CONTROL[#PART] [DY]: screen point at the centre of a control
# (DY moves it down, negative up).
gui_center() {
  local gx gy gw gh rx ry rw rh
  read -r gx gy gw gh < <(gui_geometry "$1")
  read -r rx ry rw rh < <(gui_rect "$2")
  echo $((gx + rx + rw / 2)) $((gy + ry + rh / 2 + ${3:-0}))
}

# gui_raise WINDOW-ID: puts the window above others (tests that only render may open windows too).
gui_raise() { xdotool windowraise "$1"; sleep 0.05; }

gui_move() { xdotool mousemove "$1" "$2"; sleep 0.05; }

# gui_click X Y [BUTTON]: press, hold 50 ms, release: a per-frame toolkit sees both.
gui_click() {
  # One xdotool run: separate runs on a busy machine can hold the button long enough to repeat.
  xdotool mousemove "$1" "$2" sleep 0.05 mousedown "${3:-1}" sleep 0.05 mouseup "${3:-1}" sleep 0.1
}

# gui_drag X1 Y1 X2 Y2 [STEPS]: drags with the left button in STEPS moves.
gui_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-5} i
  xdotool mousemove "$x1" "$y1"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.05
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.03
  done
  sleep 0.05
  xdotool mouseup 1
  sleep 0.1
}

# gui_type TEXT / gui_key KEYSYM...: keys go to the window under the pointer (no window manager).
gui_type() { xdotool type --delay 30 "$1"; sleep 0.1; }
gui_key() { xdotool key --delay 30 "$@"; sleep 0.1; }

# gui_capture WINDOW-ID FILE.png: the window as it is on screen.
gui_capture() { import -window "$1" "$2" || gui_fail "could not capture window $1"; }

# gui_steady WINDOW-ID FILE.png: captures until two pictures in a row are the same (the window
# has drawn what it was last asked to); FILE.png keeps the picture.
gui_steady() {
  gui_capture "$1" "$2"
  gui_same_capture() {
    cp "$2" "$2.prev.png"
    gui_capture "$1" "$2"
    [ "$(compare -metric AE "$2" "$2.prev.png" null: 2>&1)" = 0 ]
  }
  gui_wait_until gui_same_capture "$1" "$2" || gui_fail "window $1 never stopped changing"
  rm -f "$2.prev.png"
}

# gui_pixel FILE.png X Y: prints "r g b" (0-255) of one pixel.
gui_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
    sed -E 's/.*srgba?\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# gui_region_differs A.png B.png X Y W H: true when the two pictures differ inside the rectangle.
gui_region_differs() {
  local d
  d=$(compare -metric AE <(convert "$1" -crop "$5x$6+$3+$4" +repage png:-) \
                         <(convert "$2" -crop "$5x$6+$3+$4" +repage png:-) null: 2>&1)
  [ "${d%% *}" != "0" ]
}

# gui_dark_pixels FILE.png X Y W H [LEVEL]: how many pixels in the rectangle are darker than
# LEVEL (0-255, default 100) in every channel: text and lines.
gui_dark_pixels() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -v lvl="${6:-100}" 'NR > 1 && match($0, /\(([0-9]+),([0-9]+),([0-9]+)/) {
      split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
      if (c[1] + 0 < lvl && c[2] + 0 < lvl && c[3] + 0 < lvl) n++
    } END { print n + 0 }'
}

# On exit: the program ends; the scratch folder goes too, unless the test failed (kept to look at).
gui_cleanup() {
  local status=$?
  gui_stop
  if [ "$status" = 0 ]; then rm -rf "$GUI_TMP"; else echo "test files kept in $GUI_TMP" >&2; fi
}
trap gui_cleanup EXIT

# gui_load_ring STATE: the ring network ($GRIDDAY_RING_SQL writes it) into the test database of STATE.
gui_load_ring() {
  "$GRIDDAY_RING_SQL" >"$GUI_TMP/ring.sql" || gui_fail "could not write the ring network"
  "$GRIDDAY_SOURCE_DIR/scripts/db.sh" load "$1" "$GUI_TMP/ring.sql" || gui_fail "could not load the ring network"
}

# gui_start_viewer STATE PROGRAM: PROGRAM on the test database of STATE, printing where its controls
# are; returns once its panels are laid out.
gui_start_viewer() {
  source "$GRIDDAY_SOURCE_DIR/scripts/viewer_env.sh"
  export_viewer_env "$1" || gui_fail "no viewer settings in $1"
  export GRIDDAY_PRINT_RECTS=1
  gui_start "$2"
  gui_wait_output '^rects done'
}

