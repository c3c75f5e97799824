#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh cmake ninja-build g++ qt6-base-dev libbenchmark-dev tidy python3 \
    wordnet-base wamerican-small \
    node:nodejs npm:npm

cmake --preset ci
cmake --build --preset ci
ctest --preset ci
