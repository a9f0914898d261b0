# A minimal Debian of a given release to try the README's commands in, as a new machine has
# it: made once with debootstrap --variant=minbase and kept untouched; each try gets a fresh
# copy of it. Needs root.
# shellcheck shell=bash

zq_mounted=()
zq_unmount_all() {
  local i
  for ((i = ${#zq_mounted[@]} - 1; i >= 0; i--)); do umount -l "${zq_mounted[$i]}" 2>/dev/null || true; done
  zq_mounted=()
}

# zq_minimal_base RELEASE DIR: DIR/RELEASE-base, made with debootstrap unless it is there.
zq_minimal_base() {
  local release=$1 dir=$2
  local base="$dir/$release-base" mirror
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
  mirror=${mirror:-http://deb.debian.org/debian}
  if [ ! -x "$base/bin/bash" ]; then
    zq_say "debootstrap --variant=minbase $release $base ($mirror)"
    rm -rf "$base"
    debootstrap --variant=minbase "$release" "$base" "$mirror" >"$dir/debootstrap-$release.log" 2>&1 ||
      { tail -n 30 "$dir/debootstrap-$release.log" >&2; return 1; }
    # A snapshot of unstable can be older than the clock: its Release file's Valid-Until has
    # passed.
    if [ "$release" = unstable ] || [ "$release" = sid ]; then
      echo 'Acquire::Check-Valid-Until "false";' >"$base/etc/apt/apt.conf.d/99zq-snapshot"
    fi
  fi
  echo "$base"
}

# zq_minimal_copy BASE ROOT REVISION: ROOT, a fresh copy of BASE with the system's file systems
# mounted (/dev/shm too: the wlroots compositors of the desktop tests allocate their buffers
# there) and this repository's REVISION cloned to /root/project.
zq_minimal_copy() {
  local base=$1 root=$2 revision=$3 fs
  rm -rf "$root"
  cp -a "$base" "$root"
  for fs in proc sys dev dev/pts dev/shm; do
    mount --bind "/$fs" "$root/$fs"
    zq_mounted+=("$root/$fs")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone -q "$ZQ_ROOT" "$root/root/project"
  git -C "$root/root/project" checkout -q "$revision"
}

# zq_in_minimal ROOT COMMAND: runs COMMAND (a shell line) in the project's folder in ROOT, as
# CI runs: root, no display, no standard input, a bare environment.
zq_in_minimal() {
  chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    bash -c "cd /root/project && $2" </dev/null
}
