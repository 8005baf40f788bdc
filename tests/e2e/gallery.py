#!/usr/bin/env python3
"""The gallery: plays the real game under the X virtual framebuffer (started by xvfb-run around
this script) and saves its key screens as PNG files, one per screen, to a folder.

Each screen has its own small level in a level table put into the user's resource override
folder; a preferences file picks which level a run starts on. A screen is saved once the game
has said so in its log and the picture shows it (the landing marker, the blocked mark, a burst
of a clear, a bolt, a panel), never after a fixed wait: the script takes pictures until one
holds what the screen is for, and keeps that one.

Usage: gallery.py <binary> <folder>
DISPLAY must name an X server of 540x960.
"""
import json
import os
import subprocess
import sys
import tempfile

import screen
from screen import BOARD, HEIGHT, WIDTH, count, fail, grab, landing_marker_shown, near, xdo

SCREENS = ["start", "aiming", "mid-merge", "clear", "settings", "aiming-blocked", "loss", "box", "locked",
           "puppet", "booster", "win"]

# --- the levels --------------------------------------------------------------------------------
#
# Radius 4: five columns of 3, 4, 5, 4 and 3 cells (the middle one's centre unused), column 0
# nearest the queue. With the table at rest the selection line runs from column 0's middle cell
# (the line's first cell) to the two middle cells of column 1, which it meets edge on.

B, E = "0-BORD", "0"  # an empty border cell, an empty inner cell
FIVE_RED = "1/1/1/1/1"
JOKER_ON_RED = "9/1/1/1/1"  # written top first: a joker on four red pieces


def tower(colour, count):
    return "/".join([str(colour)] * count)


def border(code):
    return "BORD-" + code


def level(number, columns, goal=40):
    """A level block: its header, then the columns written last first."""
    return [[f"Level {number}", "4", "-3,6", str(goal)]] + [list(c) for c in reversed(columns)]


# The first throw lands on column 1 beside five red pieces; its joker turns red, and the ten
# red pieces clear.
MERGE = [
    [B, B, B],
    [border("3/3"), E, E, border("4/4")],
    [border("2"), FIVE_RED, E, FIVE_RED, border("2/2")],
    [B, "3/3/3", "4", B],
    [B, "2/2/2", B],
]
# The line's first cell holds pieces: nothing can land.
BLOCKED = [
    [B, "5/5/5", B],
    [border("3/3"), E, E, border("4/4")],
    [border("2"), "6/6", E, "4", border("2/2")],
    [B, "3/3/3", "4", B],
    [B, "2/2/2", B],
]
# Every border cell but the line's first is full, and the cells behind it too: the throw fills
# the last free border cell and the level is lost, while inner cells stay empty.
LOSS = [
    [border("2/2"), B, border("3")],
    [border("4/4"), "5/5", "6/6", border("2")],
    [border("3/3"), E, E, E, border("4")],
    [border("6"), E, E, border("5/5")],
    [border("2"), border("3/3"), border("4")],
]
# Special cells behind tall stacks, so their counts must read over what stands in front; a tower
# of 35 rises through the goal panel.
BOXES = [
    [B, E, B],
    [border("2/2/2/2/2/2/2"), E, E, border("6/6/6/6/6/6")],
    [border("BOX-3-2/2/4"), "BOX-12-5/5", E, "BOX-2-3/3/3", border("4/4")],
    [B, "BOX-1-6", tower(4, 35), B],
    [B, "BOX-5-1/2/3/4", B],
]
LOCKS = [
    [B, E, B],
    [border("5/5/5/5/5/5/5"), E, E, border("2/2/2/2/2/2")],
    [border("LOCKED-8"), "LOCKED-24", E, "LOCKED-130", border("4/4")],
    [B, "LOCKED-5", "3/3", B],
    [B, "LOCKED-60", B],
]
PUPPETS = [
    [B, E, B],
    [border("4/4/4/4/4/4"), E, E, border("3/3/3/3/3")],
    [border("PUPPET-1/2/3"), E, E, "PUPPET-2/2/2/2/2/2/2/2/2/2/2/2", border("6/6")],
    [B, "5/5", E, B],
    [B, "PUPPET-4/5", B],
]
# As MERGE, with more filled cells for the lightning to strike once the clear charges it.
BOOSTER = [
    [B, B, B],
    [border("6/6"), E, E, border("4/4")],
    [border("2"), FIVE_RED, E, FIVE_RED, border("2/2")],
    [border("5/5"), "6/6/6", "4", border("2")],
    [border("4"), "2/2/2", border("5")],
]

