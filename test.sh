#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh cmake ninja-build g++ clang-format clang-tidy qt6-base-dev qtkeychain-qt6-dev \
    libcurl4-openssl-dev libbenchmark-dev tidy python3 wordnet-base wamerican-small chromium openssh-server \
    openssh-client python3-pyftpdlib python3-openssl openssl rsync pkg-config libsphinxbase-dev \
    pocketsphinx-en-us libqt6svg6 \
    node:nodejs npm:npm

# The site checkers (tests/site/package.json) run on Node.js 18.19 and later, Debian 12's included.
if ! node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 18 || (a === 18 && b >= 19) ? 0 : 1)'; then
    echo "test.sh: the site checkers need Node.js 18.19 or later, but this machine has $(node --version)." >&2
    exit 1
fi

cmake --preset ci
cmake --build --preset ci
tools/check-code.sh build/ci
ctest --preset ci

# Once more under AddressSanitizer and UndefinedBehaviorSanitizer: any report fails the run.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
