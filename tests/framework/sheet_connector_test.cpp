/*
 * Drives SheetConnectorManager against an HTTP server on the loopback address and checks what it
 * makes of good, broken and hostile replies. The fixture points the config and data directories at
 * a temp folder, writes the connector's settings file there with the server's address, and resets
 * the connector before and after each test. Load() then starts a refresh and steps the runtime
 * until its task ends, after which the tests read the manager's pages, dictionary and raw data.
 * Replies are served on the server's own threads, so the server's reply table sits behind a mutex.
 */
#include "framework/sheet_connector/sheet_connector_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "tests/engine/hostile_peers.h"
#include "tests/engine/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/web_request.h"
#include "framework/sheet_connector/sheet_connect.h"

using namespace Pelta;
using Pelta::SheetConnector::SheetConnect;
using Pelta::SheetConnector::SheetConnectorData;
namespace fs = std::filesystem;

namespace {

using Cell = std::optional<std::string>;
using Lines = std::vector<std::vector<Cell>>;
using Dictionary = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Keeps missing cells as nullopt, so a comparison can tell a null cell from an empty one.
Lines LinesOf(const std::vector<PSData>& list) {
    Lines lines;
    for (const PSData& d : list)
        lines.push_back(d.value);
    return lines;
}

// A list of pairs, not a map, so that the order of the entries and any repeated key show up in a
// comparison.
Dictionary DictionaryOf(const std::vector<Data>& list) {
    Dictionary out;
    for (const Data& d : list)
        out.emplace_back(d.key, d.values);
    return out;
}

// A stand-in for the spreadsheet service on 127.0.0.1: one canned reply per page name, or one of
// the hostile replies (a body that never ends, a trickle, a compressed bomb).
class SheetServer {
public:
    // When hostile is set it fills in the whole response itself, and status and body are ignored.
    struct Reply {
        int status = 200;
        std::string body;
        std::function<void(httplib::Response&)> hostile = {}; // replaces the status and body
    };

    // One catch-all route answers every GET. It runs on a server thread and uses the members
    // through this, which works because _server is the last member to be built.
    SheetServer()
        : _server([this](httplib::Server& routes) {
              routes.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(_mutex);
                  lastTarget = request.target;
                  lastPath = request.path;
                  lastKey = request.get_param_value("key");
                  const std::string prefix = "/v4/spreadsheets/" + _link + "/values/";
                  // With the default link, a path of /v4/spreadsheets/sheet-id/values/Levels
                  // yields "Levels". Everything after the prefix is the page name, so a name may
                  // hold slashes itself. httplib has already decoded the path, so names are
                  // compared in their plain form.
                  std::string page = request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size()) : "";
                  auto reply = _replies.find(page);
                  if (reply == _replies.end()) {
                      response.status = 404;
                      response.set_content(R"({"error": {"code": 404}})", "application/json");
                      return;
                  }
                  if (reply->second.hostile) return reply->second.hostile(response);
                  response.status = reply->second.status;
                  response.set_content(reply->second.body, "application/json");
              });
          }) {}

    // A second call for the same page replaces its reply, which is how the failure cases reuse the
    // name "Bad".
    void Serve(const std::string& page, Reply reply) {
        std::lock_guard lock(_mutex);
        _replies[page] = std::move(reply);
    }
    // Takes the link unescaped, since it is compared with the decoded path.
    void ExpectLink(const std::string& link) {
        std::lock_guard lock(_mutex);
        _link = link;
    }
    std::string Base() const { return _server.Base(); }

    // What the latest request carried: the target is the raw, still escaped text, while the path
    // and the key are decoded.
    std::string lastTarget, lastPath, lastKey;

private:
    std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::string _link = "sheet-id";
    engine::test::LoopbackHttpServer _server; // last: it stops before the state its routes read
};

class SheetConnectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that are set get an entry; a missing entry later tells TearDown to unset
        // the variable instead of restoring it.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            if (const char* value = std::getenv(name)) _savedEnvironment[name] = value;
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "sheet_connector_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (_dir / "data").c_str(), 1);
        WriteSettings(server.Base());
        SheetConnect::ResetForTests();
        manager = SheetConnectorManager::Instance();
        // A fresh settings asset for each test; the tests then fill in only its page names.
        manager->scriptableData = std::make_shared<SheetConnectorData>();
    }
    void TearDown() override {
        // The connector is reset while its folders and the redirected variables still exist.
        SheetConnect::ResetForTests();
        fs::remove_all(_dir);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            if (auto saved = _savedEnvironment.find(name); saved != _savedEnvironment.end())
                setenv(name, saved->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

    // May be called again between loads: the failure cases rewrite the file and expect the next
    // load to follow it. The default deadline of 30 s is longer than the 10 s Load() waits, so
    // only a test that passes a shorter one sees it expire.
    void WriteSettings(const std::string& base, const std::string& link = "sheet-id", const std::string& key = "key",
                       float requestDeadlineSeconds = 30.f) {
        fs::create_directories(_dir / "config" / "hexstack");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a load can read it.
        std::ofstream(_dir / "config" / "hexstack" / "GoogleSheetConnectorSettings.json") << engine::JsonNode::Json{
            {"link", link},
            {"apiKey", key},
            {"serviceBaseAddress", base},
            {"requestDeadlineSeconds", requestDeadlineSeconds}}.dump();
    }

    // Runs frames until the load completes (or a generous real-time limit passes).
    void Load(std::vector<std::string> pageNames) {
        manager->scriptableData->pageNames = std::move(pageNames);
        engine::Task<> task = manager->LoadAllDatas();
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Replies arrive in real time while the runtime moves on by 0.02 s a step, so the limit
        // uses the steady clock and each turn sleeps for 1 ms to let the server threads work.
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
            runtime.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failure here returns from Load() only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(task.IsCompleted()) << "LoadAllDatas never completed";
    }

    fs::path _dir;
    std::map<std::string, std::string> _savedEnvironment;
    // Declared before the runtime, so it is destroyed after it and can still answer while the
    // runtime shuts down.
    SheetServer server;
    engine::Runtime runtime;
    engine::LogCapture log;
    SheetConnectorManager* manager = nullptr;
};

// One reply body and the three views expected of it. Columns follow the arrays of the reply as
// they come. Rows turn them round: [["a","b"],["c"]] becomes a,c and b,null. The dictionary takes
// the first cell of each row as key and the cells after it as values.
struct ShapeCase {
    const char* name;
    const char* body;
    Lines columns;
    Lines rows;
    Dictionary dictionary;
};

// The first array sets how many rows there are: a short later array is padded with nullopt, and a
// longer one is cut, so the "x" of [["a"],["b","x"]] is in no row. Dictionary values stop at the
// first empty or null cell, so X,1,"",3 gives X only "1", and a row with an empty or null key gets
// no entry.
const ShapeCase ShapeCases[] = {
    {"second row shorter",
     R"({"values": [["a", "b"], ["c"]]})",
     {{"a", "b"}, {"c"}},
     {{"a", "c"}, {"b", std::nullopt}},
     {{"a", {"c"}}, {"b", {}}}},
    {"later row longer", R"({"values": [["a"], ["b", "x"]]})", {{"a"}, {"b", "x"}}, {{"a", "b"}}, {{"a", {"b"}}}},
    {"header column with a gap",
     R"({"values": [["X"], ["1"], [""], ["3"]]})",
     {{"X"}, {"1"}, {""}, {"3"}},
     {{"X", "1", "", "3"}},
     {{"X", {"1"}}}},
    {"empty header skipped",
     R"({"values": [["", "Y"], ["p", "q"]]})",
     {{"", "Y"}, {"p", "q"}},
     {{"", "p"}, {"Y", "q"}},
     {{"Y", {"q"}}}},
    {"numbers and null",
     R"({"values": [[1, 2.5, null]]})",
     {{"1", "2.5", std::nullopt}},
     {{"1"}, {"2.5"}, {std::nullopt}},
     {{"1", {}}, {"2.5", {}}}},
    {"no values member", R"({"range": "Levels!A1:Z99"})", {}, {}, {}},
};

} // namespace

TEST_F(SheetConnectorTest, PageShapesFollowTheReply) {
    for (const ShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.name);
        server.Serve("Levels", {200, c.body});
        Load({"Levels"});
        // The same page is loaded for each case, so a size of 1 also shows that a load replaces
        // the pages of the one before.
        ASSERT_EQ(manager->pages.size(), 1u);
        const Page& page = *manager->pages[0];
        EXPECT_TRUE(page.loaded);
        EXPECT_EQ(LinesOf(page.columns), c.columns);
        EXPECT_EQ(LinesOf(page.rows), c.rows);
        EXPECT_EQ(DictionaryOf(manager->sheetDataList), c.dictionary);
        // The body is parsed and dumped again, so spacing in the literal does not matter.
        EXPECT_EQ(manager->data.Dump(), engine::JsonNode::Json::parse(c.body).dump());
        EXPECT_TRUE(log.Contains("PELTA: Sheet Load : Connection Success"));
        log.Clear();
    }
}

