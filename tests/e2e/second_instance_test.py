#!/usr/bin/env python3
"""Two copies of the game on the same folders: the first one turns its sound off in the
settings popup; a second one started beside it must say in one line that the folder is taken
and exit with code 1, without touching any file in the data folder, while the first one runs on
and keeps its setting through its own quit.

Usage: second_instance_test.py <binary>
DISPLAY must name an X server of 540x960.
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import time

from screen import Game, game_env, is_gold, pixel, saved_entry, screenshot, xdo

# Pixels from the top-left: the settings button, the popup's sound toggle, its close button and a
# spot of the close button's gold beside its caption.
GEAR, SOUND, CLOSE, CLOSE_GOLD = (492, 40), (380, 410), (270, 595), (195, 595)


def sound_saved(data_dir):
    entry = saved_entry(data_dir, "SettingsSoundbool")
    return entry.get("string") if entry else None


def folder_state(folder):
    """Every file below the folder with its size, change time and content."""
    state = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            info = os.stat(path)
            with open(path, "rb") as f:
                state[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns,
                                                        hashlib.sha256(f.read()).hexdigest())
    return state


def click(x, y):
    xdo("mousemove", x, y)
    time.sleep(0.2)  # pacing: the pointer arrives in a frame before the press
    xdo("click", 1)


def main():
    binary = sys.argv[1]
    home = tempfile.mkdtemp(prefix="hexstack-two-")
    data_dir = os.path.join(home, "data", "hexstack")
    env = game_env(home)
    first = Game(binary, env, home, "first.log")
    first.wait_for("first frame", lambda: "first frame drawn" in first.logged(), 90)

    click(*GEAR)
    first.wait_for("settings popup", lambda: is_gold(pixel(screenshot(), *CLOSE_GOLD)), 20)
    click(*SOUND)
    first.wait_for("sound off in the saves", lambda: sound_saved(data_dir) == "0", 20)
    click(*CLOSE)
    first.wait_for("popup closed", lambda: not is_gold(pixel(screenshot(), *CLOSE_GOLD)), 20)
    before = folder_state(data_dir)

    try:
        second = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        first.fail("the second copy was still running after 30 s")
    said = (second.stdout + second.stderr).strip().splitlines()
    print(f"the second copy exited with code {second.returncode}: {said}", flush=True)
    if second.returncode != 1:
        first.fail(f"the second copy exited with code {second.returncode}, not 1")
    if len(said) != 1 or "already running" not in said[0]:
        first.fail(f"the second copy did not say in one line that the folder is taken: {said}")
    if first.process.poll() is not None:
        first.fail(f"the first copy ended with code {first.process.returncode}")
    first.frames_drawn()  # the first copy's frame loop still answers
    after = folder_state(data_dir)
    if after != before:
        changed = sorted(set(before.items()) ^ set(after.items()))
        first.fail(f"the second copy touched the data folder: {changed}")

    first.quit()
    if sound_saved(data_dir) != "0":
        first.fail("the first copy's sound setting did not survive")
    print("second instance test passed", flush=True)


if __name__ == "__main__":
    main()
