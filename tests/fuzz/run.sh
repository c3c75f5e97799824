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
cmake --build --preset fuzz --target fuzz_rewrite fuzz_naming fuzz_decoder fuzz_captions

build=build/fuzz
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus/fuzz_rewrite" "$corpus/fuzz_naming" "$corpus/fuzz_decoder" "$corpus/fuzz_captions"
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
# Captions: a small file of each format.
printf 'WEBVTT\nKind: captions\n\nNOTE x\n\nSTYLE\n::cue { color: red }\n\nid\n00:00.000 --> 00:01.000 align:start\nso<00:00.500><c> today</c> &amp;lt;\n\n00:01.000 --> 00:02.000\nso today\nwe <i>test</i>\n' \
    >"$corpus/fuzz_captions/vtt"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Hello</i> {\\an8}there &amp; x<y\r\n2\r\n00:00:02,000 --> 00:00:03,000\r\nagain\r\n' \
    >"$corpus/fuzz_captions/srt"
printf '<?xml version="1.0"?><transcript><text start="0" dur="1">I&amp;#39;m &lt;b&gt;here&lt;/b&gt;\nnow</text><p><s>a</s><br/>b</p></transcript>' \
    >"$corpus/fuzz_captions/xml"
printf '{"events": [{"segs": [{"utf8": "so today"}]}, {"aAppend": 1, "segs": [{"utf8": "\\n"}]}, {"segs": [{"utf8": "so today\\nwe"}]}]}' \
    >"$corpus/fuzz_captions/json"

status=0
for target in fuzz_rewrite fuzz_naming fuzz_decoder fuzz_captions; do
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
