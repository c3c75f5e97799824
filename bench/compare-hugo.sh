#!/usr/bin/env bash
# Builds the same 1,000 generated articles of about 600 words with Morvane and with Hugo, in turns,
# and prints the median wall time of each and the ratio Morvane/Hugo.
#
#   bench/compare-hugo.sh [BUILD_DIR] [REPETITIONS]     (defaults: build/dev 9)
#
# Morvane builds its first template set (the site folder is replaced on every run); Hugo renders the
# same articles as Markdown through a minimal one-file layout, cleaning its destination each run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
repetitions=${2:-9}

tools/install-packages.sh hugo
[[ -x $build/bin/morvane-cli && -x $build/bin/morvane-corpus ]] || {
    echo "Build first: cmake --preset dev && cmake --build --preset dev" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bin/morvane-corpus" "$work/articles" 1000 600 "$work/hugo/content/posts"
mkdir -p "$work/app" "$work/hugo/layouts/_default"
cp -r "$build/bin/template1" "$build/bin/template1_novideo" "$build/bin/appimages" "$work/app/"
cat > "$work/hugo/hugo.toml" <<'TOML'
baseURL = "http://localhost/"
disableKinds = ["taxonomy", "term", "RSS", "sitemap", "robotsTXT", "404", "home", "section"]
TOML
cat > "$work/hugo/layouts/_default/single.html" <<'HTML'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{{ .Title }}</title></head>
<body><main><h1>{{ .Title }}</h1>{{ .Content }}</main></body></html>
HTML

morvane() {
    "$build/bin/morvane-cli" build --app-folder "$work/app" --articles "$work/articles" \
        --main "article 0000 about sleep.txt" --featured "article 0001 about stress.txt" \
        --featured "article 0002 about exercise.txt" --featured "article 0003 about food.txt" \
        --featured "article 0004 about friends.txt" --seed 1 --site-name "Benchmark" >/dev/null 2>&1
}
hugo_build() {
    hugo --quiet --source "$work/hugo" --destination "$work/hugo/public" --cacheDir "$work/hugo-cache" \
        --cleanDestinationDir >/dev/null 2>&1
}
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One untimed run each fills the caches.
morvane
hugo_build
morvane_times=()
hugo_times=()
for ((i = 0; i < repetitions; i++)); do
    morvane_times+=("$(milliseconds morvane)")
    hugo_times+=("$(milliseconds hugo_build)")
done

pages=$(find "$work/app/output/template1" -maxdepth 1 -name '*.html' | wc -l)
hugo_pages=$(find "$work/hugo/public" -name '*.html' | wc -l)
morvane_median=$(printf '%s\n' "${morvane_times[@]}" | median)
hugo_median=$(printf '%s\n' "${hugo_times[@]}" | median)
echo "pages: Morvane $pages, Hugo $hugo_pages ($repetitions runs each, $(nproc) cores)"
echo "Morvane runs (ms): ${morvane_times[*]}"
echo "Hugo runs (ms):    ${hugo_times[*]}"
echo "median Morvane: ${morvane_median} ms"
echo "median Hugo:    ${hugo_median} ms"
awk -v m="$morvane_median" -v h="$hugo_median" 'BEGIN { printf "ratio Morvane/Hugo: %.2f\n", m / h }'
