#!/usr/bin/env bash
# Scores the demo site of both designs with Lighthouse, as search engines and visitors meet it:
# built without the video spot, with an https ad button and the site address https://example.com/,
# served over loopback and opened in Debian's headless Chromium. The main page and one article page
# of each design must reach
#   SEO 100, Best Practices 100, Accessibility 100, Performance 95 or more (a page that misses only
#   the performance gate is scored up to three times: one run can be slowed by a busy machine).
# Prints the scores (and the audits that missed on a page below a gate).
#
# Usage: tests/site/lighthouse.sh MORVANE_CLI APP_FOLDER
#   MORVANE_CLI  path of the morvane-cli executable
#   APP_FOLDER   folder holding the application data; it is copied, never written to
# Set KEEP_REPORTS=1 to keep the built sites and the JSON reports (their folder is printed).

set -u -o pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 MORVANE_CLI APP_FOLDER" >&2
  exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cli=$(realpath "$1" 2>/dev/null) || cli="$1"
app=$(realpath "$2" 2>/dev/null) || app="$2"
article_page="signs-and-symptoms.html"

if [ ! -x "$cli" ] || [ ! -d "$app" ]; then
  echo "error: $1 must be an executable file and $2 a folder" >&2
  exit 2
fi

# shellcheck source=npm-tools.sh
source "$here/npm-tools.sh"
install_npm_tools "$here"

chrome=$(command -v chromium || true)
if [ -z "$chrome" ]; then
  echo "error: Debian's chromium is not installed (apt-get install chromium)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-lighthouse.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  if [ "${KEEP_REPORTS:-0}" != "1" ]; then
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# serve FOLDER : starts a loopback web server on FOLDER and sets $server and $port
serve() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port" >"$work/server.log" 2>&1 &
  server=$!
  python3 - "$port" <<'PY' || { echo "error: the web server on port $port did not start" >&2; exit 2; }
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/", timeout=1)
        sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
}

stop_server() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=""
}

# score_page URL REPORT NAME : runs Lighthouse on the page, prints its scores and the audits that
# missed below a gate; returns 0 when every gate is met, 3 when only performance missed, 1 otherwise.
score_page() {
  CHROME_PATH="$chrome" "$here/node_modules/.bin/lighthouse" "$1" \
    --quiet --output=json --output-path="$2" \
    --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync --no-first-run" \
    2>"$2.log"
  # shellcheck disable=SC2016 # JavaScript, not shell
  node -e '
    const fs = require("fs");
    const [file, name] = process.argv.slice(1);
    let report;
    try { report = JSON.parse(fs.readFileSync(file, "utf8")); } catch (e) {
      console.log(`${name}: no report (${e.message})`); process.exit(1);
    }
    const gates = {performance: 95, accessibility: 100, "best-practices": 100, seo: 100};
    const missed = [];
    const scores = Object.entries(gates).map(([id, gate]) => {
      const category = report.categories[id];
      const score = category && category.score !== null ? Math.round(category.score * 100) : NaN;
      if (!(score >= gate)) {
        missed.push(id);
        for (const ref of (category ? category.auditRefs : [])) {
          const audit = report.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1)
            console.log(`    ${id}: ${audit.id} (${audit.title}) ${audit.displayValue || ""}`);
        }
      }
      return `${category ? category.title : id} ${Number.isNaN(score) ? "-" : score}`;
    });
    if (report.runtimeError) console.log(`    ${report.runtimeError.code}: ${report.runtimeError.message}`);
    const ok = !report.runtimeError && missed.length === 0;
    console.log(`${name.padEnd(34)} ${scores.join("  ")}  ${ok ? "ok" : "FAIL"}`);
    process.exit(ok ? 0 : !report.runtimeError && missed.length === 1 && missed[0] === "performance" ? 3 : 1);
  ' "$2" "$3"
}

passed=0
failed=0
for variation in 1 2; do
  dir="$work/app$variation"
  mkdir -p "$dir"
  cp -a "$app/." "$dir/"
  if ! site=$("$cli" demo --app-folder "$dir" --variation "$variation" --seed 1 --video-id "" \
        --button-url "https://example.com/offer" --site-url "https://example.com/" 2>"$dir.build.log"); then
    sed 's/^/    /' "$dir.build.log"
    echo "template$variation: the demo site could not be built"
    failed=$((failed + 1))
    continue
  fi
  serve "$site"
  for page in index.html "$article_page"; do
    # Performance is timed on this machine: a page that misses only that gate is scored again, up to
    # three runs in all, since another program busy on the machine slows one run down.
    for attempt in 1 2 3; do
      report="$work/template$variation-${page%.html}-$attempt.json"
      score_page "http://127.0.0.1:$port/$page" "$report" "template$variation $page"
      result=$?
      if [ "$result" -ne 3 ] || [ "$attempt" -eq 3 ]; then
        break
      fi
      echo "    performance missed its gate on run $attempt: scoring the page again"
    done
    if [ "$result" -eq 0 ]; then
      passed=$((passed + 1))
    else
      tail -n 5 "$report.log" | sed 's/^/    /'
      failed=$((failed + 1))
    fi
  done
  stop_server
done

if [ "${KEEP_REPORTS:-0}" = "1" ]; then
  echo "reports kept in $work"
fi
echo "lighthouse: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
