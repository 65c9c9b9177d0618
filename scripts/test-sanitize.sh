#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer into
# build-san/ (or $GRIDDAY_SAN_BUILD_DIR) and runs the whole suite there (extra arguments go to
# ctest). Every process a test starts (the test itself, gridday, gridday-import, ...) writes its
# reports into build-san/sanitizer-reports/; any report fails the run, also one from a program
# whose test did not look at its exit status.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${GRIDDAY_SAN_BUILD_DIR:-$top/build-san}

"$top/scripts/install-deps.sh"
# A Debug build keeps the reports' stacks whole; benchmarks measure nothing under a sanitizer.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGRIDDAY_SANITIZE=ON -DGRIDDAY_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Leak checks and the suppressions come with the programs themselves (sanitize/); these add
# where the reports go: one file per process, named after the program.
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:log_exe_name=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:log_exe_name=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@") || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  for f in "${found[@]}"; do
    echo "==== sanitizer report: ${f#"$reports"/}"
    cat "$f"
  done
  echo "test-sanitize: ${#found[@]} sanitizer report(s) in $reports" >&2
  status=1
fi
exit "$status"
