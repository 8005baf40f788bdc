#include "game/params/level_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/sheet_connector/sheet_connector_manager.h"
#include "framework/static/extensions/string_extensions.h"
#include "game/hex_board_layout.h"
#include "game/params/level_data_error.h"
#include "game/params/sheet_rows.h"

namespace {

using SheetRows::Contains;
using SheetRows::FirstCell;
using SheetRows::Row;

// A header number: a missing or unreadable cell is a BadHeader of that level.
template <class Parse> auto HeaderNumber(const Row& header, size_t cell, const char* what, Parse parse) {
    if (cell >= header.size() || !header[cell])
        throw LevelDataError(LevelDataProblem::BadHeader, fmt::format("no {} in cell {}", what, cell));
    try {
        return parse(*header[cell]);
    } catch (const std::exception& e) {
        throw LevelDataError(LevelDataProblem::BadHeader, fmt::format("{}: {}", what, e.what()), *header[cell]);
    }
}

bool HasCell(const Row& row, const std::string& text) {
    return std::any_of(row.begin(), row.end(), [&](const auto& cell) { return cell && *cell == text; });
}

void CheckPieceCodes(const std::vector<int>& codes, const std::string& code) {
    for (int piece : codes)
        if (piece < 1 || piece > 9)
            throw LevelDataError(LevelDataProblem::PieceCodeOutOfRange, fmt::format("piece {}", piece), code);
}

} // namespace

LevelData::LevelData(int levelIndex, const Pelta::SheetConnectorManager& sheetManager)
    : LevelData(levelIndex, sheetManager.pages) {}

LevelData::LevelData(int levelIndex, const SheetPages& pages) {
    const int number = levelIndex + 1;
    const Pelta::Page& grids = SheetRows::PageAt(pages, 0);
    const Pelta::Page& throws = SheetRows::PageAt(pages, 1);

    // Page 0: the header may stand in any cell of its row.
    const std::string header = fmt::format("Level {}", number);
    const size_t rowCount = grids.columns.size();
    size_t headerRow = 0;
    while (headerRow < rowCount && !HasCell(grids.columns[headerRow].value, header))
        ++headerRow;
    if (headerRow == rowCount) return;

    try {
        const Row& cells = grids.columns[headerRow].value;
        radius =
            HeaderNumber(cells, 1, "radius", [](const std::string& t) { return Pelta::StringExtensions::PeToInt(t); });
        throwableOffset = HeaderNumber(cells, 2, "throw offset",
                                       [](const std::string& t) { return Pelta::StringExtensions::PeToFloat(t); });
        targetCount =
            HeaderNumber(cells, 3, "goal", [](const std::string& t) { return Pelta::StringExtensions::PeToInt(t); });
    } catch (const LevelDataError& e) {
        throw e.At(number);
    }

    // The block runs to the next "Level" row or an empty first cell; the row right under the
    // header must exist.
    if (headerRow + 1 >= rowCount)
        throw LevelDataError(LevelDataProblem::TooFewColumns, "the header is the page's last row").At(number);
    std::vector<const Row*> block;
    for (size_t r = headerRow + 1; r < rowCount; ++r) {
        const std::string& first = FirstCell(grids, 0, r);
        if (Contains(first, "Level") || first.empty()) break;
        block.push_back(&grids.columns[r].value);
    }

    // Written last column first: the block's last row is column 0.
    const int columnCount = static_cast<int>(block.size());
    gridColumnDatas.reserve(block.size());
    for (int column = 0; column < columnCount; ++column) {
        const Row& row = *block[columnCount - 1 - column];
        std::vector<std::string> codes;
        codes.reserve(row.size());
        for (size_t cell = 0; cell < row.size(); ++cell) {
            if (!row[cell])
                throw LevelDataError(LevelDataProblem::BadCellCode, "no cell text")
                    .At(number, column, static_cast<int>(cell));
            codes.push_back(*row[cell]);
        }
        try {
            gridColumnDatas.emplace_back(codes);
        } catch (const LevelDataError& e) {
            throw e.At(number, column, e.row);
        }
    }

    // Page 1: the first row whose cell 0 holds "Level N" ("Level 1" also matches "Level 10").
    for (size_t r = 0; r < throws.columns.size(); ++r) {
        if (!Contains(FirstCell(throws, 1, r), header)) continue;
        const Row& row = throws.columns[r].value;
        for (size_t cell = 1; cell < row.size(); ++cell) {
            const std::string code = row[cell].value_or("");
            try {
                throwDatas.emplace_back(code);
            } catch (const std::exception& e) {
                LevelDataProblem problem =
                    code.empty() ? LevelDataProblem::EmptyThrowCode : LevelDataProblem::BadThrowCode;
                throw LevelDataError(problem, fmt::format("throw {}: {}", cell, e.what()), code).At(number);
            }
        }
        break;
    }
}

void LevelData::Validate(int levelNumber) const {
    if (targetCount < 1)
        throw LevelDataError(LevelDataProblem::GoalBelowOne, fmt::format("goal {}", targetCount)).At(levelNumber);

    const int columnsNeeded = std::max(1, HexBoardLayout::ColumnsNeeded(radius));
    if (static_cast<int>(gridColumnDatas.size()) < columnsNeeded)
        throw LevelDataError(
            LevelDataProblem::TooFewColumns,
            fmt::format("radius {} needs {} columns, found {}", radius, columnsNeeded, gridColumnDatas.size()))
            .At(levelNumber);

    for (int column = 0; column < HexBoardLayout::ColumnCount(radius); ++column) {
        const std::vector<GridData>& cells = gridColumnDatas[column].gridDatas;
        const int needed = HexBoardLayout::CodesNeeded(radius, column);
        if (static_cast<int>(cells.size()) < needed)
            throw LevelDataError(LevelDataProblem::TooFewCodes,
                                 fmt::format("needs {} codes, found {}", needed, cells.size()))
                .At(levelNumber, column, static_cast<int>(cells.size()));
        for (int row = 0; row < needed; ++row) {
            if (HexBoardLayout::IsCentre(radius, column, row)) continue;
            const GridData& cell = cells[row];
            try {
                CheckPieceCodes(cell.items, "");
                CheckPieceCodes(cell.puppetObjectValue, "");
                CheckPieceCodes(cell.boxObjectValue, "");
            } catch (const LevelDataError& e) {
                throw e.At(levelNumber, column, row);
            }
        }
    }

    if (throwDatas.empty()) throw LevelDataError(LevelDataProblem::NoThrows, "").At(levelNumber);
    for (size_t i = 0; i < throwDatas.size(); ++i) {
        try {
            CheckPieceCodes(throwDatas[i].items, "");
        } catch (const LevelDataError& e) {
            throw LevelDataError(e.problem, fmt::format("throw {}: {}", i + 1, e.detail)).At(levelNumber);
        }
    }
}
