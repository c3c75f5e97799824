#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# A name of the form "command:package" installs the package only when the command is missing
# (for tools such as npm that may come from elsewhere).
set -euo pipefail

missing=()
for wanted in "$@"; do
    if [[ $wanted == *:* ]]; then
        command -v "${wanted%%:*}" >/dev/null 2>&1 || missing+=("${wanted#*:}")
    elif ! dpkg-query -W -f='${Status}' "$wanted" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$wanted")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
