#!/usr/bin/env bash
# A classroom's shared folder on a real network mount, for the tests: a folder served
# over SSH on 127.0.0.1 only and mounted with sshfs, with every cache of the mount off
# so that several processes see each other's changes at once.
#
#   network-share.sh start <served-dir> <mount-point> <state-dir>
#   network-share.sh stop-server <state-dir>      the server goes, the mount stays
#   network-share.sh restart-server <state-dir>   the server back on the same port
#   network-share.sh stop <mount-point> <state-dir>
#
# Exit code 77, with one line saying why, when this machine cannot mount (no /dev/fuse,
# no sshfs, no SSH server, or the server or the mount refuse to start): callers skip.
set -uo pipefail

SSHD=/usr/sbin/sshd
CANNOT=77

cannot() {
  echo "network-share: cannot mount a share here: $*" >&2
  exit "$CANNOT"
}

fail() {
  echo "network-share: $*" >&2
  exit 1
}

usage() {
  grep '^#   network-share.sh' "$0" | sed 's/^# *//' >&2
  exit 2
}

# Unmounts with this machine's FUSE tool; "lazy" detaches a mount still in use.
fuse_unmount() {
  local mount=$1 lazy=${2:-}
  if command -v fusermount3 >/dev/null 2>&1; then
    fusermount3 -u ${lazy:+-z} "$mount"
  elif command -v fusermount >/dev/null 2>&1; then
    fusermount -u ${lazy:+-z} "$mount"
  else
    umount ${lazy:+-l} "$mount"
  fi
}

is_mounted() {
  local target
  target=$(cd "$1" 2>/dev/null && pwd -P) || return 1
  awk -v t="$target" '$5 == t { found = 1 } END { exit !found }' /proc/self/mountinfo
}

check_machine() {
  [ -e /dev/fuse ] || cannot "no /dev/fuse"
  [ -r /dev/fuse ] && [ -w /dev/fuse ] || cannot "/dev/fuse is not open to $(id -un)"
  command -v sshfs >/dev/null 2>&1 || cannot "sshfs is not installed"
  [ -x "$SSHD" ] || cannot "$SSHD is not installed"
  command -v ssh-keygen >/dev/null 2>&1 || cannot "ssh-keygen is not installed"
  command -v fusermount3 >/dev/null 2>&1 || command -v fusermount >/dev/null 2>&1 ||
    [ "$(id -u)" -eq 0 ] || cannot "no fusermount to unmount with"
}

# A port on 127.0.0.1 that nothing listens on.
free_port() {
  if command -v python3 >/dev/null 2>&1; then
    python3 -c 'import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
    return
  fi
  local port tries
  for tries in $(seq 1 200); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  return 1
}

write_config() {
  local state=$1 port=$2 served=$3
  cat >"$state/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $state/host_key
PidFile $state/sshd.pid
AuthorizedKeysFile $state/client_key.pub
AllowUsers $(id -un)
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
X11Forwarding no
AllowTcpForwarding no
PrintMotd no
PrintLastLog no
Subsystem sftp internal-sftp
EOF
  echo "$port" >"$state/port"
  echo "$served" >"$state/served"
}

# Whether the server answers on its port.
listening() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_server() {
  local state=$1 port
  port=$(cat "$state/port")
  "$SSHD" -f "$state/sshd_config" -E "$state/sshd.log" || return 1
  local i
  for i in $(seq 1 100); do
    listening "$port" && return 0
    sleep 0.05
  done
  return 1
}

