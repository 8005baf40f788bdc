#!/usr/bin/env python3
"""The windowed game's start-up and size, measured under the X virtual framebuffer with the
software renderer: the time from starting the process to its first drawn frame (seen on its log
line), the frame rate while the pointer drags the table for a while, and the peak resident memory.
Prints the figures and their ratios to the goals (first frame 300 ms, 60 frames a second, 80 MB).
Build without sanitizers for honest figures.

Usage: xvfb-run -a -s "-screen 0 540x960x24" bench/window_bench.py [binary] [seconds]
       (binary defaults to build/release/hexstack)
"""
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/hexstack"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
home = tempfile.mkdtemp(prefix="hexstack-bench-")
env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
           LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")

started = time.monotonic()
game = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
first_frame = None
lines = []


def read():
    global first_frame
    for line in game.stdout:
        lines.append(line)
        if first_frame is None and "first frame drawn" in line:
            first_frame = time.monotonic() - started


reader = threading.Thread(target=read, daemon=True)
reader.start()
while first_frame is None and time.monotonic() - started < 60 and game.poll() is None:
    time.sleep(0.005)


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=False)


# Drag back and forth across the board for most of the run.
left, right = 120, 420
xdo("mousemove", left, 480)
xdo("mousedown", 1)
end = time.monotonic() + seconds
while time.monotonic() < end:
    for a, b in ((left, right), (right, left)):
        for step in range(1, 11):
            xdo("mousemove", a + (b - a) * step // 10, 480)
            time.sleep(0.02)
xdo("mouseup", 1)

peak_kb = 0
with open(f"/proc/{game.pid}/status") as status:
    for line in status:
        if line.startswith("VmHWM:"):
            peak_kb = int(line.split()[1])
game.terminate()
game.wait(timeout=30)
reader.join(timeout=5)

fps = slowest = None
for line in lines:
    m = re.search(r"frames in [\d.]+ s \(([\d.]+) fps\), slowest ([\d.]+) ms", line)
    if m:
        fps, slowest = float(m.group(1)), float(m.group(2))

print(f"binary: {binary}")
if first_frame is not None:
    print(f"first frame: {first_frame * 1000:.0f} ms after the process started "
          f"({first_frame * 1000 / 300:.2f} of the 300 ms goal)")
else:
    print("first frame: not seen")
if fps is not None:
    print(f"frame rate while dragging: {fps:.1f} fps, slowest frame {slowest:.1f} ms ({fps / 60:.2f} of 60 fps)")
print(f"peak resident memory: {peak_kb / 1024:.1f} MB ({peak_kb / 1024 / 80:.2f} of the 80 MB goal)")
