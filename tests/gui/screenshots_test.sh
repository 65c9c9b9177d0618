#!/usr/bin/env bash
# scripts/screenshots.sh waits for windows and pictures, never for a fixed time: it has no sleep of
# its own, and its control-panel shot, run on a server it starts itself, gives drawn pictures,
# the one taken after two clicks showing them. Usage: screenshots_test.sh SOURCE-DIR BUILD-DIR
set -u
src=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

fixed=$(grep -nE '(^|[;&|]|then|do|else)[[:space:]]*sleep[[:space:]]' "$src/scripts/screenshots.sh")
[ -z "$fixed" ] || fail "fixed sleeps in scripts/screenshots.sh:
$fixed"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
env -u DISPLAY GRIDDAY_SCREENSHOTS_DIR="$out" "$src/scripts/screenshots.sh" "$build" glui_demo ||
  fail "the glui_demo shot failed"
for name in main detail sim main-interval-list-open; do
  f=$out/glui_demo-$name.png
  [ -s "$f" ] || fail "no $f"
  colours=$(convert "$f" -format %k info:)
  [ "$colours" -gt 2 ] || fail "$f has $colours colours: nothing drawn"
done
differ=$(compare -metric AE "$out/glui_demo-main.png" "$out/glui_demo-main-interval-list-open.png" null: 2>&1)
[ "$differ" != 0 ] || fail "the picture after the clicks is the one before"
[ ! -e "$out/before.png" ] || fail "before.png left behind"
echo "screenshots: ok"
