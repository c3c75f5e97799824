#!/usr/bin/env python3
"""Starts window programs on the current X display and measures each: the seconds from its start
until its first window is on screen and painted, and its peak resident memory (VmHWM) once it has
settled. The programs run alternately, RUNS times each; the medians and the ratios of the first
program to the second are printed.

usage: window_probe.py --runs N --settle SECONDS PROGRAM BASELINE
"""
import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

# The root window is painted in this colour; a window is painted once its pixels differ from it.
ROOT_RGB = (0x12, 0x34, 0x56)
TIMEOUT = 30.0


def pixel_at(window, x, y):
    image = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue, green, red = image.data[0], image.data[1], image.data[2]
    return (red, green, blue)


def wait_for_map(disp, deadline):
    while time.monotonic() < deadline:
        while disp.pending_events():
            event = disp.next_event()
            if event.type == X.MapNotify:
                return event.window
        select.select([disp.fileno()], [], [], 0.005)
    raise TimeoutError("no window was mapped")


def wait_for_paint(window, deadline):
    geometry = window.get_geometry()
    points = [(geometry.width // 2, geometry.height // 2), (geometry.width // 4, geometry.height // 4)]
    while time.monotonic() < deadline:
        if all(pixel_at(window, x, y) != ROOT_RGB for x, y in points):
            return
        time.sleep(0.001)
    raise TimeoutError("the window was never painted")


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def measure(disp, root, program, settle):
    root.clear_area(0, 0, 0, 0)
    disp.sync()
    while disp.pending_events():
        disp.next_event()
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT
        window = wait_for_map(disp, deadline)
        wait_for_paint(window, deadline)
        on_screen = time.monotonic() - start
        time.sleep(settle)
        return on_screen, peak_memory_kib(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("program")
    parser.add_argument("baseline")
    args = parser.parse_args()

    disp = display.Display()
    screen = disp.screen()
    colour = screen.default_colormap.alloc_color(*(c * 257 for c in ROOT_RGB)).pixel
    root = screen.root
    root.change_attributes(background_pixel=colour, event_mask=X.SubstructureNotifyMask)

    results = {args.program: [], args.baseline: []}
    for _ in range(args.runs):
        for program in (args.baseline, args.program):
            results[program].append(measure(disp, root, program, args.settle))

    def medians(program):
        runs = results[program]
        return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)

    time_p, memory_p = medians(args.program)
    time_b, memory_b = medians(args.baseline)
    print(f"{'program':<40} {'on screen (ms)':>15} {'peak memory (MiB)':>18}")
    for name, (t, m) in ((args.program, (time_p, memory_p)), (args.baseline, (time_b, memory_b))):
        print(f"{os.path.basename(name):<40} {t * 1000:>15.1f} {m / 1024:>18.1f}")
    print(f"median of {args.runs} runs each, started alternately")
    print(f"time ratio: {time_p / time_b:.2f}x (goal: within 3x)")
    print(f"memory ratio: {memory_p / memory_b:.2f}x (goal: within 3x)")
    return 0 if time_p <= 3 * time_b and memory_p <= 3 * memory_b else 1


if __name__ == "__main__":
    sys.exit(main())
