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
# Environment: MORVANE_FRESH_CACHE  where the root is cached (see tools/fresh-root.sh)
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
source "$repo/tools/fresh-root.sh"
fresh_root_require check-fresh-debian
if [[ ${1:-} == --rebuild ]]; then
    rm -rf "$fresh_base"
fi
fresh_root_build check-fresh-debian
fresh_root_workdir morvane-fresh
fresh_root_mount

git clone -q --no-local "$repo" "$root/root/morvane"
git -C "$root/root/morvane" checkout -q "$commit"

echo "Running ./run.sh and ./test.sh of $commit in a fresh Debian 12 root ..."
log=$fresh_cache/last-run.log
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
