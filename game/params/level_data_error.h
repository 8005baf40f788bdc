// game/params/level_data_error.h
// The one error type of the level table and the tuning page: what was wrong (a
// `LevelDataProblem`), where a person editing the sheet finds it (the page name and the A1 cell,
// "Levels!B3"), the text found there and what was expected, and the level (from 1) and board
// place it belongs to. Rows and cells are counted from 0 here and shown from 1; -1 is unknown.
//   try { LevelParameters::Parse(pages); }
//   catch (const LevelDataError& e) { Log::Error(e.what()); }
//   // Levels!B1: radius out of range: found "1", expected the radius, a whole number from 2 to 12 (Level 1)
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

enum class LevelDataProblem {
    MissingPage,           // the manager holds fewer pages than the parser reads, or one was not read
    RowWithoutCells,       // a page row without a single cell where cell 0 is read
    NotALevelHeader,       // a counted "Level" row where no header "Level N" of that level stands
    BadHeader,             // radius, throw offset or goal missing or not a number in range
    RadiusOutOfRange,      // below 2 builds no cell; above 12 is no board a phone can show
    ThrowOffsetOutOfRange, // not finite, or further than 20 from the table
    BadCellCode,           // a grid code that is not a number where one is needed
    BoxWithoutHitPoints,   // "BOX--1/2", "BOX-0-1"
    BoxWithoutPieces,      // "BOX-3", "BOX-3-"
    PieceCodeOutOfRange,   // a piece code outside 1 to 9
    TooFewColumns,         // fewer board columns than the radius needs
    TooFewCodes,           // a column shorter than its height
    GoalBelowOne,          // a goal count of 0 or less could never be reached
    NoLandingCell,         // no open, empty border cell: the level is lost before the first throw
    NoThrows,              // no throw row, or one without throw codes
    EmptyThrowCode,        // an empty cell in a throw row
    BadThrowCode,          // a throw code that is not a piece list
    TooFewLevels,          // the table must hold five levels: a win past the last goes to index 4
    BadTuning,             // a game parameter missing, not a number, or not finite
};

std::string_view ToString(LevelDataProblem problem);

// Column letters and row number of a cell as a spreadsheet shows it: (0, 0) is "A1", (2, 27) "AB3".
std::string A1(int row, int cell);

class LevelDataError : public std::runtime_error {
public:
    // `expected` says what should stand there; `found` is the text that does, when one cell holds it.
    LevelDataError(LevelDataProblem problem, std::string expected, std::optional<std::string> found = std::nullopt);

    // The same error at a sheet cell (row and cell from 0); cell -1 names the page alone.
    LevelDataError At(std::string page, int sheetRow = -1, int sheetCell = -1) const;
    // The same error in its level (from 1) and, when known, its board column and row.
    LevelDataError InLevel(int level, int column = -1, int row = -1) const;

    // "Levels!B3", "Levels" when no cell is known, "" when no page is.
    std::string Place() const;

    LevelDataProblem problem;
    std::string expected;
    std::optional<std::string> found; // the cell's text as written
    std::string page;
    int sheetRow = -1;
    int sheetCell = -1;
    int level = -1;
    int column = -1; // board column and row
    int row = -1;

private:
    LevelDataError Described() const;
};
