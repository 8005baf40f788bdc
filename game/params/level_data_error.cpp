#include "game/params/level_data_error.h"

#include <fmt/format.h>

std::string_view ToString(LevelDataProblem problem) {
    switch (problem) {
    case LevelDataProblem::MissingPage:
        return "missing page";
    case LevelDataProblem::RowWithoutCells:
        return "row without cells";
    case LevelDataProblem::BadHeader:
        return "bad level header";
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
    return "unknown problem";
}

LevelDataError::LevelDataError(LevelDataProblem problem_, std::string detail_, std::string code_)
    : std::runtime_error(Describe(problem_, detail_, code_, -1, -1, -1)), problem(problem_), detail(std::move(detail_)),
      code(std::move(code_)) {}

LevelDataError LevelDataError::At(int level_, int column_, int row_) const {
    LevelDataError placed = *this;
    static_cast<std::runtime_error&>(placed) =
        std::runtime_error(Describe(problem, detail, code, level_, column_, row_));
    placed.level = level_;
    placed.column = column_;
    placed.row = row_;
    return placed;
}

std::string LevelDataError::Describe(LevelDataProblem problem, const std::string& detail, const std::string& code,
                                     int level, int column, int row) {
    std::string where;
    if (level >= 0) where += fmt::format("Level {}", level);
    if (column >= 0) where += fmt::format("{}column {}", where.empty() ? "" : ", ", column);
    if (row >= 0) where += fmt::format("{}row {}", where.empty() ? "" : ", ", row);
    if (!code.empty()) where += fmt::format("{}code \"{}\"", where.empty() ? "" : ", ", code);
    std::string text = where.empty() ? std::string(ToString(problem)) : where + ": " + std::string(ToString(problem));
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}