TEST_F(SheetConnectorTest, PagesKeepTheirConfiguredPlaceAndSayWhichLoaded) {
    server.Serve("A", {200, R"({"values": [["a"]]})"});
    server.Serve("C", {200, R"({"values": [["c"]]})"});
    Load({"A", "B", "C"}); // B is not served: 404
    ASSERT_EQ(manager->pages.size(), 3u);
    EXPECT_EQ(LinesOf(manager->pages[0]->columns), (Lines{{"a"}}));
    EXPECT_FALSE(manager->pages[1]->loaded);
    EXPECT_EQ(LinesOf(manager->pages[2]->columns), (Lines{{"c"}}));
    // One missing page is enough to make this false, even though A and C have loaded.
    EXPECT_FALSE(manager->AllPagesLoaded());
    // Replies arrive in any order, so the dictionary's order is theirs.
    Dictionary dictionary = DictionaryOf(manager->sheetDataList);
    std::sort(dictionary.begin(), dictionary.end());
    EXPECT_EQ(dictionary, (Dictionary{{"a", {}}, {"c", {}}}));

    server.Serve("B", {200, R"({"values": [["b"]]})"});
    Load({"A", "B", "C"});
    EXPECT_TRUE(manager->AllPagesLoaded());
}

namespace {

// A few kilobytes whose view down the columns would hold cells x rows cells.
std::string WideRowOverEmptyRows(int cells, int rows) {
    // For 3 cells and 2 rows this builds {"values": [["x","x","x"],[]]}. Both loops start at 1
    // because the first cell and the first row are already written.
    std::string body = R"({"values": [["x")";
    for (int i = 1; i < cells; ++i)
        body += R"(,"x")";
    body += "]";
    for (int i = 1; i < rows; ++i)
        body += ",[]";
    return body + "]}";
}

} // namespace

