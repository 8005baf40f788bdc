// game/params/throw_column_data.h
// A row of throw codes as one record: one ThrowData per cell, in order. The level table keeps
// its throws in LevelData::throwDatas instead; this is the record form of such a row.
//   ThrowColumnData row({"1", "2/2", "9"});
#pragma once

#include <string>
#include <vector>

#include "game/params/throw_data.h"

struct ThrowColumnData {
    ThrowColumnData() = default;
    explicit ThrowColumnData(const std::vector<std::string>& value);

    std::vector<ThrowData> throwDatas;
};
