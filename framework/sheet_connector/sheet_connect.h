// framework/sheet_connector/sheet_connect.h
// The request for one spreadsheet page and the reader of its reply. The settings resource
// "GoogleSheetConnectorSettings" is read anew for every request; the reply fills the given Page,
// becomes the registered manager's `data` and adds its headers to the manager's dictionary. Every
// path ends by calling `onLoad`, failures included, so whoever counts the pages is never left
// waiting; a failed page is left empty with `failure` saying why, and a reply that is not a JSON
// object or array (or one over the size cap or past the deadline) is never read. Only a cancelled
// token ends a request without a call back: the transfer stops at once and nothing of it is read
// or logged. The spreadsheet id and page name travel percent-encoded as path segments, the key as
// a query value; the address is never logged. Main thread only.
//   SheetConnect::GetDataOnThePage("Levels", page, [] { Log::Info("levels fetched"); }).Forget();
//   std::optional<std::string> cell = SheetConnect::GetCell(1, 3);   // row 1, column 3 of the first reply
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json.h"
#include "engine/task.h"
#include "framework/sheet_connector/page.h"
#include "framework/sheet_connector/sheet_connector_data.h"

namespace Pelta::SheetConnector {

class SheetConnect {
public:
    SheetConnect() = delete;

    static engine::Task<> GetDataOnThePage(std::string pageName, std::shared_ptr<Page> page,
                                           std::function<void()> onLoad = {}, engine::CancellationToken token = {});
    // Outside play (editor tools) nothing is fetched.
    static void GetDataEditorMod(const std::string& pageName, const std::shared_ptr<Page>& page,
                                 const std::function<void()>& onLoad);

    // Cell h of sheet row v of the first reply ever read; nullopt when there is no such cell, the
    // empty text (and a logged error) while no reply has been read. The first reply found stays.
    static std::optional<std::string> GetCell(int v, int h);

    // The request address for a page: base, "/v4/spreadsheets/", id, "/values/", page, "?key=", key.
    static std::string RequestAddress(const SheetConnectorData& settings, const std::string& pageName);
    // Fills `page` from a reply root and adds its headers to the manager's dictionary; false as
    // ReadPage.
    static bool ReadReply(const engine::JsonNode& root, Page& page);
    // Fills `page` from a reply root, columns and rows only (the shipped pages are read so too).
    // False, the page left empty and not loaded with `failure` saying why, when the view down its
    // columns would pass MaxCrossCells.
    static bool ReadPage(const engine::JsonNode& root, Page& page);
    // Far above any level sheet (a few thousand cells), far below what memory holds.
    static constexpr size_t MaxCrossCells = size_t{1} << 20;

    // Forgets the reply GetCell reads, as a new run would.
    static void ResetForTests() { _data = engine::JsonNode(); }

private:
    static std::optional<SheetConnectorData> LoadSettings();
    static void SetData(const engine::JsonNode& node);

    static constexpr const char* SettingsResourceName = "GoogleSheetConnectorSettings";
    static inline std::optional<SheetConnectorData> _sheetConnectorData;
    static inline engine::JsonNode _data;
};

} // namespace Pelta::SheetConnector
