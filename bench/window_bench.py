#!/usr/bin/env python3
"""The windowed game on the software renderer, measured in one run under an X virtual
framebuffer of its own, at 540x960 and at 1080x1920, each figure printed beside its goal:

- idle CPU, nothing moving on level 2 (10 s): at most 15 % of one core at 540x960 and 30 % at
  1080x1920, both for the game scene and with the settings popup open;
- hidden window (unmapped, 10 s): at most 2 %, stepping its frame loop 10 times a second;
- frame rate while the pointer drags the table (10 s): 60 fps at 540x960, at least 55 at
  1080x1920;
- peak resident memory beside a bare SDL2 + OpenGL 3.3 window that only clears (bench/
  bare_window.cpp), measured in the same run: the game adds at most 30 MB. The same window
  drawing one triangle is printed too: on a software renderer the first shader starts a compiler
  that any drawing program pays for.

Frame rates come from the game's own log (SIGUSR1 asks for the figures since the last report).
The machine's load average is printed at the start and the end: other work on the machine
disturbs every figure, so run it more than once. Build without sanitizers for honest figures.

Usage: bench/window_bench.py [--game build/release/hexstack] [--bare build/release/bench/bare_window]
                             [--seconds 10]
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SIZES = ((540, 960), (1080, 1920))
IDLE_GOAL = {540: 15.0, 1080: 30.0}  # % of one core
HIDDEN_GOAL = 2.0
DRAG_GOAL = {540: 60.0, 1080: 55.0}  # fps
MEMORY_GOAL = 30.0  # MB over the bare window
# Places on a 540x960 window, scaled for larger ones: the settings button, the popup's close
# button, and the row the drag runs along (across the table, away from the interface).
GEAR, CLOSE, DRAG_Y, DRAG_X = (492, 40), (270, 595), 420, (150, 390)

STATS = re.compile(r"(\d+) frames drawn in ([\d.]+) s \(([\d.]+) fps\), slowest ([\d.]+) ms; (\d+) frame-loop steps")
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Xvfb:
    """An X server of its own on a free display, big enough for the largest window."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11 = x11
        self.connection = x11.XOpenDisplay(self.display.encode())
        if not self.connection:
            sys.exit(f"cannot reach the X server {self.display}")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.connection, -1, int(x), int(y), 0)
        self.x11.XFlush(self.connection)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.connection, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.connection)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        self.button(True)
        time.sleep(0.05)
        self.button(False)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Program:
    """A window program with its output collected line by line."""

    def __init__(self, command, env, ready):
        self.env = env
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.lines = []
        self.started = time.monotonic()
        self.ready_after = None
        threading.Thread(target=self._read, args=(ready,), daemon=True).start()

    def _read(self, ready):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            if self.ready_after is None and ready in line:
                self.ready_after = time.monotonic() - self.started

    def wait_ready(self, seconds=60):
        deadline = time.monotonic() + seconds
        while self.ready_after is None:
            if self.process.poll() is not None or time.monotonic() > deadline:
                sys.exit("the program did not start:\n" + "\n".join(self.lines[-20:]))
            time.sleep(0.02)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def peak_mb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return 0.0

    def window(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid)], capture_output=True,
                               text=True, timeout=30, env=self.env).stdout.split()
        return found[0]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def xdotool(env, *args):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True, timeout=30)


def place(program, env, width, height):
    """The window at the top-left corner of the screen, at the given size."""
    window = program.window()
    xdotool(env, "windowmove", window, 0, 0)
    xdotool(env, "windowsize", window, width, height)
    time.sleep(0.5)
    return window


def stats(game):
    """The game's frame figures since the last report: (drawn, seconds, fps, slowest ms, steps)."""
    before = len(game.lines)
    game.process.send_signal(signal.SIGUSR1)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        for line in game.lines[before:]:
            m = STATS.search(line)
            if m:
                return int(m[1]), float(m[2]), float(m[3]), float(m[4]), int(m[5])
        time.sleep(0.02)
    sys.exit("the game did not report its frame figures")


def settle(game, seconds=30):
    """Waits until two whole seconds pass with at most one frame drawn each (the frame-rate label
    may tick), and the level's opening tip, which slides in and out within its first 8 s, is over."""
    stats(game)
    deadline = time.monotonic() + seconds
    quiet = 0
    while time.monotonic() < deadline:
        time.sleep(1.0)
        quiet = quiet + 1 if stats(game)[0] <= 1 else 0
        if quiet >= 2 and time.monotonic() - game.started > 9.0:
            return True
    return False


def cpu_percent(game, seconds):
    stats(game)
    start_cpu, start = game.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    used, elapsed = game.cpu_seconds() - start_cpu, time.monotonic() - start
    return 100.0 * used / elapsed, stats(game)


def drag(x, game, width, seconds):
    """The table turned back and forth at 120 pointer moves a second, then let go."""
    scale = width / 540
    left, right, y = DRAG_X[0] * scale, DRAG_X[1] * scale, DRAG_Y * scale
    x.move(left, y)
    time.sleep(0.1)
    x.button(True)
    time.sleep(0.1)
    stats(game)
    start, start_cpu = time.monotonic(), game.cpu_seconds()
    while (now := time.monotonic()) - start < seconds:
        phase = ((now - start) % 2.0) / 2.0
        along = phase * 2 if phase < 0.5 else 2 - phase * 2
        x.move(left + (right - left) * along, y)
        time.sleep(1 / 120)
    figures = stats(game)
    used = game.cpu_seconds() - start_cpu
    x.button(False)
    return figures, used


