/*
 * Starts one request per configured page and waits until a shared counter says that all have
 * reported back. The page names come from scriptableData, while the spreadsheet id, key and
 * request deadline come from the settings resource that SheetConnect loads itself. SheetConnect
 * writes back into this object as replies arrive, through BuildDictionary and data, so their
 * contents follow the order of arrival, whereas pages follows the configured order.
 */
#include "framework/sheet_connector/sheet_connector_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "framework/sheet_connector/sheet_connect.h"

namespace Pelta {

// Only the registered instance is kept across scenes; a second one goes with its scene.
void SheetConnectorManager::Start() {
    if (_instance.Is(this)) engine::DontDestroyOnLoad(&gameObject());
}

engine::Task<> SheetConnectorManager::LoadAllDatas(engine::CancellationToken token) {
    struct Counter {
        size_t count = 0;
        bool isEnd = false;
    };
    auto counter = std::make_shared<Counter>();
    // The last report is recognised before the decrement: three pages count 3, 2, 1, and the call
    // that finds 1 sets isEnd. The counter is held by shared pointer because a request can outlive
    // this coroutine.
    auto onLoad = [counter] {
        if (counter->count == 1) counter->isEnd = true;
        if (counter->count > 0) --counter->count;
    };

    sheetDataList.clear();
    if (!scriptableData)
        throw engine::MissingReferenceError(
            "SheetConnectorManager: no SheetConnectorData is set, no page can be loaded");
    const std::vector<std::string> pageNames = scriptableData->pageNames;
    pages.assign(pageNames.size(), nullptr);

    // Every page is counted before the first request starts, so a request that reports back at
    // once cannot end the wait while later pages are still to come; no pages, nothing to wait for.
    counter->count = pageNames.size();
    counter->isEnd = pageNames.empty();
    for (size_t i = 0; i < pageNames.size(); ++i) {
        auto page = std::make_shared<Page>();
        page->name = pageNames[i];
        pages[i] = page;
        LoadData(pageNames[i], page, onLoad, token);
    }

    // Tested before the first delay, so a load whose pages have all reported already returns
    // without waiting.
    while (!counter->isEnd)
        co_await engine::Delay(100, token);
}

void SheetConnectorManager::LoadData(const std::string& pageName, const std::shared_ptr<Page>& page,
                                     std::function<void()> onLoad, engine::CancellationToken token) {
    if (!engine::Application::isPlaying()) {
        SheetConnector::SheetConnect::GetDataEditorMod(pageName, page, onLoad);
        return;
    }
    // Not tied to the manager's life: the request always reports back.
    SheetConnector::SheetConnect::GetDataOnThePage(pageName, page, std::move(onLoad), std::move(token)).Forget();
}

// When two pages share a header, the reply read later supplies the values, while the entry stays
// where the first one put it.
void SheetConnectorManager::BuildDictionary(const std::string& key, std::vector<std::string> values) {
    auto entry = std::find_if(sheetDataList.begin(), sheetDataList.end(), [&](const Data& d) { return d.key == key; });
    if (entry != sheetDataList.end())
        entry->values = std::move(values);
    else
        sheetDataList.push_back(Data{key, std::move(values)});
}

std::optional<std::vector<std::string>> SheetConnectorManager::GetListOnTheData(const std::string& CollumName) const {
    auto entry =
        std::find_if(sheetDataList.begin(), sheetDataList.end(), [&](const Data& d) { return d.key == CollumName; });
    if (entry == sheetDataList.end()) {
        engine::Log::Error("!!There is no collum with this name");
        return std::nullopt;
    }
    return entry->values;
}

std::optional<std::string> SheetConnectorManager::GetCellOnTheData(int v, int h) const {
    return SheetConnector::SheetConnect::GetCell(v, h);
}

// The empty check is needed because all_of is true for an empty list.
bool SheetConnectorManager::AllPagesLoaded() const {
    return !pages.empty() && std::all_of(pages.begin(), pages.end(), [](const auto& p) { return p && p->loaded; });
}

} // namespace Pelta
