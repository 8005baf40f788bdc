// game/params/throw_data.h
// One throwable stack of a level's throw list, parsed from a throw code: piece codes joined by
// "/", written top piece first ("1/2": 2 at the bottom, 1 on top; "9": one joker). A bad code is
// logged as "EXCELL PARSE ERROR: " and the code, and the parse error is rethrown unchanged.
// Piece codes are range-checked by the level check, not here. A plain value record.
//   ThrowData stack("3/3/1");   // stack.items == {1, 3, 3}
#pragma once

#include <string>
#include <vector>

struct ThrowData {
    ThrowData() = default;
    // Throws Pelta::FormatError or Pelta::OverflowError (after logging) on a bad code.
    explicit ThrowData(const std::string& value);

    std::vector<int> items; // bottom piece first
};
