#!/usr/bin/env bash
# A private single-node Slurm cluster (Debian's slurmctld, slurmd and munge), for trying and testing
# the year's job array on one machine: no system service, its own configuration, ports and state.
#
#   scripts/slurm.sh start  [STATE]   # STATE defaults to <checkout>/state/slurm
#   scripts/slurm.sh stop   [STATE]
#   scripts/slurm.sh status [STATE]   # exit 0 when the node is up
#   source STATE/env.sh              # SLURM_CONF for sbatch, squeue, scontrol, ...
#
# GRIDDAY_SLURM_PORT (default 26817) is the controller's port, the node's the next one: two
# clusters with different ports can run side by side. Run as root, the daemons run as root; run as
# another user, as that user (jobs then run as that user too).
#
# Sections: paths, configuration, daemons, commands.
set -euo pipefail
umask 077
top=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "slurm.sh: $*" >&2; exit 1; }
usage() { die "usage: slurm.sh start [STATE] | stop [STATE] | status [STATE]"; }

# ---- paths -------------------------------------------------------------------------------------

# set_paths STATE: every file of the cluster, from the state folder's absolute path. The munge
# socket goes under /tmp: a socket path may not be longer than 107 characters.
set_paths() {
  mkdir -p "$1"
  STATE=$(cd "$1" && pwd)
  CONF=$STATE/slurm.conf
  KEY=$STATE/munge.key
  local tag
  tag=$(printf '%s' "$STATE" | sha1sum | cut -c1-12)
  SOCKDIR=/tmp/gridday-slurm-$(id -u)-$tag
  MUNGE_SOCKET=$SOCKDIR/munge.sock
  PORT=${GRIDDAY_SLURM_PORT:-26817}
  [[ $PORT =~ ^[0-9]+$ && $PORT -ge 1024 && $PORT -le 65000 ]] || die "GRIDDAY_SLURM_PORT must be a port 1024..65000"
  NODE=$(hostname -s)
}

# ---- configuration -------------------------------------------------------------------------------

write_config() {
  mkdir -p "$STATE/ctld" "$STATE/spool" "$STATE/log"
  mkdir -p -m 0700 "$SOCKDIR"
  [ "$(stat -c %u "$SOCKDIR")" = "$(id -u)" ] || die "$SOCKDIR belongs to another user; remove it"
  if [ ! -s "$KEY" ]; then
    head -c 1024 /dev/urandom >"$KEY.new"
    chmod 0400 "$KEY.new"
    mv -f "$KEY.new" "$KEY"
  fi
  local user
  user=$(id -un)
  cat >"$CONF.new" <<EOF
# Written by scripts/slurm.sh: a private single-node cluster.
ClusterName=gridday
SlurmctldHost=$NODE
SlurmUser=$user
SlurmdUser=$user
SlurmctldPort=$PORT
SlurmdPort=$((PORT + 1))
AuthType=auth/munge
AuthInfo=socket=$MUNGE_SOCKET
CredType=cred/munge
StateSaveLocation=$STATE/ctld
SlurmdSpoolDir=$STATE/spool
SlurmctldPidFile=$STATE/slurmctld.pid
SlurmdPidFile=$STATE/slurmd.pid
SlurmctldLogFile=$STATE/log/slurmctld.log
SlurmdLogFile=$STATE/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
ReturnToService=2
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
MpiDefault=none
MailProg=/bin/true
NodeName=$NODE CPUs=$(nproc) State=UNKNOWN
PartitionName=main Nodes=$NODE Default=YES MaxTime=INFINITE State=UP
EOF
  chmod 0644 "$CONF.new"
  mv -f "$CONF.new" "$CONF"
  printf 'export SLURM_CONF=%q\n' "$CONF" >"$STATE/env.sh"
  chmod 0644 "$STATE/env.sh"
}

# ---- daemons -------------------------------------------------------------------------------------

pid_of() {
  local f=$STATE/$1.pid pid
  [ -f "$f" ] || return 1
  pid=$(cat "$f" 2>/dev/null) || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  echo "$pid"
}

node_up() {
  local state
  state=$(SLURM_CONF=$CONF timeout 5 sinfo -h -n "$NODE" -o %t 2>/dev/null) || return 1
  [[ $state == idle* || $state == mix* || $state == alloc* ]]
}

# start_daemon NAME COMMAND...: detached, output to its log, no inherited descriptor (so that the
# caller, ctest say, does not wait on it), its pid in STATE/NAME.pid.
start_daemon() {
  local name=$1
  shift
  pid_of "$name" >/dev/null && return 0
  setsid "$@" </dev/null >>"$STATE/log/$name.out" 2>&1 9>&- &
  echo $! >"$STATE/$name.pid"
}

wait_for() {
  local what=$1 seconds=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || die "$what within $seconds s (logs: $STATE/log)"
    sleep 0.2
  done
}

munge_up() { [ -S "$MUNGE_SOCKET" ] && munge --socket="$MUNGE_SOCKET" -n </dev/null >/dev/null 2>&1; }

start_cluster() {
  for p in munged slurmctld slurmd sinfo; do
    command -v "$p" >/dev/null || [ -x "/usr/sbin/$p" ] || die "$p is missing: scripts/install-deps.sh installs it"
  done
  write_config
  start_daemon munged /usr/sbin/munged --foreground --key-file="$KEY" --socket="$MUNGE_SOCKET" \
    --pid-file="$STATE/munged-own.pid" --log-file="$STATE/log/munged.log" --seed-file="$STATE/munged.seed" --force
  wait_for "munged did not answer" 30 munge_up
  start_daemon slurmctld /usr/sbin/slurmctld -D -i -f "$CONF"
  start_daemon slurmd /usr/sbin/slurmd -D -f "$CONF"
  wait_for "the node did not come up" 60 node_up
  SLURM_CONF=$CONF scontrol update NodeName="$NODE" State=RESUME >/dev/null 2>&1 || true
}

stop_cluster() {
  local name pid i
  for name in slurmd slurmctld munged; do
    pid=$(pid_of "$name") || { rm -f "$STATE/$name.pid"; continue; }
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 1 300); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    rm -f "$STATE/$name.pid"
  done
  rm -rf "$SOCKDIR"
}

# ---- commands ----------------------------------------------------------------------------------

[ $# -ge 1 ] && [ $# -le 2 ] || usage
command=$1
set_paths "${2:-$top/state/slurm}"
exec 9>"$STATE/.lock"
flock 9
case "$command" in
  start) start_cluster; echo "slurm.sh: node $NODE up (SLURM_CONF=$CONF)" ;;
  stop) stop_cluster ;;
  status) pid_of slurmctld >/dev/null && pid_of slurmd >/dev/null && node_up || exit 1 ;;
  *) usage ;;
esac
