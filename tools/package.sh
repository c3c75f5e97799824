#!/usr/bin/env bash
# Builds the Debian package morvane_<version>_amd64.deb: a release build of the two programs and their
# data in build/pkg, then CPack's DEB generator. Prints the package's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-dev (dpkg-shlibdeps) and file compute the package's Depends from the programs' libraries.
tools/install-packages.sh cmake ninja-build g++ qt6-base-dev libcurl4-openssl-dev pkg-config libsphinxbase-dev \
    dpkg-dev file

# Installing builds only what is installed, not the tests.
cmake -S . -B build/pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_BENCHMARKS=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build/pkg --target apps
rm -f build/pkg/morvane_*.deb
(cd build/pkg && cpack -G DEB >/dev/null)
ls "$PWD"/build/pkg/morvane_*_amd64.deb
