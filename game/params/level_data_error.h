// game/params/level_data_error.h
// The one error type of the level table: what was wrong (a `LevelDataProblem`) and where (the
// level number from 1, the board column and row, the code text), so a refresh that fails can say
// which cell of which level to fix. Levels, columns and rows are -1 when unknown.
//   try { LevelParameters::Parse(pages); }
//   catch (const LevelDataError& e) { if (e.problem == LevelDataProblem::TooFewCodes) ... }
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

enum class LevelDataProblem {
    MissingPage,         // the manager holds fewer pages than the parser reads
    RowWithoutCells,     // a page row without a single cell where cell 0 is read
    BadHeader,           // radius, throw offset or goal missing or not a number
    BadCellCode,         // a grid code that is not a number where one is needed
    BoxWithoutHitPoints, // "BOX--1/2", "BOX-0-1"
    BoxWithoutPieces,    // "BOX-3", "BOX-3-"
    PieceCodeOutOfRange, // a piece code outside 1 to 9
    TooFewColumns,       // fewer board columns than the radius needs
    TooFewCodes,         // a column shorter than its height
    GoalBelowOne,        // a goal count of 0 or less could never be reached
    NoThrows,            // no throw row, or one without throw codes
    EmptyThrowCode,      // an empty cell in a throw row
    BadThrowCode,        // a throw code that is not a piece list
    TooFewLevels,        // the table must hold five levels: a win past the last goes to index 4
    BadTuning,           // a game parameter missing or not a number
};

std::string_view ToString(LevelDataProblem problem);

class LevelDataError : public std::runtime_error {
public:
    LevelDataError(LevelDataProblem problem, std::string detail, std::string code = {});

    // The same problem, placed: level number (from 1), board column and row.
    LevelDataError At(int level, int column = -1, int row = -1) const;

    LevelDataProblem problem;
    std::string detail;
    std::string code;
    int level = -1;
    int column = -1;
    int row = -1;

private:
    static std::string Describe(LevelDataProblem problem, const std::string& detail, const std::string& code, int level,
                                int column, int row);
};
