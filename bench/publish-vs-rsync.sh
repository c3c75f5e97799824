#!/usr/bin/env bash
# Publishes the 1,000-page site of the build benchmark to an SFTP server on 127.0.0.1 (OpenSSH's sshd,
# started here as the current user) with morvane-cli, first and second time (nothing changed), and
# mirrors the same site to the same server with rsync -a over SSH, first and second time, in one run.
# Prints the four wall times; the no-change runs are repeated and their median printed too.
#
#   bench/publish-vs-rsync.sh [BUILD_DIR] [REPETITIONS]     (defaults: build/dev 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
repetitions=${2:-5}

tools/install-packages.sh openssh-server openssh-client rsync
[[ -x $build/bin/morvane-cli && -x $build/bin/morvane-corpus ]] || {
    echo "Build first: cmake --preset dev && cmake --build --preset dev --target morvane-cli morvane-corpus" >&2
    exit 1
}
cli=$(realpath "$build/bin/morvane-cli")

work=$(mktemp -d)
sshd_pid=
cleanup() {
    [[ -n $sshd_pid ]] && kill "$sshd_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The site: 1,000 generated articles of about 600 words, built with the first template set.
"$build/bin/morvane-corpus" "$work/articles" 1000 600
mkdir -p "$work/app"
cp -r "$build/bin/template1" "$build/bin/template1_novideo" "$build/bin/appimages" "$work/app/"
site=$("$cli" build --app-folder "$work/app" --articles "$work/articles" \
    --main "article 0000 about sleep.txt" --featured "article 0001 about stress.txt" \
    --featured "article 0002 about exercise.txt" --featured "article 0003 about food.txt" \
    --featured "article 0004 about friends.txt" --seed 1 --site-name "Benchmark" 2>/dev/null)

# The server: a free loopback port, a fresh host key, one client key.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1:$port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin yes
UsePAM no
StrictModes no
PidFile none
Subsystem sftp internal-sftp
CONFIG
[[ $(id -u) -eq 0 ]] && mkdir -p /run/sshd
/usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
sshd_pid=$!
for _ in $(seq 50); do grep -q "Server listening" "$work/sshd.log" && break; sleep 0.1; done
user=$(id -un)
fingerprint=$(ssh-keygen -l -E sha256 -f "$work/host_key.pub" | cut -d' ' -f2)

export XDG_DATA_HOME="$work/data"
publish() {
    "$cli" publish --site "$site" --to "sftp://$user@127.0.0.1:$port$work/remote-morvane" \
        --identity "$work/client_key" --accept-host-key "$fingerprint" >"$work/publish.out" 2>"$work/publish.err" || {
        cat "$work/publish.err" >&2
        exit 1
    }
}
mirror() {
    rsync -a -e "ssh -p $port -i $work/client_key -o IdentitiesOnly=yes -o BatchMode=yes \
        -o UserKnownHostsFile=$work/known_hosts -o StrictHostKeyChecking=accept-new" \
        "$site/" "$user@127.0.0.1:$work/remote-rsync/"
}
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

morvane_first=$(milliseconds publish)
morvane_second=$(milliseconds publish)
grep -q "^Nothing to publish" "$work/publish.out" || { echo "the second publish sent files" >&2; exit 1; }
rsync_first=$(milliseconds mirror)
rsync_second=$(milliseconds mirror)
morvane_again=()
rsync_again=()
for ((i = 0; i < repetitions; i++)); do
    morvane_again+=("$(milliseconds publish)")
    rsync_again+=("$(milliseconds mirror)")
done
diff -r "$site" "$work/remote-morvane" >/dev/null || { echo "the published site differs from the built one" >&2; exit 1; }
diff -r "$site" "$work/remote-rsync" >/dev/null || { echo "the mirrored site differs from the built one" >&2; exit 1; }

files=$(find "$site" -type f | wc -l)
bytes=$(du -sb "$site" | cut -f1)
echo "site: $files files, $bytes bytes ($(nproc) cores, sshd on 127.0.0.1)"
echo "morvane-cli publish, first:        $morvane_first ms"
echo "morvane-cli publish, nothing new:  $morvane_second ms"
echo "rsync -a over ssh, first:          $rsync_first ms"
echo "rsync -a over ssh, nothing new:    $rsync_second ms"
echo "nothing new, $repetitions more runs each (ms): morvane ${morvane_again[*]}; rsync ${rsync_again[*]}"
echo "median nothing new: morvane $(printf '%s\n' "${morvane_again[@]}" | median) ms, rsync $(printf '%s\n' "${rsync_again[@]}" | median) ms"