LEVELS = [
    ("merge", MERGE, 40),
    ("blocked", BLOCKED, 40),
    ("loss", LOSS, 40),
    ("box", BOXES, 40),
    ("locked", LOCKS, 40),
    ("puppet", PUPPETS, 40),
    ("booster", BOOSTER, 60),
    ("win", MERGE, 10),
]


def level_table():
    grids, throws = [], []
    for number, (_, columns, goal) in enumerate(LEVELS, start=1):
        grids += level(number, columns, goal)
        throws.append([f"Level {number}", JOKER_ON_RED, "2/2", "3/3/3"])
    return {"values": grids}, {"values": throws}


# The booster fires during the first clear (its fifth piece) and strikes up to eight cells.
PARAMETERS = {"values": [["Lighting", "8", "5"], ["TableRotateSpeed", "3,5"], ["ThrowMatchDelay", "50"]]}


def index_of(name):
    return [entry[0] for entry in LEVELS].index(name)


# --- pictures ----------------------------------------------------------------------------------

BLOCKED_MARK = near((0xFF, 0x1F, 0x3D), 45)
GOLD = near((0xFF, 0xC9, 0x3C), 40)
CARD = near((0x22, 0x2B, 0x57), 10)
LOSE_BLUE = near((0x7F, 0xD3, 0xF5), 35)
BOLT_PATH = (300, 255, WIDTH - 10, 430)  # under the booster meter, where every bolt sets out


def red_piece(r, g, b):
    return r > 150 and g < 120 and b < 120 and r - g > 80


def changed(a, b, box=BOARD, step=4):
    """Mean difference per channel of two pictures inside `box`, 0..255."""
    width, _, da = a
    _, _, db = b
    x0, y0, x1, y1 = box
    total = n = 0
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            i = (y * width + x) * 3
            total += abs(da[i] - db[i]) + abs(da[i + 1] - db[i + 1]) + abs(da[i + 2] - db[i + 2])
            n += 3
    return total / max(n, 1)


BOLT = near((0xFF, 0xF6, 0xC8), 18)


