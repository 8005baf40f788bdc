/*
 * Parses one throw code into a stack of pieces.
 */
#include "game/params/throw_data.h"

#include <algorithm>
#include <iostream>

#include "engine/log.h"
#include "framework/static/extensions/string_extensions.h"

ThrowData::ThrowData(const std::string& value) {
    try {
        items = Pelta::StringExtensions::PeToArray<int>(value, "/");
        // The code is written top first, the stack kept bottom first: "2/2/5" becomes {5, 2, 2}.
        std::reverse(items.begin(), items.end());
    } catch (const std::exception& e) {
        engine::Log::Error("EXCELL PARSE ERROR: " + value);
        std::cout << e.what() << std::endl;
        throw;
    }
}
