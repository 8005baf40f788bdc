// framework/sheet_connector/ps_data.h
// One line of cells of a spreadsheet page. A cell is null where the reply had no cell at all
// (a short row seen across, or a JSON null), and the empty text where the cell was empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pelta {

struct PSData {
    std::vector<std::optional<std::string>> value;
};

} // namespace Pelta