// Each case first loads a good page and then a bad one, and checks that the failure is told
// through the page and the log while the manager's raw data stays as the good load left it.
TEST_F(SheetConnectorTest, EveryFailureReportsBackAndLeavesThePageEmpty) {
    using Reply = SheetServer::Reply;
    struct FailCase {
        const char* name;
        Reply reply;
        const char* logged;  // an error line holding this, or nullptr for none
        const char* failure; // the page's failure holds this
        // Says what to change besides the reply: the address, the settings file or the deadline.
        enum { Served, ClosedPort, BrokenSettings, ShortDeadline } setup = Served;
    };
    // The wide-row case asks for 1100 x 1000 cells, 1,100,000 in all, from a body of about 7 KB,
    // so a limit on body size alone would let it through. In the same way the gzip case is small
    // on the wire and passes the 8 MiB cap only once unpacked.
    const FailCase cases[] = {
        {"forbidden", {403, R"({"error": {"code": 403}})"}, "PELTA: Sheet Load : Protocol Error", "HTTP 403"},
        {"server error", {500, "oops"}, "PELTA: Sheet Load : Protocol Error", "HTTP 500"},
        {"nobody listening", {}, "PELTA: Sheet Load : Connection Error", "could not connect", FailCase::ClosedPort},
        {"not JSON", {200, "<html>busy</html>"}, nullptr, "the reply is not JSON"},
        {"empty body", {200, ""}, nullptr, "the reply is not JSON"},
        {"a bare number", {200, "42"}, nullptr, "neither a JSON object nor an array"},
        {"a number past the double range",
         {200, R"({"values": [["Level 1", 1e999]]})"},
         nullptr,
         "the reply is not JSON"},
        {"nesting 100000 deep",
         {200, R"({"values": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
         nullptr,
         "the reply is not JSON"},
        {"a wide first row over many empty ones", {200, WideRowOverEmptyRows(1100, 1000)}, nullptr, "too large a page"},
        // Never read, however long or large: a failed connection.
        {"a body that never ends",
         {200, "", [](auto& r) { engine::test::ServeEndless(r); }},
         "PELTA: Sheet Load : Connection Error",
         "the body passed the 8 MiB cap"},
        {"16 MiB behind 16 KiB of gzip",
         {200, "", [](auto& r) { engine::test::ServeBomb(r); }},
         "PELTA: Sheet Load : Connection Error",
         "the body passed the 8 MiB cap"},
        {"a byte every 50 ms",
         {200, "", [](auto& r) { engine::test::ServeTrickle(r); }},
         "PELTA: Sheet Load : Connection Error",
         "time-out: not done within 0.3 s",
         FailCase::ShortDeadline},
        // The shipped settings stand in for a broken override, and they name no spreadsheet.
        {"unreadable settings",
         {200, R"({"values": [["never"]]})"},
         "is not JSON",
         "name no spreadsheet",
         FailCase::BrokenSettings},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A good reply first, which a failed page must not replace.
        WriteSettings(server.Base());
        server.Serve("Good", {200, R"({"values": [["kept"]]})"});
        Load({"Good"});
        const std::string goodData = manager->data.Dump();

        server.Serve("Bad", c.reply);
        // The good load above needs the working address, so the setup is spoiled only after it.
        if (c.setup == FailCase::ClosedPort)
            WriteSettings("http://127.0.0.1:" + std::to_string(engine::test::ClosedLoopbackPort()));
        if (c.setup == FailCase::BrokenSettings)
            std::ofstream(_dir / "config" / "hexstack" / "GoogleSheetConnectorSettings.json") << "{ not json";
        // The deadline covers the whole request. At one byte every 50 ms about six bytes arrive in
        // 0.3 s, and a limit on silence between bytes would not be reached.
        if (c.setup == FailCase::ShortDeadline) WriteSettings(server.Base(), "sheet-id", "key", 0.3f);
        // Drops the lines of the good load, so the log checks below see only the failing one.
        log.Clear();
        // The page is asked for twice, so each of two failing requests must fill in its own page
        // and let the shared load finish.
        Load({"Bad", "Bad"});

        ASSERT_EQ(manager->pages.size(), 2u);
        for (const auto& page : manager->pages) {
            EXPECT_FALSE(page->loaded);
            EXPECT_TRUE(page->columns.empty());
            EXPECT_TRUE(page->rows.empty());
            EXPECT_EQ(page->name, "Bad");
            EXPECT_NE(page->failure.find(c.failure), std::string::npos) << page->failure;
        }
        EXPECT_FALSE(manager->AllPagesLoaded());
        EXPECT_TRUE(manager->sheetDataList.empty());
        EXPECT_EQ(manager->data.Dump(), goodData);
        if (c.logged)
            EXPECT_TRUE(log.ContainsError(c.logged));
        else
            EXPECT_FALSE(log.ContainsError("")) << "the refresh says why, once, for all its pages";
        // The load may not end with a request still running, not even one whose body would go on
        // for ever.
        EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
    }
}

// A load given up through its token ends at once: its requests stop, nothing of them is read,
// logged or reported back, however the service answers afterwards.
TEST_F(SheetConnectorTest, ACancelledLoadDropsItsRequests) {
    engine::test::SilentLoopbackPort silent;
    WriteSettings(silent.Base());
    // The names are set by hand because Load() would wait for a completion that a silent port does
    // not bring.
    manager->scriptableData->pageNames = {"Levels", "Throws"};
    engine::CancellationTokenSource giveUp;
    engine::Task<> load = manager->LoadAllDatas(giveUp.Token());
    runtime.Step(0.02f);
    // One frame is enough to have a request out for each of the two pages.
    EXPECT_EQ(engine::WebRequest::InFlightCount(), 2);

    giveUp.Cancel();
    // Checked before another frame runs: the cancel itself drops the requests.
    EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
    // Two more frames give anything still queued the chance to be delivered, so the checks below
    // would notice it.
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_TRUE(load.IsCanceled());
    for (const auto& page : manager->pages)
        EXPECT_FALSE(page->loaded);
    EXPECT_FALSE(log.Contains("Sheet Load"));
}

TEST_F(SheetConnectorTest, NoPagesCompletesAtOnceAndANullPageStillReportsBack) {
    manager->scriptableData->pageNames.clear();
    engine::Task<> task = manager->LoadAllDatas();
    // No frame has been stepped, so the task must be complete when the call returns.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(manager->pages.empty());
    // An empty list of pages does not count as loaded.
    EXPECT_FALSE(manager->AllPagesLoaded());

    int reported = 0;
    manager->LoadData("Levels", nullptr, [&] { ++reported; });
    // The callback runs before LoadData returns; whoever counts pages by it would otherwise wait
    // for the null one for ever.
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(log.Contains("PELTA: Sheet Load : Page is null"));
}

TEST_F(SheetConnectorTest, WithoutItsSettingsAssetTheLoadFails) {
    manager->scriptableData = nullptr;
    engine::Task<> task = manager->LoadAllDatas();
    bool missing = false;
    // Awaiting the failed task rethrows its error, which the coroutine turns into a flag. The
    // lambda is kept in a variable because a coroutine reaches its captures through the closure,
    // which must outlive it.
    auto awaitIt = [&]() -> engine::Task<> {
        try {
            co_await task;
        } catch (const engine::MissingReferenceError&) {
            missing = true;
        }
    };
    engine::Task<> waiter = awaitIt();
    EXPECT_TRUE(waiter.IsCompleted());
    EXPECT_TRUE(missing);
}

// The slash at the end of the base address is not doubled, and reserved characters inside a name
// are escaped: "/" to %2F, "?" to %3F, "&" to %26. Unescaped, they would split the path or the
// query.
TEST_F(SheetConnectorTest, IdPageAndKeyAreEscaped) {
    SheetConnectorData settings;
    settings.serviceBaseAddress = "https://example.test/";
    settings.link = "id/with space";
    settings.apiKey = "k&y=1#";
    EXPECT_EQ(SheetConnect::RequestAddress(settings, "Levels 2/?#"),
              "https://example.test/v4/spreadsheets/id%2Fwith%20space/values/Levels%202%2F%3F%23?key=k%26y%3D1%23");

    // The service sees exactly the names it was given.
    WriteSettings(server.Base(), "my sheet", "secret&more=1");
    server.ExpectLink("my sheet");
    server.Serve("Level Data/1?", {200, R"({"values": [["ok"]]})"});
    Load({"Level Data/1?"});
    EXPECT_TRUE(manager->pages[0]->loaded);
    EXPECT_EQ(server.lastKey, "secret&more=1");
    // lastTarget is the undecoded request, so a space here would mean that it was sent unescaped.
    EXPECT_EQ(server.lastTarget.find(' '), std::string::npos);
    EXPECT_EQ(log.Count("secret"), 0); // the key is never logged
}

TEST_F(SheetConnectorTest, QueriesBeforeAndAfterALoad) {
    EXPECT_EQ(manager->GetListOnTheData("Test_2"), std::nullopt);
    EXPECT_TRUE(log.ContainsError("!!There is no collum with this name"));
    // With no data read yet a cell query gives an empty string and logs an error, unlike the
    // nullopt for a cell that is not there.
    EXPECT_EQ(manager->GetCellOnTheData(1, 3), std::string());
    EXPECT_TRUE(log.ContainsError("!!There is no data"));

    server.Serve("First", {200, R"({"values": [["Test_2", "b"], ["x", "y"], ["z"]]})"});
    Load({"First"});
    EXPECT_EQ(manager->GetListOnTheData("Test_2"), (std::vector<std::string>{"x", "z"}));
    // The first index picks the array in the reply and the second the cell in it: (1, 1) is "y" of
    // ["x","y"], and (2, 1) lies past the end of ["z"].
    EXPECT_EQ(manager->GetCellOnTheData(1, 1), "y");
    EXPECT_EQ(manager->GetCellOnTheData(2, 1), std::nullopt); // no such cell

    // Cells keep coming from the first reply read.
    server.Serve("Second", {200, R"({"values": [["other"], ["w", "v"]]})"});
    Load({"Second"});
    // The second reply has "v" at this place, so "y" can only come from the first.
    EXPECT_EQ(manager->GetCellOnTheData(1, 1), "y");
    EXPECT_EQ(manager->GetListOnTheData("Test_2"), std::nullopt); // the dictionary is per load
}

TEST_F(SheetConnectorTest, DictionaryEntriesKeepTheirPlaceAndTakeTheLastValues) {
    manager->BuildDictionary("A", {"1"});
    manager->BuildDictionary("B", {"2"});
    // The repeated key replaces its values instead of adding to them, and stays ahead of B.
    manager->BuildDictionary("A", {"3", "4"});
    EXPECT_EQ(DictionaryOf(manager->sheetDataList), (Dictionary{{"A", {"3", "4"}}, {"B", {"2"}}}));
}

TEST_F(SheetConnectorTest, TheRegisteredManagerSurvivesSceneLoads) {
    engine::Ref<SheetConnectorManager> kept(manager);
    engine::SceneManager::SetBuildList({{"A", [] {}}, {"B", [] {}}});
    runtime.Step(0.02f); // Start
    // Index 1 is scene "B" of the build list; the step after it lets the load take place before
    // the manager is looked up again.
    engine::SceneManager::LoadScene(1);
    runtime.Step(0.02f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SheetConnectorManager::Instance(), manager);
}
