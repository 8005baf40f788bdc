// The cell codes of a board and the throw codes: every text is a cell, a stack, or one of the
// documented errors.
#include <cstdint>
#include <string>

#include "framework/static/extensions/string_extensions.h"
#include "fuzz/fuzz_support.h"
#include "game/params/grid_data.h"
#include "game/params/level_data_error.h"
#include "game/params/throw_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::string code(reinterpret_cast<const char*>(data), size);
    try {
        GridData cell(code);
        if (cell.isClosed) FUZZ_CHECK(!cell.isBorder && cell.items.empty(), "a closed cell with more to it");
    } catch (const LevelDataError&) {
    }
    try {
        ThrowData stack(code);
        FUZZ_CHECK(!stack.items.empty(), "a throw code without a piece");
    } catch (const Pelta::FormatError&) {
    } catch (const Pelta::OverflowError&) {
    }
    return 0;
}
