#!/usr/bin/env python3
"""A real window: run a hexstack binary under the X virtual framebuffer (started by xvfb-run
around this script), wait for its first frame, check that the picture holds the board and the
interface, drag across the table and click with real pointer events, check that the picture
answered where asked, then ask the program to quit and check that it exits cleanly.

Usage: window_test.py <binary> [--drag-turns] [--click X,Y]
  --drag-turns   the board must change more after the drag than when left alone
  --click X,Y    click there (pixels from the top-left); the board must change after it
  --f12          press F12: the screenshot it saves must be a readable PNG of the window
DISPLAY must name an X server of 540x960 or larger.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
import zlib

from screen import HEIGHT, WIDTH, expect_clean_exit, fail, screenshot, xdo





def region(shot, x0, y0, x1, y1):
    width, _, data = shot
    pixels = []
    for y in range(y0, y1, 2):
        row = data[(y * width + x0) * 3:(y * width + x1) * 3]
        pixels.extend(tuple(row[i:i + 3]) for i in range(0, len(row), 6))
    return pixels


def distinct_colours(pixels):
    return len({(r >> 4, g >> 4, b >> 4) for r, g, b in pixels})


def difference(a, b):
    """Mean absolute difference per channel, 0..255."""
    total = sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb))
    return total / (3 * max(len(a), 1))


def read_png(path):
    """Width, height and RGBA rows of a PNG, with every chunk's checksum verified."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at, idat, header = 8, b"", None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc = int.from_bytes(data[at + 8 + length:at + 12 + length], "big")
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad checksum on {kind}")
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        raise ValueError("unexpected pixel data layout")
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]



def drag(x0, y, x1, steps=12):
    xdo("mousemove", x0, y)
    time.sleep(0.2)
    xdo("mousedown", 1)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        xdo("mousemove", x0 + (x1 - x0) * i // steps, y)
        time.sleep(0.05)
    time.sleep(0.2)
    xdo("mouseup", 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--drag-turns", action="store_true")
    parser.add_argument("--click", default=None)
    parser.add_argument("--f12", action="store_true")
    args = parser.parse_args()
    binary = args.binary
    home = tempfile.mkdtemp(prefix="hexstack-e2e-")
    env = dict(os.environ,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
               # The system's GL and D-Bus libraries keep allocations past exit; our own leaks are
               # the unit tests' business.
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    log = open(os.path.join(home, "hexstack.log"), "w+")
    started = time.monotonic()
    game = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT)

    def stop_and_fail(message):
        game.kill()
        game.wait()
        log.seek(0)
        print(log.read()[-4000:])
        fail(message)

    # The first frame: the screen stops being one flat colour.
    board = (40, 200, WIDTH - 40, HEIGHT - 200)
    first = None
    while time.monotonic() - started < 90:
        if game.poll() is not None:
            stop_and_fail(f"the program exited early with code {game.returncode}")
        shot = screenshot()
        if distinct_colours(region(shot, 0, 0, WIDTH, HEIGHT)) > 4:
            first = shot
            break
        time.sleep(0.25)
    if first is None:
        stop_and_fail("no frame was drawn within 90 s")
    print(f"first frame seen after {time.monotonic() - started:.2f} s", flush=True)

    time.sleep(3.0)  # the level builds its board
    before = screenshot()
    colours = distinct_colours(region(before, *board))
    if colours < 12:
        stop_and_fail(f"the board area shows only {colours} distinct colours")
    time.sleep(1.0)
    idle = screenshot()
    idle_change = difference(region(before, *board), region(idle, *board))

    # A drag across the middle turns the table.
    drag(WIDTH // 2 - 150, HEIGHT // 2, WIDTH // 2 + 150)
    time.sleep(0.5)
    dragged = screenshot()
    drag_change = difference(region(idle, *board), region(dragged, *board))
    print(f"board change: idle {idle_change:.2f}, after the drag {drag_change:.2f}", flush=True)
    if args.drag_turns and drag_change < max(3 * idle_change, 1.0):
        stop_and_fail("the picture did not answer the drag")

    # A click: a press and a release in place.
    time.sleep(2.0)
    settled = screenshot()
    x, y = map(int, args.click.split(",")) if args.click else (WIDTH // 2, HEIGHT // 2 + 60)
    xdo("mousemove", x, y)
    time.sleep(0.2)
    xdo("click", 1)
    time.sleep(1.0)
    clicked = screenshot()
    click_change = difference(region(settled, *board), region(clicked, *board))
    print(f"board change after the click {click_change:.2f}", flush=True)
    if game.poll() is not None:
        stop_and_fail(f"the program exited after the click with code {game.returncode}")
    if args.click and click_change < max(3 * idle_change, 1.0):
        stop_and_fail("the picture did not answer the click")

    if args.f12:
        xdo("key", "F12")
        folder = os.path.join(home, "data", "hexstack", "screenshots")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not (os.path.isdir(folder) and os.listdir(folder)):
            time.sleep(0.2)
        if not os.path.isdir(folder) or not os.listdir(folder):
            stop_and_fail("F12 saved no screenshot")
        time.sleep(0.5)  # let the file be written whole
        try:
            width, height, rows = read_png(os.path.join(folder, sorted(os.listdir(folder))[0]))
        except (ValueError, zlib.error, TypeError) as error:
            stop_and_fail(f"the screenshot is not a readable PNG: {error}")
        if (width, height) != (WIDTH, HEIGHT):
            stop_and_fail(f"the screenshot is {width}x{height}")
        pixels = [tuple(row[i:i + 3]) for row in rows[::4] for i in range(0, len(row), 16)]
        if distinct_colours(pixels) < 12:
            stop_and_fail("the screenshot is nearly blank")
        print("F12 screenshot readable", flush=True)

    # Quit as the window manager's close does: SDL turns the signal into its quit event.
    game.send_signal(signal.SIGTERM)
    expect_clean_exit(game, stop_and_fail)
    print("window test passed", flush=True)


if __name__ == "__main__":
    main()
