// game/params/grid_data.h
// One board cell as the level table writes it, parsed from its cell code. Codes, tested in this
// order: "!" anywhere closes the cell; "-BORD" or "BORD-" marks a border cell and is removed;
// "0" is an open empty cell; "LOCKED-n" opens after n explosions; "PUPPET-a/b/c" dispenses a, b,
// c; "BOX-hp-a/b" holds a (bottom) and b behind hp hit points; anything else is a stack written
// top piece first ("4/4/1": 1 at the bottom). Piece codes are not range-checked here: the level
// check does that, naming the level and cell. A plain value record; it owns nothing.
//   GridData cell("2/2-BORD");   // border cell, items {2, 2}
//   GridData box("BOX-3-2/2/5"); // boxHealth 3, boxObjectValue {2, 2, 5}
#pragma once

#include <string>
#include <vector>

struct GridData {
    GridData() = default;
    // Throws LevelDataError (BadCellCode, BoxWithoutHitPoints, BoxWithoutPieces) with the code found.
    explicit GridData(const std::string& value);

    std::vector<int> items; // bottom piece first
    bool isClosed = false;
    bool isLockedObject = false;
    int lockedObjectValue = 0;
    bool isPuppet = false;
    std::vector<int> puppetObjectValue; // dispensed in this order
    bool isBox = false;
    int boxHealth = 0;
    std::vector<int> boxObjectValue; // bottom piece first
    bool isBorder = false;
};