# The processes a process started.
children() {
  if compgen -G "/proc/$1/task/*/children" >/dev/null; then
    cat /proc/"$1"/task/*/children 2>/dev/null
  else
    ps -o pid= --ppid "$1" 2>/dev/null
  fi
}

# The server and the sessions it forked, each by its process id.
stop_server() {
  local state=$1 pid
  [ -f "$state/sshd.pid" ] || return 0
  pid=$(cat "$state/sshd.pid")
  [ -n "$pid" ] || return 0
  local all=("$pid") queue=("$pid") next child
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    for child in $(children "$next"); do
      all+=("$child")
      queue+=("$child")
    done
  done
  kill "${all[@]}" 2>/dev/null
  local i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$state/sshd.pid"
}

cmd_start() {
  [ $# -eq 3 ] || usage
  local served=$1 mount=$2 state=$3
  check_machine
  mkdir -p "$served" "$mount" "$state" || fail "cannot make the folders"
  served=$(cd "$served" && pwd -P)
  state=$(cd "$state" && pwd -P)
  chmod 700 "$state"
  # A share this script left mounted (a run that was cut short) is taken down first.
  if is_mounted "$mount"; then
    [ -f "$state/sshd_config" ] || fail "$mount is already a mount point"
    cmd_stop "$mount" "$state" || fail "$mount is still mounted"
  fi

  rm -f "$state/host_key" "$state/host_key.pub" "$state/client_key" "$state/client_key.pub"
  ssh-keygen -q -t ed25519 -N '' -C tessera-share-host -f "$state/host_key" ||
    cannot "ssh-keygen failed"
  ssh-keygen -q -t ed25519 -N '' -C tessera-share-client -f "$state/client_key" ||
    cannot "ssh-keygen failed"

  local port
  port=$(free_port) || cannot "no free port on 127.0.0.1"
  write_config "$state" "$port" "$served"
  # A server started as root keeps its unprivileged half in this folder.
  [ "$(id -u)" -ne 0 ] || mkdir -p /run/sshd
  "$SSHD" -t -f "$state/sshd_config" 2>"$state/sshd.log" ||
    cannot "sshd refuses its configuration: $(head -n 1 "$state/sshd.log")"
  start_server "$state" || {
    stop_server "$state"
    cannot "sshd did not start: $(head -n 1 "$state/sshd.log" 2>/dev/null)"
  }

  if ! sshfs "$(id -un)@127.0.0.1:$served" "$mount" \
      -p "$port" \
      -o IdentityFile="$state/client_key",IdentitiesOnly=yes,BatchMode=yes \
      -o StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,LogLevel=ERROR \
      -o reconnect,ServerAliveInterval=1,ServerAliveCountMax=3,ConnectTimeout=5 \
      -o dir_cache=no,entry_timeout=0,attr_timeout=0,negative_timeout=0 \
      2>"$state/sshfs.log"; then
    stop_server "$state"
    cannot "sshfs did not mount: $(head -n 1 "$state/sshfs.log")"
  fi
  is_mounted "$mount" || {
    stop_server "$state"
    cannot "sshfs returned but $mount is no mount"
  }
  echo "network-share: $served served on 127.0.0.1:$port, mounted on $mount"
}

cmd_stop_server() {
  [ $# -eq 1 ] || usage
  [ -d "$1" ] || fail "no state folder $1"
  stop_server "$1"
}

cmd_restart_server() {
  [ $# -eq 1 ] || usage
  local state=$1
  [ -f "$state/sshd_config" ] || fail "no server was started with $state"
  stop_server "$state"
  start_server "$state" || fail "sshd did not start again: $(tail -n 1 "$state/sshd.log")"
}

cmd_stop() {
  [ $# -eq 2 ] || usage
  local mount=$1 state=$2 status=0
  if is_mounted "$mount"; then
    fuse_unmount "$mount" 2>/dev/null || fuse_unmount "$mount" lazy || status=1
  fi
  if [ -d "$state" ]; then
    stop_server "$state"
    rm -f "$state/host_key" "$state/host_key.pub" "$state/client_key" \
      "$state/client_key.pub" "$state/sshd_config" "$state/port" "$state/served"
  fi
  return $status
}

[ $# -ge 1 ] || usage
command=$1
shift
case "$command" in
  start) cmd_start "$@" ;;
  stop-server) cmd_stop_server "$@" ;;
  restart-server) cmd_restart_server "$@" ;;
  stop) cmd_stop "$@" ;;
  *) usage ;;
esac
