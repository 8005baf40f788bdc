// game/params/sheet_page_files.h
// The shipped level table: spreadsheet pages kept in assets/ in the service's own reply form
// ({"values": [[...], ...]}, one file a page), read into Pages as a download fills them, so the
// built-in table goes through the same parsers as a refresh. A file may be overridden from the
// user's config folder like any resource; each page is named after its file, so an error points
// at "levels/Levels.json!B3". It does not touch the spreadsheet manager.
//   SheetPages pages = SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames);
//   levelParameters->Load(pages, *tuning);
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/resources.h"
#include "game/params/level_data.h"

class SheetPageFiles {
public:
    SheetPageFiles() = delete;

    // Page 0 the grids, page 1 the throws, page 2 the game parameters.
    static constexpr std::array<std::string_view, 3> BuiltInPageNames{"levels/Levels.json", "levels/Throws.json",
                                                                      "levels/Parameters.json"};

    // One page per name, in order; a missing or unreadable file gives a page that is not loaded
    // (the resource layer has logged why).
    static SheetPages Load(std::span<const std::string_view> resourceNames,
                           engine::ResourceOrigin origin = engine::ResourceOrigin::OverrideFirst);
    // A page as a reply with this root fills it.
    static std::shared_ptr<Pelta::Page> FromReply(const engine::JsonNode& root, std::string_view name = {});
};
