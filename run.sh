#!/usr/bin/env bash
# Installs what is missing, builds the two programs and their data, and opens the Morvane window.
# Without a display it builds the demo site instead and prints where its index.html is.
set -euo pipefail
cd "$(dirname "$0")"

# libsphinxbase-dev reads the English language model of pocketsphinx-en-us, with which the rewriting
# checks that an alternative fits its sentence (without the model it rewrites without that check).
tools/install-packages.sh cmake ninja-build g++ qt6-base-dev qtkeychain-qt6-dev libcurl4-openssl-dev pkg-config libsphinxbase-dev \
    pocketsphinx-en-us

cmake --preset dev
cmake --build --preset dev --target apps

app=build/dev/bin
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} && -x $app/morvane ]]; then
    exec "$app/morvane"
fi
site=$("$app/morvane-cli" demo)
echo "Demo site built: $site/index.html"
