#include "game/params/sheet_page_files.h"

#include <string>

#include "engine/resources.h"

SheetPages SheetPageFiles::Load(std::span<const std::string_view> resourceNames) {
    SheetPages pages;
    for (std::string_view name : resourceNames) {
        std::optional<engine::JsonNode> root = engine::Resources::LoadJson(name);
        pages.push_back(root ? FromReply(*root) : std::make_shared<Pelta::Page>());
    }
    return pages;
}

std::shared_ptr<Pelta::Page> SheetPageFiles::FromReply(const engine::JsonNode& root) {
    auto page = std::make_shared<Pelta::Page>();
    const engine::JsonNode values = root["values"];
    for (engine::JsonNode row : values) {
        Pelta::PSData line;
        for (engine::JsonNode cell : row)
            line.value.push_back(cell.Text());
        page->columns.push_back(std::move(line));
    }
    // rows follow the cells of the first sheet row only, as the service's reply is read
    const int width = values[0].Count();
    for (int j = 0; j < width; ++j) {
        Pelta::PSData line;
        for (engine::JsonNode row : values)
            line.value.push_back(row[j].Text());
        page->rows.push_back(std::move(line));
    }
    page->loaded = true;
    return page;
}
