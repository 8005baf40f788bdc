/*
 * Builds one level from two sheet pages: the board from page 0, then the throw queue from page 1.
 * On page 0 it finds the level's header row, reads the numbers in it, parses the block of cell
 * codes below and checks the part the radius calls for. The order matters, because the radius
 * decides how many columns and codes must be there. Bad input throws a LevelDataError carrying the
 * level number and the place on the sheet, while a level with no header on page 0 ends the
 * constructor early with nothing read.
 */
#include "game/params/level_data.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/sheet_connector/sheet_connector_manager.h"
#include "framework/static/extensions/string_extensions.h"
#include "game/hex_board_layout.h"
#include "game/params/level_data_error.h"
#include "game/params/sheet_rows.h"

namespace {

using P = LevelDataProblem;
using SheetRows::Contains;
using SheetRows::FirstCell;
using SheetRows::Row;

const std::string RadiusForm =
    fmt::format("the radius, a whole number from {} to {}", LevelData::MinRadius, LevelData::MaxRadius);
const std::string OffsetForm =
    fmt::format("the throw offset, a number from {} to {}", -LevelData::MaxThrowOffset, LevelData::MaxThrowOffset);
const char* const GoalForm = "the goal, a whole number from 1 to 2147483647";
const char* const ThrowForm = "piece codes 1 to 9 joined by \"/\", top piece first";

// A cell as written; a cell past the row's end reads as the empty text it is on the sheet.
std::string TextAt(const Row& row, size_t cell) {
    return cell < row.size() && row[cell] ? *row[cell] : std::string();
}

// Compares whole cell texts, so a search for "Level 1" does not stop at "Level 10".
bool HasCell(const Row& row, const std::string& text) {
    return std::any_of(row.begin(), row.end(), [&](const auto& cell) { return cell && *cell == text; });
}

// An empty list passes, which lets the caller test a cell's three piece lists without asking what
// kind of cell it is.
bool PiecesInRange(const std::vector<int>& codes) {
    return std::all_of(codes.begin(), codes.end(), [](int piece) { return piece >= 1 && piece <= 9; });
}

// An open, empty border cell: the fail check loses the level when none is left.
bool IsLandingCell(const GridData& cell) {
    return cell.isBorder && !cell.isClosed && cell.items.empty() && !cell.isLockedObject && !cell.isPuppet &&
           !cell.isBox;
}

// A header number read and checked: a text that is not one is a BadHeader, a number outside
// what the game plays is `outOfRange`.
template <class T, class Parse, class InRange>
T HeaderNumber(const std::string& text, const std::string& form, Parse parse, InRange inRange, P outOfRange) {
    // Parsing and range are judged apart so the error tells them apart: for the goal, a text that
    // is no number is BadHeader, while "0" parses and is then refused as GoalBelowOne.
    T value{};
    try {
        value = parse(text);
    } catch (const Pelta::FormatError&) {
        throw LevelDataError(P::BadHeader, form, text);
    } catch (const Pelta::OverflowError&) {
        throw LevelDataError(P::BadHeader, form, text);
    }
    if (!inRange(value)) throw LevelDataError(outOfRange, form, text);
    return value;
}

} // namespace

LevelData::LevelData(int levelIndex, const Pelta::SheetConnectorManager& sheetManager)
    : LevelData(levelIndex, sheetManager.pages) {}

