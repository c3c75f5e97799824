#!/usr/bin/env bash
# Runs ./run.sh and ./test.sh of the current commit on a fresh, minimal Debian 12, the way a new
# user's machine starts: a `debootstrap --variant=minbase bookworm` root with only git and
# ca-certificates added. The root is built once and cached; every run works on an overlay of it,
# so the cache stays fresh. The host's Debian apt sources, CA certificates and npm settings are
# copied in, so the root reaches the same registries (third-party apt sources are left out: they
# would not be on a fresh machine).
#
# Needs root, the Debian package debootstrap and the kernel's overlay file system.
#
# Usage: sudo tools/check-fresh-debian.sh [--rebuild]
#   --rebuild   build the cached root again
# Environment: MORVANE_FRESH_CACHE  where the root is cached (default /var/cache/morvane-fresh-debian)
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
cache=${MORVANE_FRESH_CACHE:-/var/cache/morvane-fresh-debian}
base=$cache/bookworm

if [[ $(id -u) -ne 0 ]]; then
    echo "check-fresh-debian: needs root (debootstrap, mount, chroot)" >&2
    exit 2
fi
if ! grep -qw overlay /proc/filesystems && ! modprobe overlay 2>/dev/null; then
    echo "check-fresh-debian: the kernel has no overlay file system" >&2
    exit 2
fi
"$repo/tools/install-packages.sh" debootstrap

if [[ ${1:-} == --rebuild ]]; then
    rm -rf "$base"
fi
if [[ ! -x $base/bin/bash ]]; then
    mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p; s/^deb  *\(http[^ ]*debian\)  *bookworm .*/\1/p' \
        /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1 || true)
    echo "Building the cached Debian 12 root in $base (once) ..."
    rm -rf "$base.partial"
    mkdir -p "$cache"
    debootstrap --variant=minbase --include=git,ca-certificates bookworm "$base.partial" \
        "${mirror:-http://deb.debian.org/debian}" >"$cache/debootstrap.log" 2>&1 ||
        { echo "check-fresh-debian: debootstrap failed, see $cache/debootstrap.log" >&2; exit 1; }
    mv "$base.partial" "$base"
fi

work=$(mktemp -d /var/tmp/morvane-fresh.XXXXXX)
root=$work/root
mkdir -p "$work/upper" "$work/work" "$root"
mounts=()
cleanup() {
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -l "${mounts[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/work" "$root"
mounts+=("$root")
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount -t sysfs sys "$root/sys" && mounts+=("$root/sys")
mount --rbind /dev "$root/dev" && mounts+=("$root/dev")

# The registries of the host: Debian's apt sources, apt's settings (proxies), CA certificates and
# npm's settings.
rm -f "$root"/etc/apt/sources.list.d/*
for source in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $source ]] && grep -q 'debian' "$source" && cp "$source" "$root$source"
done
cp -a /etc/apt/apt.conf.d/. "$root/etc/apt/apt.conf.d/" 2>/dev/null || true
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
cp -aL /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
for npmrc in /etc/npmrc /root/.npmrc; do
    [[ -f $npmrc ]] && cp "$npmrc" "$root$npmrc"
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# debootstrap writes no /etc/hosts, which every installed Debian has: without it "localhost" does not
# resolve (the link checker serves the site there).
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"

git clone -q --no-local "$repo" "$root/root/morvane"
git -C "$root/root/morvane" checkout -q "$commit"

echo "Running ./run.sh and ./test.sh of $commit in a fresh Debian 12 root ..."
log=$cache/last-run.log
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c '
        cd /root/morvane
        s=$SECONDS; ./run.sh || exit 10; echo "run.sh: $((SECONDS - s)) s"
        s=$SECONDS; ./test.sh || exit 11; echo "test.sh: $((SECONDS - s)) s"
    ' >"$log" 2>&1 || status=$?

grep -E '^(run|test)\.sh: [0-9]+ s$' "$log" || true
case $status in
0) echo "fresh Debian 12: PASS (log: $log)" ;;
10) echo "fresh Debian 12: FAIL in ./run.sh (log: $log)"; tail -n 20 "$log" ;;
11) echo "fresh Debian 12: FAIL in ./test.sh (log: $log)"; tail -n 30 "$log" ;;
*) echo "fresh Debian 12: FAIL (exit $status, log: $log)"; tail -n 20 "$log" ;;
esac
exit $((status == 0 ? 0 : 1))
