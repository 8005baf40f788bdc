// game/params/sheet_rows.h
// Reading the rows of a fetched spreadsheet page the way the level parsers need: `Page::columns`
// entry r is sheet row r. Cells that the parsers read without a test (cell 0 of a row) fail as a
// LevelDataError placed at that cell instead of reading past the row. Internal to game/params.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/params/level_data.h"

namespace SheetRows {

using Row = std::vector<std::optional<std::string>>;

// Page `index`, or a MissingPage error when the manager holds no such page or it was not read.
const Pelta::Page& PageAt(const SheetPages& pages, int index);
// Cell 0 of row `row`: a row without cells (or with a null first cell) is RowWithoutCells.
const std::string& FirstCell(const Pelta::Page& page, size_t row);
bool Contains(std::string_view text, std::string_view part);

} // namespace SheetRows
