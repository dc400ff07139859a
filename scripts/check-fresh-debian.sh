#!/usr/bin/env bash
# Proves that the set-up holds on a really fresh machine: makes a minimal
# Debian 12 root with debootstrap, clones this repository's committed HEAD
# into it, and there runs scripts/package.sh and .ci/run, which must install
# everything they need themselves. Needs root and Debian's package mirror.
# Usage: scripts/check-fresh-debian.sh [DIR]   (default: a new folder in /tmp)
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
fresh=${1:-$(mktemp -d /tmp/tickwarden-fresh.XXXXXX)}
[ "$(id -u)" -eq 0 ] || { echo "${0##*/}: must run as root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
}

echo "== a minimal Debian 12 in $fresh"
debootstrap --variant=minbase bookworm "$fresh" http://deb.debian.org/debian >"$fresh.log" 2>&1 ||
  { echo "${0##*/}: debootstrap failed; see $fresh.log" >&2; exit 1; }
unmount() {
  umount -R "$fresh/dev" "$fresh/proc" "$fresh/sys" 2>/dev/null || true
}
trap unmount EXIT
mount -t proc proc "$fresh/proc"
mount -t sysfs sys "$fresh/sys"
mount --rbind /dev "$fresh/dev"
cp /etc/resolv.conf "$fresh/etc/"
git clone -q "$root" "$fresh/src/tickwarden"

in_fresh() {
  chroot "$fresh" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CI=true bash -c "cd /src/tickwarden && $1" </dev/null
}
echo "== scripts/package.sh"
in_fresh scripts/package.sh
echo "== .ci/run"
in_fresh "bash .ci/run"
echo "== a fresh Debian 12 installs, packages and passes every test"
