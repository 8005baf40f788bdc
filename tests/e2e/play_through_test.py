#!/usr/bin/env python3
"""Plays the real game through one level: five easy levels go into the user's resource override
folder, the game starts under the X virtual framebuffer (started by xvfb-run around this script),
and real pointer drags turn the table and throw until the level is won. Then the win panel's
continue button is clicked, and the next level must start with the saved level advanced.

Each easy level is a ring of six cells: the two facing the queue are empty, the other four hold
five pieces of one colour, and every throw is five more of it. Whichever free cell a throw lands
on touches a full one, so the first landing gathers ten or more and clears them: the goal of ten
is reached by the goal flight.

Usage: play_through_test.py <binary>
DISPLAY must name an X server of 540x960.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

from screen import HEIGHT, WIDTH, expect_clean_exit, fail, screenshot, xdo

# The continue button of the level-end panels, 700 canvas units above the bottom of a 1080x1920
# reference, halved on this screen; pixels from the top-left.
CONTINUE = (WIDTH // 2, HEIGHT - 700 // 2)



def easy_levels():
    full, free = "1/1/1/1/1", "0-BORD"
    grids, throws = [], []
    for n in range(1, 6):
        # radius 2: three columns of 2, 3 and 2 cells, the middle one's centre unused; written
        # last column first; column 0 faces the queue
        grids += [[f"Level {n}", "2", "-2,6", "10"], [full, full], [full, "0", full], [free, free]]
        throws.append([f"Level {n}", full, full, full])
    return {"values": grids}, {"values": throws}



def pixel(shot, x, y):
    width, _, data = shot
    return tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3])


def is_gold(rgb):
    r, g, b = rgb
    return r > 200 and 150 < g < 230 and b < 120



def drag_and_release(x0, x1, y):
    xdo("mousemove", x0, y)
    time.sleep(0.15)
    xdo("mousedown", 1)
    time.sleep(0.15)
    for i in range(1, 9):
        xdo("mousemove", x0 + (x1 - x0) * i // 8, y)
        time.sleep(0.04)
    time.sleep(0.15)
    xdo("mouseup", 1)


def saved(data_dir, key):
    """An int the game saved, or None."""
    try:
        with open(os.path.join(data_dir, "prefs.json")) as f:
            entries = json.load(f)["entries"]
    except (OSError, ValueError, KeyError):
        return None
    for entry in entries:
        if entry.get("key") == key + "int":
            return entry.get("int")
    return None


def main():
    binary = sys.argv[1]
    home = tempfile.mkdtemp(prefix="hexstack-play-")
    config = os.path.join(home, "config", "hexstack", "levels")
    os.makedirs(config)
    grids, throws = easy_levels()
    for name, page in (("Levels.json", grids), ("Throws.json", throws)):
        with open(os.path.join(config, name), "w") as f:
            json.dump(page, f)
    data_dir = os.path.join(home, "data", "hexstack")
    env = dict(os.environ,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    log_path = os.path.join(home, "hexstack.log")
    log = open(log_path, "w+")
    game = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT)

    def logged():
        with open(log_path, errors="replace") as f:
            return f.read()

    def stop_and_fail(message):
        game.kill()
        game.wait()
        print(logged()[-4000:])
        fail(message)

    def wait_for(what, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if game.poll() is not None:
                stop_and_fail(f"the program exited with code {game.returncode} while waiting for {what}")
            if condition():
                return
            time.sleep(0.25)
        stop_and_fail(f"no {what} within {seconds} s")

    wait_for("first level", lambda: "SDKEventController.Start(1)" in logged(), 90)
    if "Level table loaded: 5 levels" not in logged():
        stop_and_fail("the override level table was not the one played")
    time.sleep(2.5)  # the board grows in, and the landing selection waits a second

    # Turn a little each time and let go: a release on the board throws the front stack.
    throws = 0
    y = HEIGHT // 2 - 40
    while "SDKEventController.Win(1)" not in logged():
        if throws == 12:
            stop_and_fail("twelve throws did not win the easy level")
        step = 40 if throws % 2 == 0 else -25
        drag_and_release(WIDTH // 2 - step // 2, WIDTH // 2 + step // 2, y)
        throws += 1
        deadline = time.monotonic() + 6
        while time.monotonic() < deadline and "SDKEventController.Win(1)" not in logged():
            if game.poll() is not None:
                stop_and_fail(f"the program exited with code {game.returncode} during play")
            time.sleep(0.25)
    print(f"level 1 won after {throws} throws", flush=True)

    wait_for("saved level index 1", lambda: saved(data_dir, "Level") == 1, 10)
    if saved(data_dir, "Level_Total") != 2:
        stop_and_fail(f"the saved level number is {saved(data_dir, 'Level_Total')}, not 2")

    # the continue button beside its caption, once the panel's show has ended
    button = (CONTINUE[0] - 110, CONTINUE[1])
    wait_for("win panel", lambda: is_gold(pixel(screenshot(), *button)), 10)
    time.sleep(1.0)
    xdo("mousemove", *CONTINUE)
    time.sleep(0.2)
    xdo("click", 1)
    wait_for("second level", lambda: "SDKEventController.Start(2)" in logged(), 20)
    # the panel hides and the new board grows in under the ray
    wait_for("second board without the panel", lambda: not is_gold(pixel(screenshot(), *button)), 10)
    time.sleep(2.0)
    if saved(data_dir, "Level") != 1:
        stop_and_fail("continuing changed the saved level again")
    drag_and_release(WIDTH // 2 - 20, WIDTH // 2 + 20, y)
    wait_for("a throw on the second board", lambda: "SDKEventController.Win(2)" in logged(), 30)
    print("continue played the next level, and it was won too", flush=True)

    game.terminate()
    expect_clean_exit(game, stop_and_fail)
    errors = [line for line in logged().splitlines() if line.startswith("[error]")]
    if errors:
        stop_and_fail("errors were logged: " + "; ".join(errors[:5]))
    print("play-through test passed", flush=True)


if __name__ == "__main__":
    main()
