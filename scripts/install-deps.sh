#!/usr/bin/env bash
# Installs the Debian packages gridday needs to build, run and test; does nothing when all are there.
#
# A package manager busy with another run (a fresh machine often updates itself at boot) is waited
# for, up to GRIDDAY_APT_WAIT seconds (default 600), instead of failing at once.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri libsuitesparse-dev libmariadb-dev
  libimgui-dev libstb-dev mariadb-server mariadb-client
  libgraphviz-dev
  libgtest-dev libbenchmark-dev
  libx11-dev xvfb xauth xdotool x11-utils x11-apps imagemagick
  dpkg-dev lintian  # the package and its test: dpkg-shlibdeps for cpack, the package checker
  time  # /usr/bin/time: bench/app/report_scale.sh reads peak memory with it
  evilwm xfonts-base  # a small window manager for the tests of closing windows the way users do
  slurmctld slurmd slurm-client munge  # a private Slurm cluster for the year's job array and its test
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
wait_s=${GRIDDAY_APT_WAIT:-600}
# apt-get install waits for dpkg's locks itself with this option.
apt_get=("${sudo_cmd[@]}" apt-get -o "DPkg::Lock::Timeout=$wait_s")

# apt-get update does not wait for the package lists' lock (apt 2.6 ignores the timeout there):
# it is retried while another run holds that lock.
update_lists() {
  local out waited=0
  until out=$("${apt_get[@]}" update -qq 2>&1); do
    if ! grep -q "Could not get lock" <<<"$out" || [ "$waited" -ge "$wait_s" ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    [ "$waited" -eq 0 ] && echo "install-deps: the package manager is busy; waiting up to ${wait_s} s" >&2
    sleep 5
    waited=$((waited + 5))
  done
  [ -z "$out" ] || printf '%s\n' "$out" >&2
}

update_lists
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
