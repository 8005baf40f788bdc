// framework/sheet_connector/data.h
// One entry of the spreadsheet header dictionary: a header cell of a page's first row and the
// non-empty cells below it, up to the first empty one.
#pragma once

#include <string>
#include <vector>

namespace Pelta {

struct Data {
    std::string key;
    std::vector<std::string> values;
};

} // namespace Pelta
