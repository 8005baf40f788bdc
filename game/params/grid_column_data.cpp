/*
 * Parses a column's cell codes in order and, when one fails, rethrows a copy of its error with the
 * code's index as row.
 */
#include "game/params/grid_column_data.h"

#include "game/params/level_data_error.h"

GridColumnData::GridColumnData(const std::vector<std::string>& value) {
    gridDatas.reserve(value.size());
    for (size_t row = 0; row < value.size(); ++row) {
        try {
            gridDatas.emplace_back(value[row]);
        } catch (const LevelDataError& e) {
            LevelDataError placed = e;
            placed.row = static_cast<int>(row);
            throw placed;
        }
    }
}
