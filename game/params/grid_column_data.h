// game/params/grid_column_data.h
// One board column of a level: its cells from row 0 on, one per cell text of a page row (cell 0
// included). A plain value record.
//   GridColumnData column({"0-BORD", "3/2/1", "!"});   // column.gridDatas[1].items == {1, 2, 3}
#pragma once

#include <string>
#include <vector>

#include "game/params/grid_data.h"

struct GridColumnData {
    GridColumnData() = default;
    // Throws LevelDataError for the first bad code, its `row` the code's index; the rest of its
    // place is left to the caller.
    explicit GridColumnData(const std::vector<std::string>& value);

    std::vector<GridData> gridDatas;
};
