#!/usr/bin/env bash
# Checks the C++ sources as CI does: clang-format's layout, then clang-tidy's checks (.clang-tidy).
# Usage: tools/check-code.sh BUILD_DIR   (a configured build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-code.sh BUILD_DIR}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

# The fuzz targets build only with clang and are left out of the compile database.
mapfile -t units < <(git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' | grep -v '^tests/fuzz/')
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet
echo "clang-tidy: ${#units[@]} files checked"
