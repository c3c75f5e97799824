# A fresh, minimal Debian 12 root for the checks that play a new machine (tools/check-fresh-debian.sh,
# tools/check-package.sh): a `debootstrap --variant=minbase bookworm` root with only git and
# ca-certificates added, built once and cached; every run works on an overlay of it, so the cache
# stays fresh. Sourced, not run. Environment: MORVANE_FRESH_CACHE, where the root is cached (default
# /var/cache/morvane-fresh-debian).

fresh_cache=${MORVANE_FRESH_CACHE:-/var/cache/morvane-fresh-debian}
fresh_base=$fresh_cache/bookworm

# Checks that this runs as root on a kernel with overlays, and installs debootstrap and the Debian
# packages named. $1: the checking script's name, for its messages.
fresh_root_require() {
    local name=$1
    shift
    if [[ $(id -u) -ne 0 ]]; then
        echo "$name: needs root (debootstrap, mount, chroot)" >&2
        exit 2
    fi
    if ! grep -qw overlay /proc/filesystems && ! modprobe overlay 2>/dev/null; then
        echo "$name: the kernel has no overlay file system" >&2
        exit 2
    fi
    "$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" debootstrap "$@"
}

# Builds the cached root unless it is there. $1: the checking script's name, for its messages.
fresh_root_build() {
    [[ -x $fresh_base/bin/bash ]] && return
    local mirror
    mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p; s/^deb  *\(http[^ ]*debian\)  *bookworm .*/\1/p' \
        /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1 || true)
    echo "Building the cached Debian 12 root in $fresh_base (once) ..."
    rm -rf "$fresh_base.partial"
    mkdir -p "$fresh_cache"
    debootstrap --variant=minbase --include=git,ca-certificates bookworm "$fresh_base.partial" \
        "${mirror:-http://deb.debian.org/debian}" >"$fresh_cache/debootstrap.log" 2>&1 ||
        { echo "$1: debootstrap failed, see $fresh_cache/debootstrap.log" >&2; exit 1; }
    mv "$fresh_base.partial" "$fresh_base"
}

# Makes the run's folder (`work`, removed on exit with everything mounted in it) and names the root
# inside it (`root`). $1: the folder's name prefix.
fresh_root_workdir() {
    work=$(mktemp -d "/var/tmp/$1.XXXXXX")
    root=$work/root
    fresh_mounts=()
    trap fresh_root_cleanup EXIT
}

fresh_root_cleanup() {
    for ((i = ${#fresh_mounts[@]} - 1; i >= 0; i--)); do
        umount -l "${fresh_mounts[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Mounts the overlay of the cached root at `root`, with /proc, /sys and /dev, and copies the host's
# registries in: Debian's apt sources, apt's settings (proxies), CA certificates and npm's settings
# (third-party apt sources are left out: they would not be on a fresh machine).
fresh_root_mount() {
    mkdir -p "$work/upper" "$work/work" "$root"
    mount -t overlay overlay -o "lowerdir=$fresh_base,upperdir=$work/upper,workdir=$work/work" "$root"
    fresh_mounts+=("$root")
    mount -t proc proc "$root/proc" && fresh_mounts+=("$root/proc")
    mount -t sysfs sys "$root/sys" && fresh_mounts+=("$root/sys")
    mount --rbind /dev "$root/dev" && fresh_mounts+=("$root/dev")

    rm -f "$root"/etc/apt/sources.list.d/*
    local source npmrc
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
    # debootstrap writes no /etc/hosts, which every installed Debian has: without it "localhost" does
    # not resolve.
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
}
