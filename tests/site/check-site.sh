#!/usr/bin/env bash
# Builds the demo site with both template sets, with and without the video spot, each
# without and with a site address (--site-url, with an https button link), and checks every
# built page:
#   - html-validate (config next to this script)   -> no errors
#   - linkinator over all pages                      -> no broken site-local link
#   - check-refs.py: stylesheet url()s and links with a fragment name existing files and ids
#   - tidy -q -e on every page                       -> no errors (warnings are fine)
#   - no template tag left unfilled, and the video player present exactly when
#     a video id was given
#   - sitemap.xml and robots.txt present exactly when a site address was given
#
# Usage: tests/site/check-site.sh MORVANE_CLI APP_FOLDER
#   MORVANE_CLI  path of the morvane-cli executable
#   APP_FOLDER   folder holding the application data (template sets, apparticles,
#                appimages, ...); it is copied, never written to
# Set KEEP_SITES=1 to keep the built sites (their folder is printed at the end).

set -u -o pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 MORVANE_CLI APP_FOLDER" >&2
  exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cli=$(realpath "$1" 2>/dev/null) || cli="$1"
app=$(realpath "$2" 2>/dev/null) || app="$2"

if [ ! -x "$cli" ]; then
  echo "error: $1 is not an executable file" >&2
  exit 2
fi
if [ ! -d "$app" ]; then
  echo "error: $2 is not a folder" >&2
  exit 2
fi

# ---- tools -------------------------------------------------------------------

# shellcheck source=npm-tools.sh
source "$here/npm-tools.sh"
install_npm_tools "$here"

if ! command -v tidy >/dev/null 2>&1; then
  echo "Installing tidy ..."
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  if ! { "${sudo_cmd[@]}" apt-get update -qq >/dev/null &&
         DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq tidy >/dev/null; }; then
    echo "error: could not install tidy" >&2
    exit 2
  fi
fi

htmlvalidate="$here/node_modules/.bin/html-validate"
linkinator="$here/node_modules/.bin/linkinator"

# ---- demo values -----------------------------------------------------------------

video_id="fWFuQR_Wt4M"
site_name="Depression Fighters"
headline="Depression Fighters - Get Rid of Depression"
description="Learn How to Get Rid of Depression without Pills!"
footer="Depression Fighters - All Rights Reserved"
ad_title="Best Program to Get Rid of Depression"
ad_description="Solid program with tons of positive reviews."
button_text="Click Here to Access"

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-site-check.XXXXXX")
if [ "${KEEP_SITES:-0}" != "1" ]; then
  trap 'rm -rf "$work"' EXIT
fi

passed=0
failed=0
summary=()

