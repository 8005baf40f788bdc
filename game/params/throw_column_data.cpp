/*
 * Parses a row cell by cell; one bad code abandons the whole row.
 */
#include "game/params/throw_column_data.h"

ThrowColumnData::ThrowColumnData(const std::vector<std::string>& value) {
    throwDatas.reserve(value.size());
    for (const std::string& code : value)
        throwDatas.emplace_back(code);
}
