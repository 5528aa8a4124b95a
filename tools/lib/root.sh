# shellcheck shell=bash
# What the tools that try hox in Debian roots share: a fresh copy of a root
# that tools/debian-root keeps, /dev and /proc mounted in it, commands run
# in it, and the removal of a root, which never reaches into a mount that is
# still there. Sourcing this makes $work, an empty folder for the copies and
# whatever else the tool makes, and sets the traps that, however the tool
# ends, run what at_exit was given, unmount whatever is mounted below $work
# and remove it.
#   . "$(dirname "$0")/lib/root.sh"
#   root=$(root_copy bookworm arm64 man-db)
#   root_mount "$root"
#   root_run "$root" apt-get install -y ./hox.deb
#   root_remove "$root"
# shellcheck source=tools/lib/fail.sh
. "$(dirname "${BASH_SOURCE[0]}")/fail.sh"
root_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# at_exit COMMAND: COMMAND is evaluated as the tool ends, before $work goes;
# the last one given runs first.
exit_commands=()
at_exit() {
  exit_commands=("$1" "${exit_commands[@]}")
}

# mounts_below DIR: the mount points at or below DIR, one a line, each
# after those below it.
mounts_below() {
  local point
  awk '{ print $5 }' /proc/self/mountinfo | while read -r point; do
    printf -v point '%b' "$point" # mountinfo writes a blank as \040
    [[ $point != "$1" && $point != "$1"/* ]] || echo "$point"
  done | LC_ALL=C sort -r
}

# processes_in DIR: the processes whose root is DIR or below it, their ids
# one a line.
processes_in() {
  # find fails on the processes it may not read.
  { find /proc -mindepth 2 -maxdepth 2 -name root \( -lname "$1" -o -lname "$1/*" \) 2>/dev/null || true; } |
    cut -d/ -f3
}

# root_remove DIR: ends what still runs in a root below DIR, unmounts
# whatever is mounted below it, then removes it. Says why and leaves DIR
# where something below it stays mounted.
root_remove() {
  local point left tries
  # apt runs dpkg in a session of its own, beyond a signal to the tool's
  # process group, and a daemon started in the root stays: either holds
  # its /dev.
  for tries in {1..40}; do
    left=$(processes_in "$1")
    [ -n "$left" ] || break
    # shellcheck disable=SC2086 # process ids
    kill "-$([ "$tries" -le 20 ] && echo TERM || echo KILL)" $left 2>/dev/null || true
    sleep 0.5
  done
  while read -r point; do
    [ -z "$point" ] || umount "$point" || true
  done <<<"$(mounts_below "$1")"
  left=$(mounts_below "$1")
  if [ -n "$left" ]; then
    echo "$0: still mounted, so $1 is left: $(paste -sd ' ' <<<"$left")" >&2
    return 1
  fi
  rm -rf --one-file-system "$1"
}

root_exit() {
  local status=$? command
  for command in "${exit_commands[@]}"; do
    (eval "$command") || status=1
  done
  root_remove "$work" || status=1
  exit $status
}
work=$(mktemp -d)
trap root_exit EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# root_copy SUITE ARCH [PACKAGE,...]: prints the path of a new copy, in
# $work, of the root of those that tools/debian-root keeps.
root_copy() {
  local cached copy=$work/$1-$2${3:+-${3//,/-}}
  cached=$("$root_tools/debian-root" "$@") || fail "tools/debian-root has no $1 $2 root"
  [ ! -e "$copy" ] || fail "$copy is there already"
  cp -a "$cached" "$copy" || fail "cannot copy $cached to $copy"
  echo "$copy"
}

# root_mount ROOT: /dev, with what is mounted below it (apt wants /dev/pts),
# and /proc (apt, and setpriv in the end-to-end tests) in ROOT.
root_mount() {
  mount --rbind /dev "$1/dev" || fail "cannot bind /dev to $1/dev"
  # Else unmounting the copy's /dev/pts would unmount the host's.
  mount --make-rslave "$1/dev" || fail "cannot make $1/dev a slave of /dev"
  mount -t proc proc "$1/proc" || fail "cannot mount /proc in $1"
}

# root_run [--setarch MACHINE] ROOT [NAME=VALUE...] COMMAND [ARG...]:
# COMMAND as the root user of ROOT with a login's environment, nothing of
# this one's but the NAME=VALUE given, under `setarch MACHINE` if asked.
root_run() {
  local personality=() root
  if [ "$1" = --setarch ]; then
    personality=(setarch "$2")
    shift 2
  fi
  root=$1
  shift
  "${personality[@]}" chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}
