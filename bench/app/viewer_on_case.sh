# Sourced by the viewer benchmarks: starts gridday on an imported case file, under a private X
# server, with a database state of its own, and waits for its first frame.
#
#   viewer_on_case CASE_FILE STATE   sets pid (the viewer), out (its output file), start and shown
#                                    (date +%s.%N before the start and once the panels were laid out)
#   viewer_wait_n1                   waits for the background N-1 screening, when there is one
# The caller sets top, program and importer; everything is stopped and removed on exit.
viewer_files=()
pid=
viewer_state=
viewer_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$viewer_state" ]; then "$top/scripts/db.sh" stop "$viewer_state" >/dev/null 2>&1 || true; fi
  xvfb_stop 2>/dev/null || true
  rm -rf "${viewer_files[@]}"
}
trap viewer_cleanup EXIT

viewer_on_case() {
  [ -x "$program" ] && [ -x "$importer" ] || { echo "build gridday and gridday-import first" >&2; exit 1; }
  local sql
  sql=$(mktemp)
  out=$(mktemp)
  viewer_files+=("$sql" "$out")
  "$importer" -q "$1" >"$sql"
  viewer_state=$2  # its database server stops with the viewer
  "$top/scripts/db.sh" start "$2" >/dev/null
  "$top/scripts/db.sh" load "$2" "$sql" >/dev/null
  source "$top/scripts/xvfb.sh"
  xvfb_start
  source "$top/scripts/viewer_env.sh"
  export_viewer_env "$2"
  start=$(date +%s.%N)
  GRIDDAY_PROFILE=stored GRIDDAY_PRINT_RECTS=1 "$program" >"$out" 2>&1 &
  pid=$!
  until grep -q '^rects done' "$out"; do
    kill -0 "$pid" 2>/dev/null || { echo "gridday ended:" >&2; tail -5 "$out" >&2; exit 1; }
    sleep 0.05
  done
  shown=$(date +%s.%N)
}

viewer_wait_n1() {
  grep -q '^N-1 SCREENING' "$out" || return 0
  until grep -q '^N-1 SCREENED IN' "$out"; do
    kill -0 "$pid" 2>/dev/null || { echo "gridday ended:" >&2; tail -5 "$out" >&2; exit 1; }
    sleep 0.1
  done
}
