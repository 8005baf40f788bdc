#!/usr/bin/env python3
"""A damaged preferences file beside a good backup: the real game starts under the X virtual
framebuffer (started by xvfb-run around this script) with a prefs.json it cannot read and a
prefs.json.bak holding progress at level 4. It must set the bad file aside (never deleting it),
start the game scene at the backup's level, keep that progress on disk and exit cleanly.

Usage: bad_prefs_test.py <binary> number|nesting
  number    the file holds a number beyond the double range
  nesting   the file holds 200 kB of nested arrays before its entries
DISPLAY must name an X server of 540x960.
"""
import glob
import json
import os
import sys
import tempfile

from screen import Game, fail, game_env

BAD = {
    "number": '{"format": "hexstack preferences", "version": 1, '
              '"entries": [{"key": "Levelint", "float": 1e999}]}',
    "nesting": '{"deep": ' + "[" * 100000 + "]" * 100000 +
               ', "entries": [{"key": "Levelint", "int": 0}]}',
}
# Level index 3 is the fourth level, reported by its number.
BACKUP = {"format": "hexstack preferences", "version": 1,
          "entries": [{"key": "Levelint", "int": 3}, {"key": "Level_Totalint", "int": 4}]}


def saved_level(path):
    try:
        with open(path) as f:
            entries = json.load(f)["entries"]
    except (OSError, ValueError, KeyError):
        return None
    return next((e.get("int") for e in entries if e.get("key") == "Levelint"), None)


def main():
    binary, case = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="hexstack-prefs-")
    data_dir = os.path.join(home, "data", "hexstack")
    os.makedirs(data_dir)
    with open(os.path.join(data_dir, "prefs.json"), "w") as f:
        f.write(BAD[case])
    with open(os.path.join(data_dir, "prefs.json.bak"), "w") as f:
        json.dump(BACKUP, f)
    game = Game(binary, game_env(home), home)

    game.wait_for("a level start", lambda: "SDKEventController.Start(" in game.logged(), 90)
    if "SDKEventController.Start(4)" not in game.logged():
        game.fail("the game did not start at the backup's level 4")
    errors = [line for line in game.logged().splitlines() if line.startswith("[error]")]
    if len(errors) != 1 or "is unreadable" not in errors[0] or "using the backup" not in errors[0]:
        game.fail("expected one error naming the unreadable file and the backup, got: " + "; ".join(errors[:5]))
    aside = glob.glob(os.path.join(data_dir, "prefs.json.corrupt-*"))
    if len(aside) != 1 or open(aside[0]).read() != BAD[case]:
        game.fail(f"the bad file was not kept aside whole: {aside}")
    print(f"{case}: the game scene started at the backup's level", flush=True)

    game.quit()
    for name in ("prefs.json", "prefs.json.bak"):
        level = saved_level(os.path.join(data_dir, name))
        if level not in (None, 3):
            fail(f"{name} holds level index {level} after the run, not the backup's 3")
    if saved_level(os.path.join(data_dir, "prefs.json")) != 3:
        fail("the progress was not written back to prefs.json")
    print("bad preferences test passed", flush=True)


if __name__ == "__main__":
    main()