LevelData::LevelData(int levelIndex, const SheetPages& pages) {
    // The index counts from 0 and the sheet from 1: index 0 looks for "Level 1", and errors name
    // level 1 as well.
    const int number = levelIndex + 1;
    const Pelta::Page& grids = SheetRows::PageAt(pages, 0);
    const Pelta::Page& throws = SheetRows::PageAt(pages, 1);
    // Adds the sheet position and level number to an error but hands its own board column and row
    // back to InLevel, so a place set earlier is kept.
    auto atGrid = [&](const LevelDataError& e, size_t row, size_t cell) {
        return e.At(grids.name, static_cast<int>(row), static_cast<int>(cell)).InLevel(number, e.column, e.row);
    };

    // Page 0: the header may stand in any cell of its row.
    const std::string header = fmt::format("Level {}", number);
    const size_t rowCount = grids.columns.size();
    size_t headerRow = 0;
    while (headerRow < rowCount && !HasCell(grids.columns[headerRow].value, header))
        ++headerRow;
    // A level absent from the page is not an error here: the fields keep their defaults and page 1
    // is not looked at.
    if (headerRow == rowCount) return;
    const Row& cells = grids.columns[headerRow].value;
    // The loop above has found the header in this row, so the search succeeds. The position serves
    // only to place the error about a missing landing cell.
    const size_t headerCell = std::find(cells.begin(), cells.end(), header) - cells.begin();

    auto headerNumber = [&](size_t cell, auto read) {
        try {
            return read(TextAt(cells, cell));
        } catch (const LevelDataError& e) {
            throw atGrid(e, headerRow, cell);
        }
    };
    // The radius, throw offset and goal come from cells 1, 2 and 3 of the header row, counted from
    // the row's start and not from the header's cell. A missing cell reads as empty text.
    radius = headerNumber(1, [](const std::string& text) {
        return HeaderNumber<int>(
            text, RadiusForm, [](const std::string& t) { return Pelta::StringExtensions::PeToInt(t); },
            [](int r) { return r >= MinRadius && r <= MaxRadius; }, P::RadiusOutOfRange);
    });
    throwableOffset = headerNumber(2, [](const std::string& text) {
        return HeaderNumber<float>(
            text, OffsetForm, [](const std::string& t) { return Pelta::StringExtensions::PeToFloat(t); },
            [](float z) { return std::isfinite(z) && std::abs(z) <= MaxThrowOffset; }, P::ThrowOffsetOutOfRange);
    });
    targetCount = headerNumber(3, [](const std::string& text) {
        return HeaderNumber<int>(
            text, GoalForm, [](const std::string& t) { return Pelta::StringExtensions::PeToInt(t); },
            [](int goal) { return goal >= 1; }, P::GoalBelowOne);
    });

    // The block runs to the next "Level" row or an empty first cell.
    std::vector<size_t> blockRows;
    for (size_t r = headerRow + 1; r < rowCount; ++r) {
        const std::string& first = FirstCell(grids, r);
        if (Contains(first, "Level") || first.empty()) break;
        blockRows.push_back(r);
    }
    const int columnsNeeded = HexBoardLayout::ColumnsNeeded(radius);
    // The error points at the row just after the block, where the next column was expected: with
    // the header in row 4 and three rows found, that is row 8.
    if (static_cast<int>(blockRows.size()) < columnsNeeded)
        throw atGrid(LevelDataError(P::TooFewColumns,
                                    fmt::format("{} rows of cell codes under the header for radius {}, found {}",
                                                columnsNeeded, radius, blockRows.size())),
                     headerRow + 1 + blockRows.size(), 0);

    // Written last column first: the block's last row is column 0.
    const int columnCount = static_cast<int>(blockRows.size());
    gridColumnDatas.reserve(blockRows.size());
    for (int column = 0; column < columnCount; ++column) {
        // Counts back from the block's end: with sheet rows 5, 6 and 7, column 0 is row 7 and
        // column 2 is row 5. In a block with more rows than needed, the surplus is therefore at
        // the top.
        const size_t sheetRow = blockRows[columnCount - 1 - column];
        const Row& row = grids.columns[sheetRow].value;
        std::vector<std::string> codes;
        codes.reserve(row.size());
        // Unset cells are kept as empty texts, so a code's index stays equal to its cell on the
        // sheet and its row on the board.
        for (size_t cell = 0; cell < row.size(); ++cell)
            codes.push_back(TextAt(row, cell));
        try {
            gridColumnDatas.emplace_back(codes);
        } catch (const LevelDataError& e) {
            // The error's row was set by GridColumnData to the index of the bad code. It serves
            // twice here, as the board row and as the sheet cell.
            throw atGrid(e.InLevel(number, column, e.row), sheetRow, static_cast<size_t>(e.row));
        }
    }

    // What the board builder reads: every code of the needed columns, the centre left out.
    bool canLand = false;
    // Surplus columns and codes beyond the needed count have been parsed, so a malformed one has
    // already thrown, but their piece codes are not range-checked and they do not count as landing
    // cells.
    for (int column = 0; column < columnsNeeded; ++column) {
        const size_t sheetRow = blockRows[columnCount - 1 - column];
        const std::vector<GridData>& cellDatas = gridColumnDatas[column].gridDatas;
        const int needed = HexBoardLayout::CodesNeeded(radius, column);
        if (static_cast<int>(cellDatas.size()) < needed)
            throw atGrid(LevelDataError(P::TooFewCodes, fmt::format("{} cell codes for board column {} of radius {}, "
                                                                    "found {}",
                                                                    needed, column, radius, cellDatas.size()))
                             .InLevel(number, column, static_cast<int>(cellDatas.size())),
                         sheetRow, cellDatas.size());
        for (int row = 0; row < needed; ++row) {
            // Skipped before the checks, so an open, empty border code at the centre cannot
            // satisfy the landing rule.
            if (HexBoardLayout::IsCentre(radius, column, row)) continue;
            const GridData& cell = cellDatas[row];
            if (!PiecesInRange(cell.items) || !PiecesInRange(cell.puppetObjectValue) ||
                !PiecesInRange(cell.boxObjectValue))
                throw atGrid(LevelDataError(P::PieceCodeOutOfRange, "piece codes 1 to 9",
                                            TextAt(grids.columns[sheetRow].value, row))
                                 .InLevel(number, column, row),
                             sheetRow, row);
            canLand = canLand || IsLandingCell(cell);
        }
    }
    // Decided after the whole board is scanned, as one landing cell anywhere is enough. No single
    // cell is to blame, so the error is placed at the header.
    if (!canLand)
        throw atGrid(LevelDataError(P::NoLandingCell, "an open, empty border cell such as \"0-BORD\" on the board"),
                     headerRow, headerCell);

    // Page 1: the first row whose cell 0 holds "Level N" ("Level 1" also matches "Level 10").
    for (size_t r = 0; r < throws.columns.size(); ++r) {
        if (!Contains(FirstCell(throws, r), header)) continue;
        const Row& row = throws.columns[r].value;
        auto atThrow = [&](const LevelDataError& e, size_t cell) {
            return e.At(throws.name, static_cast<int>(r), static_cast<int>(cell)).InLevel(number);
        };
        // The row matched by its first cell, so fewer than two cells means a header with no throw
        // code after it.
        if (row.size() < 2)
            throw atThrow(LevelDataError(P::NoThrows, fmt::format("throw codes after \"{}\"", TextAt(row, 0))), 1);
        for (size_t cell = 1; cell < row.size(); ++cell) {
            const std::string code = TextAt(row, cell);
            try {
                // Whatever exception the parse raises is replaced by one that names the sheet
                // cell; an empty text that fails gets a problem of its own.
                throwDatas.emplace_back(code);
            } catch (const std::exception&) {
                throw atThrow(LevelDataError(code.empty() ? P::EmptyThrowCode : P::BadThrowCode, ThrowForm, code),
                              cell);
            }
            // Checks the stack just added. Codes outside 1 to 9 must stop here, because the piece
            // factory throws out_of_range for them when the stack is built.
            if (!PiecesInRange(throwDatas.back().items))
                throw atThrow(LevelDataError(P::PieceCodeOutOfRange, ThrowForm, code), cell);
        }
        // The first matching row ends the search, so later rows that also contain the header text
        // are ignored.
        return;
    }
    // Reached when the board was read but no row of page 1 matched; the error names the page
    // without a cell.
    throw LevelDataError(P::NoThrows, fmt::format("a row whose first cell holds \"{}\", then its throw codes", header))
        .At(throws.name)
        .InLevel(number);
}
