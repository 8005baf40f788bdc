/*
 * Turns a page name into a web request and its JSON reply into cells, dictionary entries and a
 * kept root. GetDataOnThePage loads the settings, waits for the transfer and sorts the result;
 * only a parsed object or array goes on to ReadReply, which has ReadPage fill the page before it
 * adds the headers. SetData runs last, so a refused page changes neither the dictionary nor the
 * manager's data. GetCell stands apart from that path and answers from a root of its own, taken
 * from the manager.
 */
#include "framework/sheet_connector/sheet_connect.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/web_request.h"
#include "framework/sheet_connector/sheet_connector_manager.h"

namespace Pelta::SheetConnector {
namespace {

bool IsEmptyText(const std::optional<std::string>& text) {
    return !text || text->empty();
}

} // namespace

// Trailing slashes go first, so a base set with or without one gives the same address. The page
// name is escaped because a slash or question mark in it would otherwise end its path segment.
std::string SheetConnect::RequestAddress(const SheetConnectorData& settings, const std::string& pageName) {
    std::string base = settings.serviceBaseAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    auto escape = engine::WebRequest::EscapeComponent;
    return base + "/v4/spreadsheets/" + escape(settings.link) + "/values/" + escape(pageName) +
           "?key=" + escape(settings.apiKey);
}

// Name, page and callback are taken by value, so the coroutine frame keeps them alive when the
// caller forgets the task and moves on.
engine::Task<> SheetConnect::GetDataOnThePage(std::string pageName, std::shared_ptr<Page> page,
                                              std::function<void()> onLoad, engine::CancellationToken token) {
    auto reportBack = [&onLoad] {
        if (onLoad) onLoad();
    };
    if (!page) {
        engine::Log::Info("PELTA: Sheet Load : Page is null");
        reportBack();
        co_return;
    }
    _sheetConnectorData = LoadSettings();
    if (!_sheetConnectorData || _sheetConnectorData->link.empty()) {
        // Without an id the address names no spreadsheet: nothing to ask for.
        page->failure = _sheetConnectorData
                            ? "the settings name no spreadsheet (\"link\" is empty)"
                            : fmt::format("the settings resource \"{}\" cannot be read", SettingsResourceName);
        engine::Log::Error(fmt::format("PELTA: Sheet Load : {}; page \"{}\" stays empty", page->failure, pageName));
        reportBack();
        co_return;
    }

    engine::WebRequestOptions options;
    // Seconds become whole milliseconds, 30 giving 30000; the cap of 2e9 keeps a huge setting
    // within the range of int.
    options.deadlineMs = static_cast<int>(std::min(_sheetConnectorData->requestDeadlineSeconds * 1000.f, 2e9f));
    // Requests in flight share _sheetConnectorData and each overwrites it, so its values are used
    // before the wait and not read after it.
    engine::WebRequest request = engine::WebRequest::Get(RequestAddress(*_sheetConnectorData, pageName), options);
    co_await request.Finished(token);

    switch (request.result()) {
    case engine::WebResult::ConnectionError: // time-outs and the size cap too: such a body is never read
        engine::Log::Error("PELTA: Sheet Load : Connection Error");
        page->failure = request.Describe();
        break;
    case engine::WebResult::ProtocolError:
        engine::Log::Error("PELTA: Sheet Load : Protocol Error");
        page->failure = request.Describe();
        break;
    default: {
        // A data-processing error is read too, from whatever text arrived.
        engine::Log::Info("PELTA: Sheet Load : Connection Success");
        std::string whyNot;
        std::optional<engine::JsonNode> root = engine::JsonNode::Parse(request.text(), &whyNot);
        if (!root || !(root->IsObject() || root->IsArray())) {
            page->failure = root ? "the reply is neither a JSON object nor an array"
                                 : fmt::format("the reply is not JSON ({})", whyNot);
            if (request.result() == engine::WebResult::DataProcessingError)
                page->failure = request.Describe() + "; " + page->failure;
            break;
        }
        if (!ReadReply(*root, *page)) break;
        SetData(*root);
        break;
    }
    }
    reportBack();
}

bool SheetConnect::ReadPage(const engine::JsonNode& root, Page& page) {
    page.columns.clear();
    page.rows.clear();
    page.failure.clear();
    const engine::JsonNode values = root["values"]; // missing reads as no rows
    const int rowCount = values.Count();
    // The view down the columns holds a cell for every row under every cell of the first row, so
    // a small reply (one wide row over many empty ones) could ask for terabytes.
    const size_t crossCells = static_cast<size_t>(values[0].Count()) * static_cast<size_t>(rowCount);
    // A first row of 2000 cells over 1000 rows makes 2000000, above the limit of 1048576, and is
    // refused before any cell is stored. Both factors are widened before multiplying, since an int
    // product could overflow.
    if (crossCells > MaxCrossCells) {
        page.loaded = false;
        page.failure = fmt::format("the reply is too large a page ({} rows under a first row of {} cells)",
                                   rowCount, values[0].Count());
        return false;
    }
    page.loaded = true;

    for (int i = 0; i < rowCount; ++i) {
        const engine::JsonNode row = values[i];
        PSData& column = page.columns.emplace_back();
        column.value.reserve(static_cast<size_t>(row.Count()));
        for (int j = 0; j < row.Count(); ++j)
            column.value.push_back(row[j].Text());
    }

    // Only as many as the first row has cells: later cells to the right appear in no entry.
    const engine::JsonNode first = values[0];
    for (int j = 0; j < first.Count(); ++j) {
        PSData& down = page.rows.emplace_back();
        down.value.reserve(static_cast<size_t>(rowCount));
        // A row shorter than the first gives null here: with rows of 3 and 1 cells, rows[2] holds
        // the third header and then a null.
        for (int k = 0; k < rowCount; ++k)
            down.value.push_back(values[k][j].Text());
    }
    return true;
}

bool SheetConnect::ReadReply(const engine::JsonNode& root, Page& page) {
    if (!ReadPage(root, page)) return false;
    const engine::JsonNode values = root["values"];
    const engine::JsonNode first = values[0];
    const int rowCount = values.Count();
    SheetConnectorManager* manager = SheetConnectorManager::Instance();
    for (int c = 0; c < first.Count(); ++c) {
        std::optional<std::string> header = first[c].Text();
        // A column without a header has no key and is skipped, but the columns to its right are
        // still read.
        if (IsEmptyText(header)) continue;
        std::vector<std::string> below;
        // Starts below the header and ends at the first gap: 5, 7, empty, 9 yields only 5 and 7.
        for (int r = 1; r < rowCount; ++r) {
            std::optional<std::string> cell = values[r][c].Text();
            if (IsEmptyText(cell)) break;
            below.push_back(std::move(*cell));
        }
        manager->BuildDictionary(*header, std::move(below));
    }
    return true;
}

void SheetConnect::GetDataEditorMod(const std::string&, const std::shared_ptr<Page>&, const std::function<void()>&) {}

// Copies the manager's root only while none is held, so later replies do not change the answer. If
// three replies were read before the first call, the third is the one held.
std::optional<std::string> SheetConnect::GetCell(int v, int h) {
    if (_data.IsMissing()) _data = SheetConnectorManager::Instance()->data;
    if (_data.IsMissing()) {
        engine::Log::Error("!!There is no data");
        return std::string();
    }
    return _data["values"][v][h].Text();
}

std::optional<SheetConnectorData> SheetConnect::LoadSettings() {
    return engine::Resources::Load<SheetConnectorData>(SettingsResourceName);
}

void SheetConnect::SetData(const engine::JsonNode& node) {
    SheetConnectorManager::Instance()->data = node;
}

} // namespace Pelta::SheetConnector
