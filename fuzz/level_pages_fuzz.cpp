// The level table and the tuning read from spreadsheet replies, as a refresh reads a download:
// the input is one reply used for all three pages, or a JSON array of up to three replies (page
// 0 the grids, 1 the throws, 2 the tuning). A bad table must end in a LevelDataError, nothing else.
#include <cstdint>
#include <string_view>

#include "engine/json.h"
#include "fuzz/fuzz_support.h"
#include "game/params/game_parameters.h"
#include "game/params/level_data_error.h"
#include "game/params/level_parameters.h"
#include "game/params/sheet_page_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::optional<engine::JsonNode> root =
        engine::JsonNode::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!root) return 0;
    SheetPages pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(SheetPageFiles::FromReply(root->IsArray() ? (*root)[i] : *root));
    try {
        std::vector<LevelData> levels = LevelParameters::Parse(pages);
        FUZZ_CHECK(levels.size() >= LevelParameters::MinimumLevelCount, "a short table passed the checks");
    } catch (const LevelDataError&) {
    }
    try {
        (void)GameParameters::Parse(pages, GameParameters{});
    } catch (const LevelDataError&) {
    }
    return 0;
}