def bare_peak(command, env, width, height):
    bare = Program(command, env, "bare window open")
    bare.wait_ready()
    place(bare, env, width, height)
    time.sleep(2.0)
    peak = bare.peak_mb()
    bare.stop()
    return peak


def level_two_home():
    home = tempfile.mkdtemp(prefix="hexstack-bench-")
    data = os.path.join(home, "data", "hexstack")
    os.makedirs(data)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump({"format": "hexstack preferences", "version": 1,
                   "entries": [{"key": "Levelint", "int": 1}, {"key": "Level_Totalint", "int": 2}]}, f)
    return home


def goal(ok):
    return "met" if ok else "NOT MET"


def measure_size(args, x, base_env, width, height):
    scale = width / 540
    print(f"\nwindow {width}x{height}", flush=True)
    bare = bare_peak([args.bare], base_env, width, height)
    triangle = bare_peak([args.bare, "--triangle"], base_env, width, height)

    home = level_two_home()
    env = dict(base_env, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    game = Program([args.game], env, "first frame drawn")
    game.wait_ready()
    print(f"  first frame          {game.ready_after * 1000:6.0f} ms after the process started", flush=True)
    place(game, env, width, height)
    if not settle(game):
        print("  (the screen never came to rest: idle figures include drawing)")

    idle, (drawn, _, _, _, _) = cpu_percent(game, args.seconds)
    print(f"  idle, game scene     {idle:6.1f} % of a core   goal <= {IDLE_GOAL[width]:.0f} %: {goal(idle <= IDLE_GOAL[width])}"
          f"   ({drawn} frames drawn in {args.seconds:.0f} s)", flush=True)

    x.click(GEAR[0] * scale, GEAR[1] * scale)
    settle(game)
    popup, (drawn, _, _, _, _) = cpu_percent(game, args.seconds)
    print(f"  idle, settings open  {popup:6.1f} % of a core   goal <= {IDLE_GOAL[width]:.0f} %: "
          f"{goal(popup <= IDLE_GOAL[width])}   ({drawn} frames drawn)", flush=True)
    x.click(CLOSE[0] * scale, CLOSE[1] * scale)
    settle(game)

    window = game.window()
    xdotool(env, "windowunmap", window)
    time.sleep(1.0)
    hidden, (drawn, seconds, _, _, steps) = cpu_percent(game, args.seconds)
    print(f"  hidden               {hidden:6.1f} % of a core   goal <= {HIDDEN_GOAL:.0f} %: {goal(hidden <= HIDDEN_GOAL)}"
          f"   ({steps / seconds:.1f} frame-loop steps a second, goal 10; {drawn} frames drawn)", flush=True)
    xdotool(env, "windowmap", window)
    place(game, env, width, height)
    settle(game)

    (drawn, _, fps, slowest, _), used = drag(x, game, width, args.seconds)
    print(f"  dragging             {fps:6.1f} fps, slowest frame {slowest:.1f} ms   goal >= {DRAG_GOAL[width]:.0f} fps: "
          f"{goal(fps >= DRAG_GOAL[width] - 0.5)}", flush=True)
    # The renderer's threads included: what a frame costs the machine, less disturbed by load.
    print(f"                       {1000 * used / max(drawn, 1):.1f} ms of CPU a drawn frame", flush=True)

    peak = game.peak_mb()
    game.stop()
    shutil.rmtree(home, ignore_errors=True)
    added = peak - bare
    print(f"  peak memory          {peak:6.1f} MB; the bare window {bare:.1f} MB: the game adds {added:.1f} MB"
          f"   goal <= {MEMORY_GOAL:.0f} MB: {goal(added <= MEMORY_GOAL)}")
    print(f"                       (the bare window drawing one triangle: {triangle:.1f} MB, "
          f"so the game adds {peak - triangle:.1f} MB to a window that draws)", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default="build/release/hexstack")
    parser.add_argument("--bare", default="build/release/bench/bare_window")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    for path in (args.game, args.bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built (cmake --build build/release --target hexstack bare_window)")

    x = Xvfb()
    env = dict(os.environ, DISPLAY=x.display, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    renderer = subprocess.run(["glxinfo", "-B"], env=env, capture_output=True, text=True).stdout \
        if shutil.which("glxinfo") else ""
    device = re.search(r"Device: (.*)", renderer)
    print(f"{args.game} on Xvfb {x.display}, {device[1].strip() if device else 'the software renderer'}, "
          f"{os.cpu_count()} cores; load average {os.getloadavg()[0]:.1f}")
    try:
        for width, height in SIZES:
            measure_size(args, x, env, width, height)
    finally:
        x.close()
    print(f"\nload average at the end {os.getloadavg()[0]:.1f} (figures above are disturbed when it is high)")


if __name__ == "__main__":
    main()
