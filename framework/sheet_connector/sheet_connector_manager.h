// framework/sheet_connector/sheet_connector_manager.h
// Fetches the configured spreadsheet pages, all requests in flight together, and keeps them by
// configured position in `pages`, with a header dictionary across the pages of one load and the
// root of the reply read last in `data`. Created on first use; the registered one is kept across
// scene loads. A failed page still reports back, left empty with `loaded` false and its `failure`
// set, so LoadAllDatas always completes and AllPagesLoaded says whether the data can replace the
// built-in one. A load awaited with a token ends when it is cancelled: every request stops at once
// and no page is read afterwards.
// Ownership: the manager owns the pages; the settings asset is shared with whoever set it.
//   co_await manager->LoadAllDatas();
//   if (!manager->AllPagesLoaded()) Log::Error(manager->pages[0]->failure);   // "HTTP 403", ...
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/task.h"
#include "framework/general/mono_creatable_singleton.h"
#include "framework/sheet_connector/data.h"
#include "framework/sheet_connector/page.h"
#include "framework/sheet_connector/sheet_connector_data.h"

namespace Pelta {

class SheetConnectorManager : public MonoCreatableSingleton<SheetConnectorManager> {
public:
    std::shared_ptr<SheetConnector::SheetConnectorData> scriptableData; // scene: the pages to fetch
    std::vector<Data> sheetDataList;                                    // header dictionary, first seen first
    std::vector<std::shared_ptr<Page>> pages;                           // one per page name, same order
    engine::JsonNode data;                                              // the reply read last

    // Completes once every page has reported back (polled every 100 ms of scaled time). Without
    // `scriptableData` it fails with MissingReferenceError; a cancelled token ends it with
    // OperationCanceled.
    engine::Task<> LoadAllDatas(engine::CancellationToken token = {});
    // Starts one page's request while playing; outside play nothing happens and onLoad never runs.
    void LoadData(const std::string& pageName, const std::shared_ptr<Page>& page, std::function<void()> onLoad,
                  engine::CancellationToken token = {});

    // Replaces the values of the first entry with this key (keeping its place), or appends one.
    void BuildDictionary(const std::string& key, std::vector<std::string> values);
    // A copy of the values under `CollumName`; nullopt (logged) when no entry has that key.
    std::optional<std::vector<std::string>> GetListOnTheData(const std::string& CollumName) const;
    std::optional<std::string> GetCellOnTheData(int v, int h) const;

    // True when there are pages and every one was read from a reply.
    bool AllPagesLoaded() const;

protected:
    void Start() override;
};

} // namespace Pelta
