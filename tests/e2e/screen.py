"""Shared by the end-to-end scripts: failing with a message, real X input through xdotool, and
reading the window's area of the X screen (ImageMagick's import, 8 bits a channel) as
(width, height, rgb bytes)."""
import subprocess
import sys

WIDTH, HEIGHT = 540, 960


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def grab():
    """The window's area of the screen both as PPM bytes and as (width, height, rgb bytes)."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{WIDTH}x{HEIGHT}+0+0", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True, timeout=30).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    return ppm, (int(fields[1]), int(fields[2]), ppm[at + 1:])


def screenshot():
    return grab()[1]


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=30)


def expect_clean_exit(game, stop_and_fail):
    """Waits for a game asked to quit: it must end within 30 s with exit code 0."""
    try:
        code = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        stop_and_fail("the game did not exit within 30 s of being asked to quit")
    if code != 0:
        stop_and_fail(f"the game exited with code {code}")
