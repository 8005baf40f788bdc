"""Shared by the end-to-end scripts: failing with a message, real X input through xdotool, and
reading the window's area of the X screen (ImageMagick's import, 8 bits a channel) as
(width, height, rgb bytes)."""
import os
import subprocess
import sys
import time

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


class Game:
    """The real game started with its data and config folders under `home`, its log in a file there.
    On a failure it is killed and the end of its log printed."""

    def __init__(self, binary, home):
        env = dict(os.environ,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        self.log_path = os.path.join(home, "hexstack.log")
        self.process = subprocess.Popen([binary], env=env, stdout=open(self.log_path, "w+"),
                                        stderr=subprocess.STDOUT)

    def logged(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def stop_and_fail(self, message):
        self.process.kill()
        self.process.wait()
        print(self.logged()[-4000:])
        fail(message)

    def wait_for(self, what, condition, seconds):
        """Polls `condition` until it holds; fails after `seconds` or if the game exits first."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                self.stop_and_fail(f"the program exited with code {self.process.returncode} while waiting for {what}")
            if condition():
                return
            time.sleep(0.25)
        self.stop_and_fail(f"no {what} within {seconds} s")

    def quit(self):
        """Asks it to quit as the window manager's close does, and checks the clean exit."""
        self.process.terminate()
        expect_clean_exit(self.process, self.stop_and_fail)
