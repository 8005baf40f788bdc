/*
 * Checked access to pages and their cells, turning gaps in the sheet into placed errors.
 */
#include "game/params/sheet_rows.h"

#include <fmt/format.h>

#include "game/params/level_data_error.h"

namespace SheetRows {

const Pelta::Page& PageAt(const SheetPages& pages, int index) {
    // The size test must come before the pointer test. With two pages, index 2 fails here as "page
    // 3"; a negative index is not caught.
    if (index >= static_cast<int>(pages.size()) || !pages[index])
        throw LevelDataError(LevelDataProblem::MissingPage, fmt::format("page {} of the configured pages", index + 1));
    if (!pages[index]->loaded)
        throw LevelDataError(LevelDataProblem::MissingPage, "a page that was read").At(pages[index]->name);
    return *pages[index];
}

// `row` must be below the page's row count. The returned reference is valid only while the page
// keeps that cell.
const std::string& FirstCell(const Pelta::Page& page, size_t row) {
    const Row& cells = page.columns[row].value;
    if (cells.empty() || !cells[0])
        throw LevelDataError(LevelDataProblem::RowWithoutCells, "a first cell; remove the blank row")
            .At(page.name, static_cast<int>(row), 0);
    return *cells[0];
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace SheetRows
