#!/usr/bin/env bash
# Checks the Debian package the way a user meets it: builds it (tools/package.sh) unless one is given,
# validates its desktop entry and AppStream metadata, installs it with apt into a fresh Debian 12
# root (the cached debootstrap root of tools/fresh-root.sh, on an overlay), and there, as an
# ordinary user: builds the demo site with morvane-cli (it must land in the user's home, with nothing
# written under /usr), runs `morvane --version` and the desktop entry's command (offscreen), then
# removes the package and checks that the user's site is still there. Prints the times of the install
# and the demo build.
#
# Needs root, debootstrap, the kernel's overlay file system, desktop-file-utils and appstream.
#
# Usage: sudo tools/check-package.sh [PACKAGE.deb]
# Environment: MORVANE_FRESH_CACHE  where the root is cached (see tools/fresh-root.sh)
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
source "$repo/tools/fresh-root.sh"
fresh_root_require check-package desktop-file-utils appstream

deb=${1:-}
if [[ -z $deb ]]; then
    deb=$("$repo/tools/package.sh" | tail -n 1)
fi
deb=$(realpath "$deb")
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

fresh_root_workdir morvane-package

# The desktop entry and the metadata, as installed.
dpkg-deb -x "$deb" "$work/contents"
desktop-file-validate "$work/contents/usr/share/applications/morvane.desktop"
appstreamcli validate --no-net "$work/contents/usr/share/metainfo/"*.metainfo.xml >/dev/null
echo "desktop entry and AppStream metadata: valid"

fresh_root_build check-package
fresh_root_mount
cp "$deb" "$root/tmp/"

log=$fresh_cache/last-package-check.log
echo "Installing $(basename "$deb") into a fresh Debian 12 root ..."
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin PACKAGE="/tmp/$(basename "$deb")" \
    bash -euo pipefail -c '
        apt-get update -qq 2>/dev/null
        seconds() { local d=$(( $(date +%s%N) - $1 )); printf "%d.%03d" $((d / 1000000000)) $((d / 1000000 % 1000)); }
        s=$(date +%s%N); apt-get install -y -qq "$PACKAGE" >/tmp/install.log 2>&1 || { tail -n 20 /tmp/install.log; exit 10; }
        echo "install (with the Recommends): $(seconds "$s") s"
        # The window icon is an SVG: the image plugin of libqt6svg6 reads it.
        ls /usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqsvg.so >/dev/null || exit 19
        useradd --create-home --shell /bin/bash ada
        as_ada() { runuser -u ada -- env -i HOME=/home/ada LANG=C.UTF-8 PATH=/usr/bin:/bin "$@"; }
        touch /tmp/before-demo
        sleep 1
        s=$(date +%s%N); site=$(as_ada morvane-cli demo 2>/dev/null) || exit 11
        echo "demo as an ordinary user: $(seconds "$s") s"
        echo "site: $site"
        [[ $site == /home/ada/.local/share/morvane/output/template1 && -f $site/index.html ]] || exit 12
        written=$(find /usr -newer /tmp/before-demo -print -quit)
        [[ -z $written ]] || { echo "written under /usr: $written"; exit 13; }
        as_ada env QT_QPA_PLATFORM=offscreen morvane --version 2>/dev/null || exit 14
        # The desktop entry'"'"'s command starts the window: it is still running after 3 s.
        command=$(sed -n "s/^Exec=//p" /usr/share/applications/morvane.desktop)
        rc=0; as_ada env QT_QPA_PLATFORM=offscreen timeout 3 $command 2>/dev/null || rc=$?
        [[ $rc -eq 124 ]] || { echo "\"$command\" ended with $rc"; exit 15; }
        echo "desktop entry command \"$command\": starts"
        apt-get remove -y -qq morvane >/dev/null 2>&1 || exit 16
        [[ ! -e /usr/bin/morvane-cli && ! -e /usr/share/morvane ]] || exit 17
        [[ -f $site/index.html ]] || exit 18
        echo "after removal: the site is still in place"
    ' 2>&1 | tee "$log" || status=$?

case $status in
0) echo "package on fresh Debian 12: PASS (log: $log)" ;;
*) echo "package on fresh Debian 12: FAIL (exit $status, log: $log)" ;;
esac
exit $((status == 0 ? 0 : 1))