# record CASE CHECK STATUS [DETAIL]
record() {
  if [ "$3" = "ok" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  summary+=("$(printf '%-22s %-14s %-4s %s' "$1" "$2" "$3" "${4:-}")")
}

# indent < text : shows a tool's output under the case it belongs to
indent() {
  sed 's/^/    /'
}

# build_site VARIATION KIND ADDRESS APPDIR LOG : prints the built site folder
build_site() {
  local variation=$1 kind=$2 address=$3 dir=$4 log=$5
  local extra=()
  if [ "$address" = "address" ]; then
    extra=(--site-url "https://example.com/" --button-url "https://example.com/offer")
  fi
  if [ "$kind" = "video" ]; then
    "$cli" demo --app-folder "$dir" --variation "$variation" "${extra[@]}" 2>"$log"
    return
  fi
  local background="$dir/appimages/Image288.jpg"
  if [ ! -f "$background" ]; then
    background=$(find "$dir/appimages" -maxdepth 1 -type f -iname '*.jpg' 2>/dev/null | sort | head -n 1)
    echo "note: appimages/Image288.jpg is missing, using ${background:-no picture}" >>"$log"
  fi
  "$cli" build --app-folder "$dir" --variation "$variation" \
    --articles "$dir/apparticles" \
    --main "can kids get depressed.txt" \
    --featured "dangers of depression.txt" \
    --featured "depression explained.txt" \
    --featured "depression fighting foods.txt" \
    --featured "signs and symptoms.txt" \
    --background "$background" \
    --site-name "$site_name" --headline "$headline" --description "$description" \
    --footer "$footer" --ad-title "$ad_title" --ad-description "$ad_description" \
    --button-text "$button_text" "${extra[@]}" 2>"$log"
}

# Prints the broken links of a linkinator JSON report that point into the site.
# Outside addresses (including the bare "http://" placeholder of an unset button
# link) are not part of the site and are left out.
broken_local_links() {
  # shellcheck disable=SC2016 # JavaScript, not shell
  node -e '
    const report = JSON.parse(require("fs").readFileSync(0, "utf8"));
    const links = Array.isArray(report.links) ? report.links : [];
    const broken = links.filter(l => l.state === "BROKEN" && !/^https?:\/\//i.test(l.url));
    const checked = links.filter(l => l.state === "OK").length;
    for (const l of broken) console.log(`${l.url} (status ${l.status}) in ${l.parent || "(start page)"}`);
    if (checked === 0) console.log("no link was checked at all");
  '
}

for variation in 1 2; do
  for kind in video novideo; do
    for address in plain address; do
      name="template$variation $kind"
      [ "$address" = "plain" ] || name+=" +url"
      echo "== $name"
      dir="$work/v$variation-$kind-$address"
      mkdir -p "$dir"
      cp -a "$app/." "$dir/"
      log="$dir.build.log"

      out=$(build_site "$variation" "$kind" "$address" "$dir" "$log")
      rc=$?
      site=$(printf '%s\n' "$out" | tail -n 1)
      if [ $rc -ne 0 ] || [ -z "$site" ] || [ ! -f "$site/index.html" ]; then
        echo "  build failed (exit $rc), output:"
        { printf '%s\n' "$out"; cat "$log"; } | tail -n 20 | indent
        record "$name" build FAIL "exit $rc"
        continue
      fi
      pages=("$site"/*.html)
      echo "  built ${#pages[@]} pages in $site"
      if [ "$(printf '%s\n' "$out" | grep -c .)" -ne 1 ]; then
        record "$name" build FAIL "stdout is not one line"
      else
        record "$name" build ok "${#pages[@]} pages"
      fi

      # html-validate
      if hv_out=$("$htmlvalidate" --config "$here/.htmlvalidate.json" "${pages[@]}" 2>&1); then
        record "$name" html-validate ok
      else
        printf '%s\n' "$hv_out" | tail -n 40 | indent
        record "$name" html-validate FAIL "$(printf '%s\n' "$hv_out" | grep -Eo '[0-9]+ errors?' | head -n 1)"
      fi

      # linkinator: every page is a start point, so pages that no other page links to are checked too.
      mapfile -t starts < <(cd "$site" && find . -type f -name '*.html' -printf '%P\n' | sort)
      if lk_json=$("$linkinator" "${starts[@]}" --server-root "$site" --recurse \
            --skip '^(?!https?://(localhost|127\.0\.0\.1)[:/])' --format json 2>"$dir.linkinator.err"); [ -n "$lk_json" ]; then
        if lk_broken=$(printf '%s\n' "$lk_json" | broken_local_links) && [ -z "$lk_broken" ]; then
          record "$name" linkinator ok
        else
          printf '%s\n' "$lk_broken" | head -n 15 | indent
          [ "$(printf '%s\n' "$lk_broken" | grep -c .)" -le 15 ] || echo "    ..."
          record "$name" linkinator FAIL "$(printf '%s\n' "$lk_broken" | grep -c .) problem(s)"
        fi
      else
        indent <"$dir.linkinator.err"
        record "$name" linkinator FAIL "no report"
      fi

      # stylesheet url()s and fragment links, which linkinator does not follow
      if refs_out=$(python3 "$here/check-refs.py" "$site" 2>&1); then
        record "$name" references ok
      else
        printf '%s\n' "$refs_out" | head -n 15 | indent
        record "$name" references FAIL "$(printf '%s\n' "$refs_out" | grep -c .) problem(s)"
      fi

      # tidy: exit 1 means warnings only, 2 means errors
      tidy_bad=0
      for page in "${pages[@]}"; do
        tidy_out=$(tidy -q -e "$page" 2>&1)
        if [ $? -ge 2 ]; then
          tidy_bad=$((tidy_bad + 1))
          echo "  tidy errors in ${page##*/}:"
          printf '%s\n' "$tidy_out" | grep -i 'error' | head -n 10 | indent
        fi
      done
      if [ $tidy_bad -eq 0 ]; then
        record "$name" tidy ok
      else
        record "$name" tidy FAIL "$tidy_bad page(s) with errors"
      fi

      # every tag filled in, and the video player exactly where a video id was given
      content_bad=()
      left=$(cd "$site" && grep -Eo '#[A-Z][A-Z0-9_]*#' ./*.html | sed 's|^\./||' | sort -u)
      [ -z "$left" ] || content_bad+=("unfilled tags: $(printf '%s\n' "$left" | head -n 5 | tr '\n' ' ')")
      with_player=$(grep -l "youtube-nocookie.com/embed/$video_id" "${pages[@]}" | wc -l)
      any_frame=$(grep -il '<iframe' "${pages[@]}" | wc -l)
      if [ "$kind" = "video" ]; then
        [ "$with_player" -eq "${#pages[@]}" ] || content_bad+=("video player on $with_player of ${#pages[@]} pages")
      else
        [ "$any_frame" -eq 0 ] || content_bad+=("iframe on $any_frame page(s) of a site without video")
      fi
      if [ "$address" = "address" ]; then
        [ -f "$site/sitemap.xml" ] && [ -f "$site/robots.txt" ] || content_bad+=("sitemap.xml or robots.txt missing")
        [ "$(grep -l '<link rel="canonical" href="https://example.com/' "${pages[@]}" | wc -l)" -eq "${#pages[@]}" ] ||
          content_bad+=("a page without its canonical link")
      else
        [ ! -e "$site/sitemap.xml" ] && [ ! -e "$site/robots.txt" ] || content_bad+=("sitemap.xml or robots.txt without a site address")
      fi
      if [ ${#content_bad[@]} -eq 0 ]; then
        record "$name" content ok
      else
        printf '%s\n' "${content_bad[@]}" | indent
        record "$name" content FAIL "${content_bad[0]}"
      fi
    done
  done
done

echo
echo "Summary"
printf '%s\n' "${summary[@]}"
if [ "${KEEP_SITES:-0}" = "1" ]; then
  echo "built sites kept in $work"
fi
echo
echo "site-checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
