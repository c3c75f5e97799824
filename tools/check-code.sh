#!/usr/bin/env bash
# Checks the C++ sources as CI does: clang-format's layout, then clang-tidy's checks (.clang-tidy).
# Usage: tools/check-code.sh BUILD_DIR   (a configured build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-code.sh BUILD_DIR}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

# The program's own sources; the tests and benchmarks are checked by running them.
mapfile -t units < <(git ls-files 'src/*.cpp')
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet
echo "clang-tidy: ${#units[@]} files checked"
