// framework/sheet_connector/page.h
// One fetched spreadsheet page. `columns[i].value[j]` is sheet row i, cell j, as the service sends
// it (trailing empty cells and rows left out, so rows differ in length); `rows[j].value[i]` is the
// same cell seen down column j, for the columns of the first row only. `loaded` tells a page that
// was read from a reply apart from one whose request failed (left empty, `failure` saying why),
// so a caller can keep its own data instead. `name` is the page's name as requested, for messages
// that point a person at a cell ("Levels!B3").
//   const Page& levels = *manager.pages[0];
//   if (!levels.loaded) Log::Error(levels.name + ": " + levels.failure);   // keep the built-in table
//   std::optional<std::string> cell = levels.columns[2].value[1];
#pragma once

#include <string>
#include <vector>

#include "framework/sheet_connector/ps_data.h"

namespace Pelta {

struct Page {
    std::vector<PSData> rows;
    std::vector<PSData> columns;
    bool loaded = false; // a reply was read into it
    std::string name;
    std::string failure; // why no reply was read: "HTTP 403", "the reply is not JSON (...)", ...
};

} // namespace Pelta
