#!/usr/bin/env bash
# How fast the Morvane window is on screen, and its peak memory, against a bare QMainWindow with one
# label: both run alternately under one Xvfb (RUNS times each, 7 by default); the script prints the
# medians and the two ratios, and exits 1 when either ratio is above 3.
# "On screen" is the time from the start of the program until its window is mapped and painted;
# the peak memory (VmHWM) is read after SETTLE seconds (2 by default), once the rule file is loaded.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's own Python, which python3-xlib installs into.
tools/install-packages.sh xvfb xauth python3 python3-xlib
cmake --preset dev >/dev/null
cmake --build --preset dev --target morvane bench_bare_window

bin=build/dev/bin
xvfb-run -a -s "-screen 0 1366x768x24" \
    /usr/bin/python3 bench/window_probe.py --runs "${RUNS:-7}" --settle "${SETTLE:-2}" "$bin/morvane" "$bin/bench_bare_window"
