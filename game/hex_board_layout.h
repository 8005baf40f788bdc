// game/hex_board_layout.h
// The shape of a level's hexagonal board, without a scene: how many columns a radius gives, how
// tall each is, which position is the left-out centre, and where each cell stands, in the order
// the board builder creates them (column 0 first, each column from row 0). With a side length of
// 1 the cells form a regular lattice with neighbours 1 apart (rows 1 apart along x, columns
// 0.8660254 apart along z, neighbouring columns offset by half a cell). Pure functions.
//   for (const HexCellPlace& place : HexBoardLayout::Places(level.radius, 1.f)) ...
//   int columns = HexBoardLayout::ColumnCount(5);   // 5: heights 3, 4, 5, 4, 3
#pragma once

#include <vector>

#include "engine/vector3.h"

struct HexCellPlace {
    int column = 0;
    int row = 0;
    engine::Vector3 position; // world units, before the board is recentred on the table
};

class HexBoardLayout {
public:
    HexBoardLayout() = delete;

    // Odd radii give that many columns, even ones one more; radius 4 and 5 build the same board.
    static int ColumnCount(int radius);
    static int ColumnHeight(int radius, int column);
    // The middle of the middle column is never a cell, though its code is still in the column.
    static bool IsCentre(int radius, int column, int row);
    // How many codes column `column` must hold for the build to read every one it needs.
    static int CodesNeeded(int radius, int column);
    // How many columns the build reads.
    static int ColumnsNeeded(int radius);
    static std::vector<HexCellPlace> Places(int radius, float hexSideLength);
};
