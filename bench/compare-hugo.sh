#!/usr/bin/env bash
# Builds the same generated articles of about 600 words with Morvane and with Hugo, and copies them
# with `cp -r`, in turns (one of each per round, so a machine busy with other work slows all three
# alike), and prints the median wall time of each, the ratios Morvane/Hugo and Morvane/cp, and the
# peak memory (maximum resident set) of one more build of each.
#
#   bench/compare-hugo.sh [BUILD_DIR] [REPETITIONS] [ARTICLES] [REWRITE]
#       (defaults: build/dev 9 1000 no; REWRITE "rewrite" builds Morvane with "Rewrite Articles")
#
# Morvane builds its first template set (the site folder is replaced on every run); Hugo renders the
# same articles as Markdown through a minimal one-file layout, cleaning its destination each run;
# the copy goes into a fresh folder each run. MORVANE_BUILD_THREADS, when set, is passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
repetitions=${2:-9}
articles=${3:-1000}
rewrite=${4:-no}

tools/install-packages.sh hugo
[[ -x $build/bin/morvane-cli && -x $build/bin/morvane-corpus ]] || {
    echo "Build first: cmake --preset dev && cmake --build --preset dev" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bin/morvane-corpus" "$work/articles" "$articles" 600 "$work/hugo/content/posts"
mkdir -p "$work/app" "$work/hugo/layouts/_default"
cp -r "$build/bin/template1" "$build/bin/template1_novideo" "$build/bin/appimages" "$work/app/"
[[ -f $build/bin/rwdb.cfg ]] && cp "$build/bin/rwdb.cfg" "$work/app/"
cat > "$work/hugo/hugo.toml" <<'TOML'
baseURL = "http://localhost/"
disableKinds = ["taxonomy", "term", "RSS", "sitemap", "robotsTXT", "404", "home", "section"]
TOML
cat > "$work/hugo/layouts/_default/single.html" <<'HTML'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{{ .Title }}</title></head>
<body><main><h1>{{ .Title }}</h1>{{ .Content }}</main></body></html>
HTML

rewrite_option=()
[[ $rewrite == rewrite ]] && rewrite_option=(--rewrite)
morvane_command=("$build/bin/morvane-cli" build --app-folder "$work/app" --articles "$work/articles"
    --main "article 0000 about sleep.txt" --featured "article 0001 about stress.txt"
    --featured "article 0002 about exercise.txt" --featured "article 0003 about food.txt"
    --featured "article 0004 about friends.txt" --seed 1 --site-name "Benchmark" "${rewrite_option[@]}")
hugo_command=(hugo --quiet --source "$work/hugo" --destination "$work/hugo/public" --cacheDir "$work/hugo-cache"
    --cleanDestinationDir)
copy_command=(cp -r "$work/articles" "$work/copy")

morvane() { "${morvane_command[@]}" >/dev/null 2>&1; }
hugo_build() { "${hugo_command[@]}" >/dev/null 2>&1; }
copy() { cp -r "$work/articles" "$work/copy"; }
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Peak resident memory of one run, in MB.
peak_mb() {
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || true
    awk '{ printf "%.0f", $1 / 1024 }' "$work/peak"
}

# One untimed run each fills the caches.
morvane
hugo_build
copy
morvane_times=()
hugo_times=()
copy_times=()
for ((i = 0; i < repetitions; i++)); do
    morvane_times+=("$(milliseconds morvane)")
    hugo_times+=("$(milliseconds hugo_build)")
    rm -rf "$work/copy"
    copy_times+=("$(milliseconds copy)")
done

pages=$(find "$work/app/output/template1" -maxdepth 1 -name '*.html' | wc -l)
hugo_pages=$(find "$work/hugo/public" -name '*.html' | wc -l)
morvane_median=$(printf '%s\n' "${morvane_times[@]}" | median)
hugo_median=$(printf '%s\n' "${hugo_times[@]}" | median)
copy_median=$(printf '%s\n' "${copy_times[@]}" | median)
echo "articles: $articles; pages: Morvane $pages, Hugo $hugo_pages ($repetitions rounds, $(nproc) cores," \
    "rewrite: $rewrite, threads: ${MORVANE_BUILD_THREADS:-all})"
echo "Morvane runs (ms): ${morvane_times[*]}"
echo "Hugo runs (ms):    ${hugo_times[*]}"
echo "cp -r runs (ms):   ${copy_times[*]}"
echo "median Morvane: ${morvane_median} ms"
echo "median Hugo:    ${hugo_median} ms"
echo "median cp -r:   ${copy_median} ms"
awk -v m="$morvane_median" -v h="$hugo_median" -v c="$copy_median" \
    'BEGIN { printf "ratio Morvane/Hugo: %.2f\nratio Morvane/cp -r: %.2f\n", m / h, m / (c > 0 ? c : 1) }'
if [[ -x /usr/bin/time ]]; then
    rm -rf "$work/copy"
    echo "peak memory (MB): Morvane $(peak_mb "${morvane_command[@]}"), Hugo $(peak_mb "${hugo_command[@]}")," \
        "cp -r $(peak_mb "${copy_command[@]}")"
fi
