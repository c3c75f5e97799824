#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for the given time, starting from a seed corpus made of the shipped data.
#
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET]   (default 60)
# Findings (crash-*, leak-*, timeout-* inputs) land in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

tools/install-packages.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev qtkeychain-qt6-dev libcurl4-openssl-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_rewrite fuzz_naming fuzz_decoder

build=build/fuzz
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus/fuzz_rewrite" "$corpus/fuzz_naming" "$corpus/fuzz_decoder"
# The rewrite: slices of the shipped rule file with a demo article (rules, a NUL byte, the article).
i=0
for article in data/apparticles/*.txt; do
    i=$((i + 1))
    { sed -n "$((i * 40 + 1)),$((i * 40 + 40))p" data/rwdb.cfg; printf '\0'; head -c 3000 "$article"; } \
        >"$corpus/fuzz_rewrite/seed-$i"
done
# Naming: the demo articles' file names; decoding: the demo articles and the title patterns.
for article in data/apparticles/*.txt; do
    name=$(basename "$article")
    printf '%s' "$name" >"$corpus/fuzz_naming/$(printf '%s' "$name" | md5sum | cut -c1-12)"
    cp "$article" "$corpus/fuzz_decoder/$(basename "$article" .txt | tr ' ' '-')"
done
cp data/combine.lst "$corpus/fuzz_decoder/combine.lst"

status=0
for target in fuzz_rewrite fuzz_naming fuzz_decoder; do
    findings=$build/findings/$target
    mkdir -p "$findings"
    echo "== $target: $seconds s"
    if ! "$build/bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus/$target" 2>"$build/$target.log"; then
        status=1
        echo "   found a problem: $(ls "$findings")"
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$build/$target.log" | sed 's/^/   /' || true
done
exit $status
