"""Shared by the end-to-end scripts: failing with a message, real X input through xdotool,
reading the window's area of the X screen (ImageMagick's import, 8 bits a channel) as
(width, height, rgb bytes), reading the game's PNG screenshots, and a game process under test
whose waits poll its log or its frame figures until a condition holds, never for a fixed time."""
import json
import os
import re
import signal
import subprocess
import sys
import time
import zlib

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


def pixel(shot, x, y):
    width, _, data = shot
    return tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3])


def count(shot, test, box=(0, 0, WIDTH, HEIGHT), step=2):
    """Pixels (every `step`-th in each direction) inside `box` for which test(r, g, b) holds."""
    width, _, data = shot
    x0, y0, x1, y1 = box
    found = 0
    for y in range(y0, y1, step):
        row = data[(y * width + x0) * 3:(y * width + x1) * 3]
        for i in range(0, len(row) - 2, 3 * step):
            if test(row[i], row[i + 1], row[i + 2]):
                found += 1
    return found


def near(colour, tolerance):
    cr, cg, cb = colour
    return lambda r, g, b: abs(r - cr) <= tolerance and abs(g - cg) <= tolerance and abs(b - cb) <= tolerance


# The landing cell's outline and beam, and the board's part of the screen, between the top bar
# and the queue.
MARKER = near((0x9D, 0xFF, 0xE6), 22)
BOARD = (20, 200, WIDTH - 20, 560)


def landing_marker_shown(shot):
    """The selector shows the cell a throw would land on. Until a landing path is found (a second
    after the board is built) a release throws nothing."""
    return count(shot, MARKER, BOARD) >= 150


def is_gold(rgb):
    """The interface's gold (buttons, the win panel's ribbon)."""
    r, g, b = rgb
    return r > 200 and 150 < g < 230 and b < 120


def saved_entry(data_dir, name):
    """The game's saved preference entry by its stored name ("Levelint", "SettingsSoundbool"),
    or None."""
    try:
        with open(os.path.join(data_dir, "prefs.json")) as f:
            entries = json.load(f)["entries"]
    except (OSError, ValueError, KeyError):
        return None
    return next((entry for entry in entries if entry.get("key") == name), None)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """Width, height and rows of 8-bit RGB or RGBA pixels of a PNG, every chunk's checksum
    verified and every row filter (none, sub, up, average, Paeth) undone."""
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
    if header is None:
        raise ValueError("no header")
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"unexpected pixel format: depth {depth}, colour type {colour}, interlace {interlace}")
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    raw = zlib.decompress(idat)
    if len(raw) != (stride + 1) * height:
        raise ValueError("unexpected pixel data size")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            row = bytearray((r + p) & 0xFF for r, p in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                corner = previous[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + _paeth(left, previous[i], corner)) & 0xFF
        elif kind != 0:
            raise ValueError(f"unknown row filter {kind} on row {y}")
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def game_env(home, audio="dummy"):
    """The environment of a game under test: its data and config folders under `home`, the
    software renderer, and `audio` as the sound driver."""
    return dict(os.environ,
                XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER=audio,
                # The system's GL and D-Bus libraries keep allocations past exit; our own leaks are
                # the unit tests' business.
                ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


STATS = re.compile(r"(\d+) frames drawn in ([\d.]+) s")


class Game:
    """A game binary running under test, its output in a log file in `home`."""

    def __init__(self, binary, env, home, name="hexstack.log"):
        self.log_path = os.path.join(home, name)
        self.log = open(self.log_path, "w+")
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary], env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def logged(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def fail(self, message):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        print(self.logged()[-4000:])
        fail(message)

    def until(self, condition, seconds, every=0.1, what="a condition"):
        """Polls `condition` until it holds (True) or `seconds` pass (False); fails when the game
        exits first."""
        deadline = time.monotonic() + seconds
        while True:
            if self.process.poll() is not None:
                self.fail(f"the program exited with code {self.process.returncode} while waiting for {what}")
            if condition():
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(every)

    def wait_for(self, what, condition, seconds, every=0.1):
        """Polls `condition` until it holds; fails when the game exits first or time runs out."""
        if not self.until(condition, seconds, every, what):
            self.fail(f"no {what} within {seconds} s")

    def frames_drawn(self):
        """Frames drawn since the previous call (the game reports them on SIGUSR1)."""
        reports = len(STATS.findall(self.logged()))
        self.process.send_signal(signal.SIGUSR1)
        self.wait_for("the frame figures", lambda: len(STATS.findall(self.logged())) > reports, 10, every=0.02)
        return int(STATS.findall(self.logged())[-1][0])

    def wait_at_rest(self, what, seconds):
        """Until the game draws nothing for two reports in a row, a quarter of a second apart:
        nothing on screen moves any more."""
        self.frames_drawn()
        quiet = [0]

        def resting():
            quiet[0] = quiet[0] + 1 if self.frames_drawn() == 0 else 0
            return quiet[0] >= 2

        self.wait_for(what, resting, seconds, every=0.25)

    def quit(self):
        """Asks the game to quit as the window manager's close does, and expects a clean exit."""
        self.process.send_signal(signal.SIGTERM)
        expect_clean_exit(self.process, self.fail)


def expect_clean_exit(game, stop_and_fail):
    """Waits for a game asked to quit: it must end within 30 s with exit code 0."""
    try:
        code = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        stop_and_fail("the game did not exit within 30 s of being asked to quit")
    if code != 0:
        stop_and_fail(f"the game exited with code {code}")
