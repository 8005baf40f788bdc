#!/usr/bin/env python3
"""A real window: run a hexstack binary under the X virtual framebuffer (started by xvfb-run
around this script), wait for its first frame, check that the picture holds the board and the
interface, drag across the table and click with real pointer events, check that the picture
answered where asked, then ask the program to quit and check that it exits cleanly. Every wait
polls the screen or the log until what it waits for is there.

Usage: window_test.py <binary> [--drag-turns] [--click X,Y]
  --drag-turns   the board must change more after the drag than when left alone
  --click X,Y    click there (pixels from the top-left); the board must change after it
  --f12          press F12: the screenshot it saves must be a readable PNG of the window
  --alsa         sound through ALSA instead of the silent driver: on a machine without a sound
                 card the output must hold the game's one line about it, no raw ALSA lines
DISPLAY must name an X server of 540x960 or larger.
"""
import argparse
import os
import tempfile
import time
import zlib

from screen import HEIGHT, WIDTH, Game, game_env, read_png, screenshot, xdo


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


def drag(x0, y, x1, steps=12):
    # Paced so the program sees the press and each move in frames of their own.
    xdo("mousemove", x0, y)
    time.sleep(0.2)
    xdo("mousedown", 1)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        xdo("mousemove", x0 + (x1 - x0) * i // steps, y)
        time.sleep(0.05)
    time.sleep(0.2)
    xdo("mouseup", 1)


def wait_for_change(game, what, since, area, least, seconds=10):
    """Until the picture in `area` differs from `since` by at least `least`; returns the change."""
    seen = [0.0]

    def changed():
        seen[0] = difference(region(since, *area), region(screenshot(), *area))
        return seen[0] >= least

    game.wait_for(what, changed, seconds)
    return seen[0]


def wait_for_still(game, area, seconds=30):
    """Until two screenshots in a row show (nearly) the same picture in `area`; returns the
    second one and the change between them, the picture's own restlessness."""
    shots = [screenshot()]

    def still():
        shots.append(screenshot())
        return difference(region(shots[-2], *area), region(shots[-1], *area)) < 2.0  # a hint may move

    game.wait_for("a still picture", still, seconds, every=0.05)
    return shots[-1], difference(region(shots[-2], *area), region(shots[-1], *area))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--drag-turns", action="store_true")
    parser.add_argument("--click", default=None)
    parser.add_argument("--f12", action="store_true")
    parser.add_argument("--alsa", action="store_true")
    args = parser.parse_args()
    home = tempfile.mkdtemp(prefix="hexstack-e2e-")
    env = game_env(home, "alsa" if args.alsa else "dummy")
    game = Game(args.binary, env, home)

    # The first frame: the screen stops being one flat colour.
    game.wait_for("frame drawn", lambda: distinct_colours(region(screenshot(), 0, 0, WIDTH, HEIGHT)) > 4, 90,
                  every=0.25)
    print(f"first frame seen after {time.monotonic() - game.started:.2f} s", flush=True)

    board = (40, 200, WIDTH - 40, HEIGHT - 200)
    game.wait_for("board on screen", lambda: distinct_colours(region(screenshot(), *board)) >= 12, 30)
    idle, idle_change = wait_for_still(game, board)
    least = max(3 * idle_change, 1.0)

    # A drag across the middle turns the table.
    drag(WIDTH // 2 - 150, HEIGHT // 2, WIDTH // 2 + 150)
    if args.drag_turns:
        drag_change = wait_for_change(game, "answer to the drag", idle, board, least)
        print(f"board change: idle {idle_change:.2f}, after the drag {drag_change:.2f}", flush=True)

    # A click: a press and a release in place, once the release's throw has landed.
    settled, _ = wait_for_still(game, board)
    x, y = map(int, args.click.split(",")) if args.click else (WIDTH // 2, HEIGHT // 2 + 60)
    xdo("mousemove", x, y)
    time.sleep(0.2)  # pacing: the pointer arrives in a frame before the press
    xdo("click", 1)
    if args.click:
        click_change = wait_for_change(game, "answer to the click", settled, board, least)
        print(f"board change after the click {click_change:.2f}", flush=True)
    wait_for_still(game, board)

    if args.f12:
        xdo("key", "F12")
        game.wait_for("screenshot saved", lambda: "screenshot saved: " in game.logged(), 20)
        path = game.logged().split("screenshot saved: ", 1)[1].splitlines()[0].strip()
        try:
            width, height, rows = read_png(path)
        except (OSError, ValueError, zlib.error) as error:
            game.fail(f"the screenshot is not a readable PNG: {error}")
        if (width, height) != (WIDTH, HEIGHT):
            game.fail(f"the screenshot is {width}x{height}")
        pixels = [tuple(row[i:i + 3]) for row in rows[::4] for i in range(0, len(row), 16)]
        if distinct_colours(pixels) < 12:
            game.fail("the screenshot is nearly blank")
        print(f"F12 screenshot readable ({os.path.getsize(path) // 1024} KB)", flush=True)

    game.quit()
    if args.alsa:
        raw = [line for line in game.logged().splitlines() if line.startswith("ALSA lib")]
        if raw:
            game.fail(f"the sound library printed {len(raw)} raw lines, the first: {raw[0]}")
    print("window test passed", flush=True)


if __name__ == "__main__":
    main()
