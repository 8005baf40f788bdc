/*
 * Turns a fault in the level table into one line a person can act on. The text is built from the
 * fields: At and InLevel each copy the error, fill in their part of the place and have Described
 * write the message anew. They can therefore be chained in either order, and the error they are
 * called on stays as it was.
 */
#include "game/params/level_data_error.h"

#include <fmt/format.h>

std::string_view ToString(LevelDataProblem problem) {
    switch (problem) {
    case LevelDataProblem::MissingPage:
        return "missing page";
    case LevelDataProblem::RowWithoutCells:
        return "row without cells";
    case LevelDataProblem::NotALevelHeader:
        return "not a level header";
    case LevelDataProblem::BadHeader:
        return "bad level header";
    case LevelDataProblem::RadiusOutOfRange:
        return "radius out of range";
    case LevelDataProblem::ThrowOffsetOutOfRange:
        return "throw offset out of range";
    case LevelDataProblem::BadCellCode:
        return "bad cell code";
    case LevelDataProblem::BoxWithoutHitPoints:
        return "box without hit points";
    case LevelDataProblem::BoxWithoutPieces:
        return "box without pieces";
    case LevelDataProblem::PieceCodeOutOfRange:
        return "piece code outside 1 to 9";
    case LevelDataProblem::TooFewColumns:
        return "too few columns";
    case LevelDataProblem::TooFewCodes:
        return "too few codes in a column";
    case LevelDataProblem::GoalBelowOne:
        return "goal count below 1";
    case LevelDataProblem::NoLandingCell:
        return "no cell to land on";
    case LevelDataProblem::NoThrows:
        return "no throws";
    case LevelDataProblem::EmptyThrowCode:
        return "empty throw code";
    case LevelDataProblem::BadThrowCode:
        return "bad throw code";
    case LevelDataProblem::TooFewLevels:
        return "too few levels";
    case LevelDataProblem::BadTuning:
        return "bad game parameter";
    }
    // Reached only by a value that is none of the enumerators; with no default case, a compiler
    // can warn when a new one is left out above.
    return "unknown problem";
}

std::string A1(int row, int cell) {
    std::string letters;
    // Column letters have no zero digit, so `n` counts from 1 and each step works on n - 1. Cell
    // 27: n = 28 gives 27 % 26 = 1, "B", then n = 27 / 26 = 1 gives "A" in front: "AB". Cell 25
    // gives "Z" and stops.
    for (int n = cell + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

// The base is built before the members, so it starts with an empty text; the body can describe the
// error once they are set.
LevelDataError::LevelDataError(LevelDataProblem problem_, std::string expected_, std::optional<std::string> found_)
    : std::runtime_error(""), problem(problem_), expected(std::move(expected_)), found(std::move(found_)) {
    *this = Described();
}

LevelDataError LevelDataError::At(std::string page_, int sheetRow_, int sheetCell_) const {
    LevelDataError placed = *this;
    placed.page = std::move(page_);
    placed.sheetRow = sheetRow_;
    placed.sheetCell = sheetCell_;
    return placed.Described();
}

LevelDataError LevelDataError::InLevel(int level_, int column_, int row_) const {
    LevelDataError placed = *this;
    placed.level = level_;
    placed.column = column_;
    placed.row = row_;
    return placed.Described();
}

std::string LevelDataError::Place() const {
    if (page.empty()) return {};
    if (sheetRow < 0 || sheetCell < 0) return page;
    return page + "!" + A1(sheetRow, sheetCell);
}

LevelDataError LevelDataError::Described() const {
    std::string text = Place();
    if (!text.empty()) text += ": ";
    text += ToString(problem);
    if (found) text += fmt::format(": found \"{}\"", *found);
    // Without a found text, `expected` follows the problem directly: "too few levels: expected at
    // least 5 levels, found 3".
    if (!expected.empty()) text += (found ? ", expected " : ": expected ") + expected;
    if (level >= 0) {
        text += fmt::format(" (Level {}", level);
        if (column >= 0) text += fmt::format(", board column {}, row {}", column, row);
        text += ")";
    }
    LevelDataError described = *this;
    // std::runtime_error has no way to change its text, so only the base part is replaced; the
    // copied fields stay.
    static_cast<std::runtime_error&>(described) = std::runtime_error(text);
    return described;
}
