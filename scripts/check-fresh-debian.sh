#!/usr/bin/env bash
# Proves that the set-up holds on a really fresh machine: makes a minimal
# Debian 12 root with debootstrap, clones this repository's committed HEAD
# into it, and there runs scripts/package.sh and .ci/run, which must install
# everything they need themselves. Needs root, and takes Debian's packages
# from the mirror that this machine's apt is configured with for bookworm: the
# first URIs: of a deb822 source in /etc/apt/sources.list.d/*.sources, else the
# first deb line of /etc/apt/sources.list or /etc/apt/sources.list.d/*.list.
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

# The URIs of the enabled deb822 stanzas of type deb for the suite bookworm,
# one a line, read as apt reads them: field names in any case, continuation
# lines, comment lines skipped.
deb822_uris() {
  awk 'function stanza_end() {
      if (f["types"] ~ /(^| )deb( |$)/ && f["suites"] ~ /(^| )bookworm( |$)/ &&
          f["enabled"] !~ /^[ ]*no[ ]*$/)
        print f["uris"]
      split("", f); name = ""
    }
    FNR == 1 && NR > 1 { stanza_end() }
    /^#/ { next }
    /^[ \t]*$/ { stanza_end(); next }
    /^[ \t]/ { if (name != "") f[name] = f[name] " " $0; next }
    {
      name = tolower(substr($0, 1, index($0, ":") - 1))
      f[name] = substr($0, index($0, ":") + 1)
      gsub(/\t/, " ", f[name])
    }
    END { stanza_end() }' "$@" | tr -s ' \t' '\n' | grep .
}
# The URIs of the one-line sources "deb [OPTIONS] URI bookworm COMPONENTS...".
deb_line_uris() {
  sed -E -n 's/^[ \t]*deb([ \t]+\[[^]]*\])?[ \t]+([^ \t]+)[ \t]+bookworm([ \t].*)?$/\2/p' "$@"
}
shopt -s nullglob
deb822_sources=(/etc/apt/sources.list.d/*.sources)
line_sources=(/etc/apt/sources.list.d/*.list)
shopt -u nullglob
if [ -f /etc/apt/sources.list ]; then line_sources=(/etc/apt/sources.list "${line_sources[@]}"); fi
mirror=$({
  [ ${#deb822_sources[@]} -eq 0 ] || deb822_uris "${deb822_sources[@]}"
  [ ${#line_sources[@]} -eq 0 ] || deb_line_uris "${line_sources[@]}"
} | head -n 1) || true
[ -n "$mirror" ] ||
  { echo "${0##*/}: apt has no deb source for bookworm to take the packages from" >&2; exit 1; }

echo "== a minimal Debian 12 in $fresh, from $mirror"
debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$fresh.log" 2>&1 ||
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
