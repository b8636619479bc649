#!/usr/bin/env bash
# Installs the package that `make deb` built with dpkg -i into a fresh Debian root
# (debootstrap, minbase, the host's release), plays it headless there, purges it and checks
# that no file of it is left. Needs root and Debian's archive; the fresh root is kept as a
# tarball in build/debootstrap/ and unpacked anew for every run.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tests/install
[ "$(id -u)" -eq 0 ] || { echo "deb_chroot_check: needs root (debootstrap, chroot)" >&2; exit 1; }
version=$(dpkg-parsechangelog -S Version)
deb="build/deb/pairs_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "deb_chroot_check: no $deb: run make deb first" >&2; exit 1; }
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache="build/debootstrap/$suite-minbase.tar"
mkdir -p build/debootstrap
if [ ! -f "$cache" ]; then
    echo "deb_chroot_check: debootstrap $suite from $mirror (once; kept in $cache)"
    fresh=$(mktemp -d build/debootstrap/fresh.XXXXXX)
    debootstrap --variant=minbase "$suite" "$fresh" "$mirror" > build/debootstrap/debootstrap.log ||
        { tail -20 build/debootstrap/debootstrap.log >&2; rm -rf "$fresh"; exit 1; }
    tar -C "$fresh" -cf "$cache.part" . && mv "$cache.part" "$cache"
    rm -rf "$fresh"
fi

root=$(realpath "$(mktemp -d build/debootstrap/root.XXXXXX)")
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    # Never into the host's /proc, should it still be mounted there.
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$cache"
chmod 755 "$root"
# The game finds its data from /proc/self/exe; apt needs the host's name service.
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/pairs.deb"
cp "$here/play_steps.txt" "$root/tmp/play_steps.txt"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"; }

# What the package needs comes first, so that dpkg -i itself installs it, and the files it
# leaves behind can be told from its dependencies'.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g' | grep .)
apt_log=build/debootstrap/apt.log
# shellcheck disable=SC2086
{ in_root apt-get update -qq && in_root apt-get install -y -qq --no-install-recommends $depends; } \
    > "$apt_log" 2>&1 || { tail -20 "$apt_log" >&2; exit 1; }
files() {
    in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/log -o -path /var/cache \
        -o -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print | sort
}
files > "$root/tmp/before"

in_root dpkg -i /tmp/pairs.deb > /dev/null
in_root /usr/games/pairs --headless --seed 3 --data-dir /tmp/pairs-data --log /tmp/log.txt \
    --script /tmp/play_steps.txt
grep -q "scene Memory game" "$root/tmp/log.txt" || {
    echo "deb_chroot_check: the installed game never started a round" >&2
    cat "$root/tmp/log.txt" >&2
    exit 1
}
installed=$(in_root dpkg -L pairs)
in_root dpkg --purge pairs > /dev/null

files > "$root/tmp/after"
left=$(diff "$root/tmp/before" "$root/tmp/after" || true)
for f in $installed; do
    [ -d "$root$f" ] || [ ! -e "$root$f" ] || left+=$'\n'"$f"
done
if ls "$root"/var/lib/dpkg/info/pairs.* > /dev/null 2>&1; then left+=$'\n'"dpkg's own pairs.*"; fi
if [ -n "${left//$'\n'/}" ]; then
    echo "deb_chroot_check: purging left these behind:" >&2
    echo "$left" >&2
    exit 1
fi
echo "deb_chroot_check: $deb installed with dpkg -i into a fresh $suite, played, purged;" \
    "nothing of it is left"
