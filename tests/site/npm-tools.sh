# Sourced by the site checks: makes sure the npm tools pinned in package.json (next to this file)
# are installed, with one clear line and exit code 2 when they cannot be.

# install_npm_tools DIR
install_npm_tools() {
  local dir=$1 tool
  # The pinned versions run on Debian 12's Node (18.19 and later); npm ci --engine-strict refuses
  # one that does not fit the installed Node instead of letting it fail halfway through a check.
  if ! node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 18 || (a === 18 && b >= 19) ? 0 : 1)' 2>/dev/null; then
    echo "error: the site checkers need Node.js 18.19 or later; found $(node --version 2>/dev/null || echo none)" >&2
    exit 2
  fi
  for tool in html-validate linkinator lighthouse; do
    if [ ! -x "$dir/node_modules/.bin/$tool" ]; then
      echo "Installing the site checkers (npm ci in $dir) ..."
      if ! (cd "$dir" && npm ci --engine-strict --no-audit --no-fund --loglevel=warn); then
        echo "error: npm ci failed in $dir" >&2
        exit 2
      fi
      return
    fi
  done
}
