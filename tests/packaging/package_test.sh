#!/usr/bin/env bash
# The Debian package as cpack makes it from this build: the three programs and nothing else that
# was built (no test, no benchmark), their manual pages (every option of --help documented), the
# README, copyright and changelog Debian expects, a maintainer with a real mail host, and no error
# from lintian. Packaging builds the programs only. Usage: package_test.sh SOURCE-DIR BUILD-DIR
set -u
src=$1
build=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Installing and packaging must not build "all" (every test and benchmark) first.
if [ -f "$build/Makefile" ] && grep -q '^preinstall: all' "$build/Makefile"; then
  fail "packaging builds every target first (preinstall depends on all)"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack failed"; exit 1; }
deb=$(ls "$out"/gridday_*.deb)
[ -f "$deb" ] || { fail "no package in $out"; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort)
expected=$(printf '%s\n' usr/bin/gridday usr/bin/gridday-report usr/bin/gridday-import \
  usr/share/applications/gridday.desktop usr/share/icons/hicolor/scalable/apps/gridday.svg \
  usr/share/man/man1/gridday.1.gz usr/share/man/man1/gridday-report.1.gz usr/share/man/man1/gridday-import.1.gz \
  usr/share/doc/gridday/copyright usr/share/doc/gridday/changelog.gz usr/share/doc/gridday/README.md | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
instead of
$expected"

maintainer=$(dpkg-deb -f "$deb" Maintainer)
case $maintainer in
  *@localhost* | *@*.localdomain* | "") fail "maintainer '$maintainer' has no real mail host" ;;
esac
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$out/root"
top_entry=$(gzip -dc "$out/root/usr/share/doc/gridday/changelog.gz" | head -n 1)
[[ $top_entry == "gridday ($version) "* ]] || fail "the changelog's last entry '$top_entry' is not version $version"

# Every option a program lists in --help appears in its manual page.
for program in gridday gridday-report gridday-import; do
  page=$(gzip -dc "$out/root/usr/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')
  for option in $("$out/root/usr/bin/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$page" || fail "$program.1 does not mention $option"
  done
  man --warnings -l -Tutf8 <(gzip -dc "$out/root/usr/share/man/man1/$program.1.gz") 2>"$out/man.err" >/dev/null
  [ ! -s "$out/man.err" ] || fail "$program.1: $(cat "$out/man.err")"
done

lintian --allow-root "$deb" >"$out/lintian.txt" 2>&1
cat "$out/lintian.txt"
if grep -q '^E:' "$out/lintian.txt"; then fail "lintian reports errors"; fi

[ "$failures" -eq 0 ] && echo "package: ok"
exit $((failures > 0))
