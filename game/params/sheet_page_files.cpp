/*
 * Builds pages from stored JSON replies, passing each through the same reader whether it comes
 * from a file or straight from a caller.
 */
#include "game/params/sheet_page_files.h"

#include <string>

#include "framework/sheet_connector/sheet_connect.h"

SheetPages SheetPageFiles::Load(std::span<const std::string_view> resourceNames, engine::ResourceOrigin origin) {
    SheetPages pages;
    for (std::string_view name : resourceNames) {
        std::optional<engine::JsonNode> root = engine::Resources::LoadJson(name, origin);
        // A failed file still takes its slot, since the parsers find pages by index; skipping it
        // would shift the later ones.
        auto page = root ? FromReply(*root, name) : std::make_shared<Pelta::Page>();
        page->name = name;
        pages.push_back(std::move(page));
    }
    return pages;
}

std::shared_ptr<Pelta::Page> SheetPageFiles::FromReply(const engine::JsonNode& root, std::string_view name) {
    auto page = std::make_shared<Pelta::Page>();
    Pelta::SheetConnector::SheetConnect::ReadPage(root, *page);
    page->name = name;
    return page;
}