# Canvas units of the 1080x1920 reference, halved on this screen, from the top-left.
BUTTON = (170, 585, 370, 635)  # the level-end panels' continue button, inside its edges
SETTINGS_BUTTON = (WIDTH - 95 // 2, 80 // 2)
SETTINGS_CLOSE = (WIDTH // 2, HEIGHT - (960 + 40 - 380 + 110) // 2)
BOARD_MIDDLE = (WIDTH // 2, HEIGHT // 2 - 40)


# --- one run of the game -----------------------------------------------------------------------

class Game(screen.Game):
    """The game started on one level of the gallery's table."""

    def __init__(self, binary, home, level_index, level_total=None, money=0):
        config = os.path.join(home, "config", "hexstack")
        data = os.path.join(home, "data", "hexstack")
        os.makedirs(os.path.join(config, "levels"), exist_ok=True)
        os.makedirs(data, exist_ok=True)
        grids, throws = level_table()
        for name, page in (("Levels.json", grids), ("Throws.json", throws), ("Parameters.json", PARAMETERS)):
            with open(os.path.join(config, "levels", name), "w") as f:
                json.dump(page, f)
        entries = [{"key": "Levelint", "int": level_index},
                   {"key": "Level_Totalint", "int": level_total or level_index + 1},
                   {"key": "Moneyint", "int": money}]
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"format": "hexstack preferences", "version": 1, "entries": entries}, f)
        super().__init__(binary, screen.game_env(home), home)
        self.number = level_total or level_index + 1

    def wait_log(self, text, seconds=90, after=0):
        """Waits for `text` in the log past offset `after`; returns the offset just past it."""
        found = []

        def logged_past():
            at = self.logged().find(text, after)
            if at >= 0:
                found.append(at + len(text))
            return bool(found)

        self.wait_for(f"'{text}' in the log", logged_past, seconds, every=0.05)
        return found[0]

    def wait_screen(self, what, condition, seconds=30):
        """Takes pictures until one meets `condition`; returns it (PPM bytes, pixels)."""
        taken = []

        def shows():
            taken[:] = [grab()]
            return condition(taken[0][1])

        self.wait_for(f"{what} on screen", shows, seconds, every=0)
        return taken[0]

    def wait_started(self):
        self.wait_log(f"SDKEventController.Start({self.number})")

    def quit(self):
        super().quit()
        errors = [line for line in self.logged().splitlines() if line.startswith("[error]")]
        if errors:
            fail("errors were logged: " + "; ".join(errors[:5]))


def save(folder, name, ppm):
    path = os.path.join(folder, name + ".png")
    subprocess.run(["convert", "ppm:-", path], input=ppm, check=True, timeout=30)
    print(f"saved {path}", flush=True)


def click(x, y):
    xdo("mousemove", x, y)
    xdo("click", 1)


# --- the screens -------------------------------------------------------------------------------

def play_merge(binary, folder, home):
    game = Game(binary, home, index_of("merge"))
    game.wait_started()
    ppm, _ = game.wait_screen("the landing marker", landing_marker_shown)
    save(folder, "start", ppm)

    # pressed on the board and held: the queue's background grows, the marker stays
    xdo("mousemove", *BOARD_MIDDLE)
    xdo("mousedown", 1)
    ppm, _ = game.wait_screen("the marker while pressed", landing_marker_shown)
    save(folder, "aiming", ppm)
    xdo("mouseup", 1)

    # the joker takes the red of its neighbour as the merge begins; then the pieces hop over and
    # the ten reds shrink away
    game.wait_log("JokerConvert target value is -1", 30)
    _, first = grab()
    ppm, merging = game.wait_screen("the merge", lambda shot: changed(first, shot) > 1.0)
    save(folder, "mid-merge", ppm)
    reds = count(merging, red_piece, BOARD)
    ppm, _ = game.wait_screen("the clear", lambda shot: count(shot, red_piece, BOARD) < reds * 0.7)
    save(folder, "clear", ppm)

    click(*SETTINGS_BUTTON)
    ppm, _ = game.wait_screen("the settings card", lambda shot: count(shot, CARD, (110, 290, 430, 650)) > 3000)
    save(folder, "settings", ppm)
    click(*SETTINGS_CLOSE)
    game.quit()


def play_blocked(binary, folder, home):
    game = Game(binary, home, index_of("blocked"))
    game.wait_started()
    ppm, _ = game.wait_screen("the blocked mark", lambda shot: count(shot, BLOCKED_MARK, BOARD) >= 60)
    save(folder, "aiming-blocked", ppm)
    game.quit()


def play_to_the_end(binary, folder, home, name, outcome, button_colour):
    """Throws once at rest; the level ends in `outcome` ("Win" or "Lose") and its panel comes up."""
    game = Game(binary, home, index_of(name))
    game.wait_started()
    game.wait_screen("the landing marker", landing_marker_shown)
    click(*BOARD_MIDDLE)
    game.wait_log(f"SDKEventController.{outcome}({game.number})", 30)
    ppm, _ = game.wait_screen(f"the {name} panel", lambda shot: count(shot, button_colour, BUTTON) > 1800)
    save(folder, name, ppm)
    game.quit()


def play_special(binary, folder, home, name, level_total=None, money=0):
    game = Game(binary, home, index_of(name), level_total, money)
    game.wait_started()
    ppm, _ = game.wait_screen("the landing marker", landing_marker_shown)
    save(folder, name, ppm)
    game.quit()


def play_booster(binary, folder, home):
    game = Game(binary, home, index_of("booster"))
    game.wait_started()
    _, shot = game.wait_screen("the landing marker", landing_marker_shown)
    baseline = count(shot, BOLT, BOLT_PATH)
    click(*BOARD_MIDDLE)
    game.wait_log("SDKEventController.SendEvent(LightingBooster, 5)", 30)
    ppm, _ = game.wait_screen("a bolt", lambda shot: count(shot, BOLT, BOLT_PATH) > baseline + 60)
    save(folder, "booster", ppm)
    game.quit()


def main():
    binary, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    runs = [
        play_merge,
        play_blocked,
        lambda b, f, h: play_to_the_end(b, f, h, "loss", "Lose", LOSE_BLUE),
        # the captions at their longest: a four-digit level and a seven-digit gold total, then
        # the largest level number there is
        lambda b, f, h: play_special(b, f, h, "box", level_total=1000, money=1234567),
        lambda b, f, h: play_special(b, f, h, "locked", level_total=2147483647),
        lambda b, f, h: play_special(b, f, h, "puppet"),
        play_booster,
        lambda b, f, h: play_to_the_end(b, f, h, "win", "Win", GOLD),
    ]
    for run in runs:
        run(binary, folder, tempfile.mkdtemp(prefix="hexstack-gallery-"))
    print("gallery: " + ", ".join(SCREENS), flush=True)


if __name__ == "__main__":
    main()
