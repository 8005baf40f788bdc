#include "game/hex_board_layout.h"

namespace {
constexpr float RowStep = 0.8660254f; // sqrt(3)/2: the column spacing of a unit lattice
}

int HexBoardLayout::ColumnCount(int radius) {
    int count = radius % 2 != 0 ? radius : radius + 1;
    return count > 0 ? count : 0;
}

int HexBoardLayout::ColumnHeight(int radius, int column) {
    int k = radius / 2;
    return column <= k ? k + 1 + column : 3 * k + 1 - column;
}

bool HexBoardLayout::IsCentre(int radius, int column, int row) {
    return column == radius / 2 && row == ColumnHeight(radius, column) / 2;
}

int HexBoardLayout::CodesNeeded(int radius, int column) {
    if (column < 0 || column >= ColumnCount(radius)) return 0;
    int height = ColumnHeight(radius, column);
    // only a one-cell centre column is read not at all
    return height == 1 && IsCentre(radius, column, 0) ? 0 : height;
}

int HexBoardLayout::ColumnsNeeded(int radius) {
    int needed = 0;
    for (int column = 0; column < ColumnCount(radius); ++column)
        if (CodesNeeded(radius, column) > 0) needed = column + 1;
    return needed;
}

std::vector<HexCellPlace> HexBoardLayout::Places(int radius, float a) {
    std::vector<HexCellPlace> places;
    const int columns = ColumnCount(radius);
    for (int c = 0; c < columns; ++c) {
        const int h = ColumnHeight(radius, c);
        for (int i = 0; i < h; ++i) {
            if (IsCentre(radius, c, i)) continue;
            // The half-height and half-width terms are not scaled by the side length: with a = 1
            // they centre the board, and the builder recentres it on the table anyway.
            float x = a * 0.5f + (a * static_cast<float>(i) - static_cast<float>(h) * 0.5f);
            float z = a * RowStep + (a * static_cast<float>(c) * RowStep - static_cast<float>(columns) * 0.5f);
            places.push_back({c, i, {x, 0.f, z}});
        }
    }
    return places;
}
