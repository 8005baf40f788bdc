#!/usr/bin/env python3
"""Plays the real game through one level: five easy levels go into the user's resource override
folder, the game starts under the X virtual framebuffer (started by xvfb-run around this script),
and real pointer drags turn the table and throw until the level is won. Then the win panel's
continue button is clicked, and the next level must start with the saved level advanced.

Each easy level is a ring of six cells: the two facing the queue are empty, the other four hold
five pieces of one colour, and every throw is five more of it. Whichever free cell a throw lands
on touches a full one, so the first landing gathers ten or more and clears them: the goal of ten
is reached by the goal flight.

Every wait polls the log, the saves or the screen until what it waits for is there.

Usage: play_through_test.py <binary>
DISPLAY must name an X server of 540x960.
"""
import json
import os
import sys
import tempfile
import time

from screen import HEIGHT, WIDTH, Game, game_env, is_gold, landing_marker_shown, pixel, saved_entry, screenshot, xdo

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



def still(area):
    """A condition: two screenshots in a row show the same picture in `area`."""
    last = [None]

    def check():
        width, _, data = screenshot()
        x0, y0, x1, y1 = area
        rows = b"".join(data[(y * width + x0) * 3:(y * width + x1) * 3] for y in range(y0, y1))
        same = rows == last[0]
        last[0] = rows
        return same

    return check



def drag_and_release(x0, x1, y):
    # Paced so the game sees the press, each move and the release in frames of their own.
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
    entry = saved_entry(data_dir, key + "int")
    return entry.get("int") if entry else None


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
    env = game_env(home)
    game = Game(binary, env, home)

    def throw_until(text, throws):
        """Throws, turning a little each time, until `text` is logged; a release on the board
        throws the front stack once a landing cell is marked. Returns the throws it took."""
        y = HEIGHT // 2 - 40
        for throw in range(throws):
            game.wait_for("landing marker", lambda: landing_marker_shown(screenshot()), 20)
            step = 40 if throw % 2 == 0 else -25
            drag_and_release(WIDTH // 2 - step // 2, WIDTH // 2 + step // 2, y)
            # the flight, the merge, the clear and the goal flight take about 11 s
            if game.until(lambda: text in game.logged(), 25):
                return throw + 1
        game.fail(f"{throws} throws did not win the easy level ({text} never logged)")

    game.wait_for("first level", lambda: "SDKEventController.Start(1)" in game.logged(), 90)
    if "Level table loaded: 5 levels" not in game.logged():
        game.fail("the override level table was not the one played")
    throws = throw_until("SDKEventController.Win(1)", 12)
    print(f"level 1 won after {throws} throws", flush=True)

    game.wait_for("saved level index 1", lambda: saved(data_dir, "Level") == 1, 10)
    if saved(data_dir, "Level_Total") != 2:
        game.fail(f"the saved level number is {saved(data_dir, 'Level_Total')}, not 2")

    # the continue button beside its caption, once the panel's show has ended
    button = (CONTINUE[0] - 110, CONTINUE[1])
    game.wait_for("win panel", lambda: is_gold(pixel(screenshot(), *button)), 10)
    game.wait_for("the win panel's show to end", still((CONTINUE[0] - 120, CONTINUE[1] - 30, CONTINUE[0] + 120,
                                                         CONTINUE[1] + 30)), 10, every=0.05)
    xdo("mousemove", *CONTINUE)
    time.sleep(0.2)  # pacing: the pointer arrives in a frame before the press
    xdo("click", 1)
    game.wait_for("second level", lambda: "SDKEventController.Start(2)" in game.logged(), 20)
    # the panel hides and the new board grows in under the ray
    game.wait_for("second board without the panel", lambda: not is_gold(pixel(screenshot(), *button)), 10)
    if saved(data_dir, "Level") != 1:
        game.fail("continuing changed the saved level again")
    throw_until("SDKEventController.Win(2)", 6)
    print("continue played the next level, and it was won too", flush=True)

    game.quit()
    errors = [line for line in game.logged().splitlines() if line.startswith("[error]")]
    if errors:
        game.fail("errors were logged: " + "; ".join(errors[:5]))
    print("play-through test passed", flush=True)


if __name__ == "__main__":
    main()
