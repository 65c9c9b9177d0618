#!/usr/bin/env bash
# What the READMEs say about the tree agrees with it: the test command's parallelism in
# tests/README.md is the one scripts/test.sh uses, and README.md's layer chain and source tree name
# every library folder the root CMakeLists.txt builds, and every global of model/state.h has its
# comment. Usage: docs_test.sh SOURCE-DIR
set -u
src=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

jobs=$(sed -nE 's/^[^#]*ctest .*-j *"?(\$\(nproc\)|[0-9]+)"?.*/\1/p' "$src/scripts/test.sh")
said=$(sed -nE 's/.*runs `ctest -j *(\$\(nproc\)|[0-9]+)`.*/\1/p' "$src/tests/README.md")
[ -n "$jobs" ] && [ "$jobs" = "$said" ] || fail "scripts/test.sh runs ctest -j$jobs, tests/README.md says -j$said"

layers=$(grep -A4 '^- Layers, bottom up' "$src/README.md" | tr '\n' ' ')
tree=$(awk '/^Source tree, bottom layer first/,/^$/' "$src/README.md" | tr '\n' ' ')
for dir in $(sed -n 's/^add_subdirectory(\([a-z]*\))$/\1/p' "$src/CMakeLists.txt"); do
  case $dir in tests | bench | packaging | sanitize) continue ;; esac
  [[ $layers == *"\`$dir/\`"* ]] || fail "README.md's layer chain leaves out $dir/"
  [[ $tree == *"\`$dir/\`"* ]] || fail "README.md's source tree leaves out $dir/"
done
# Every global of model/state.h says what it is: a comment on its line, or just above it.
bare=$(awk '/^extern / && !/\/\// && prev !~ /^\/\// {print FILENAME ":" FNR ": " $0} {prev = $0}' "$src/model/state.h")
[ -z "$bare" ] || fail "globals without a comment:
$bare"

[ "$failures" -eq 0 ] && echo "docs: ok"
exit $((failures > 0))
