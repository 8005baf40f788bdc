// Start-up: the loading scene waits for the analytics SDK, stores the developer flag, refreshes
// the shared level table and tuning from the spreadsheet when a spreadsheet is named, and only
// then loads the game scene.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/prefabs/game_assets.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/scenes.h"
#include "engine/analytics.h"
#include "engine/paths.h"
#include "engine/scene_manager.h"
#include "engine/web_request.h"
#include "framework/save/save_controller.h"
#include "game/level_manager.h"
#include "game/params/sheet_page_files.h"
#include "shell/controllers/load_scene_controller.h"
#include "shell/sheet_loader/sheet_loader.h"
#include "shell/static/scene_loader.h"
#include "tests/engine/hostile_peers.h"
#include "tests/engine/loopback_http_server.h"
#include "tests/game/game_fixture.h"

using engine::AnalyticsInit;
using engine::SceneManager;
using Pelta::SaveController;

namespace {

// Stands in for the spreadsheet service on 127.0.0.1: one canned reply per page name. Held
// replies wait until Release (or a few seconds).
class SheetServer {
public:
    explicit SheetServer(bool held = false)
        : _held(held), _server([this](httplib::Server& routes) {
              routes.Get(R"(/v4/spreadsheets/sheet-id/values/(\w+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::unique_lock lock(_mutex);
                             ++_requests;
                             _release.wait_for(lock, std::chrono::seconds(5), [this] { return !_held; });
                             auto page = _pages.find(request.matches[1]);
                             if (page == _pages.end()) {
                                 response.status = 404;
                                 return;
                             }
                             if (page->second.hostile) return page->second.hostile(response);
                             response.status = page->second.status;
                             response.set_content(page->second.body, "application/json");
                         });
          }) {}
    ~SheetServer() { Release(); }

    void Serve(const std::string& page, std::string body, int status = 200) {
        std::lock_guard lock(_mutex);
        _pages[page] = {status, std::move(body), {}};
    }
    // One of the hostile replies of tests/engine/hostile_peers.h.
    void ServeHostile(const std::string& page, std::function<void(httplib::Response&)> reply) {
        std::lock_guard lock(_mutex);
        _pages[page] = {200, "", std::move(reply)};
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _held = false;
        }
        _release.notify_all();
    }
    int requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }

    int port() const { return _server.port; }

private:
    struct Reply {
        int status;
        std::string body;
        std::function<void(httplib::Response&)> hostile;
    };
    std::mutex _mutex;
    std::condition_variable _release;
    bool _held;
    int _requests = 0;
    std::map<std::string, Reply> _pages;
    engine::test::LoopbackHttpServer _server; // last: it stops before the state its routes read
};

using Json = engine::JsonNode::Json;

// A shipped page as the service would send it, with the sheet's own extras beside "values".
Json Shipped(const char* file) {
    std::ifstream in(engine::Paths::AssetsDir() / "levels" / file);
    Json page = Json::parse(in);
    page["range"] = std::string(file) + "!A1:Z999";
    page["majorDimension"] = "ROWS";
    return page;
}

// A shipped page with one cell changed: values[row][cell] = text.
std::string ShippedPage(const char* file, int row, int cell, const char* text) {
    Json page = Shipped(file);
    page["values"][row][cell] = text;
    return page.dump();
}

class StartUp : public game_test::GameFixture {
protected:
    // Frames here run faster than the clock on the wall, so unless a test is about the start-up
    // deadline it is set far off, where it cannot overtake a reply that is still arriving.
    static Json FarDeadline() { return {{"startUpDeadlineSeconds", 600}}; }

    // The user's own settings override, as a player who owns a spreadsheet writes it.
    void NameSpreadsheet(int port, Json more = FarDeadline()) {
        Json settings{{"link", "sheet-id"},
                      {"apiKey", "key"},
                      {"serviceBaseAddress", "http://127.0.0.1:" + std::to_string(port)}};
        settings.update(more);
        engine::test::TempXdgDirs::WriteFile(dirs.configDir() / "GoogleSheetConnectorSettings.json", settings.dump());
    }
    void ServeShipped(SheetServer& server) {
        server.Serve("Levels", Shipped("Levels.json").dump());
        server.Serve("Throws", Shipped("Throws.json").dump());
        server.Serve("Parameters", Shipped("Parameters.json").dump());
    }

    // The error lines besides the connector's own quoted ones and a bad throw code's.
    std::vector<std::string> RefreshErrors() const {
        std::vector<std::string> errors;
        for (const engine::LogLine& line : log.lines)
            if (line.level == engine::LogLevel::Error && line.text.rfind("PELTA: Sheet Load : ", 0) != 0 &&
                line.text.rfind("EXCELL PARSE ERROR: ", 0) != 0)
                errors.push_back(line.text);
        return errors;
    }

    void StartLoadingScene() { runtime->LoadFirstScene(Scenes::Loading); }
    static bool InGameScene() { return SceneManager::GetActiveSceneIndex() == Scenes::Game; }

    // Frames until the game scene is there, or -1 when it is not after `frames`.
    int FramesUntilGameScene(int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            if (InGameScene()) return frame;
        }
        return -1;
    }

    // Steps with real time passing too, for replies from the server thread.
    bool StepUntilGameScene(double wallSeconds = 10.0) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!InGameScene() && std::chrono::steady_clock::now() < limit) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return InGameScene();
    }

    static std::vector<int> Goals(const LevelParameters& table) {
        std::vector<int> goals;
        for (const LevelData& level : table.levelData)
            goals.push_back(level.targetCount);
        return goals;
    }
    static std::vector<int> ShippedGoals() {
        LevelParameters shipped;
        GameParameters tuning;
        EXPECT_EQ(shipped.Load(SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames), tuning), std::nullopt);
        return Goals(shipped);
    }
};

struct SdkCase {
    const char* name;
    engine::AnalyticsOptions sdk;
    int sceneChangeFrame; // -1: never
};

// The real loading scene with the shipped settings (no spreadsheet named). The scene changes in
// the first frame whose poll finds the SDK ready: an SDK ready at once is seen by the first poll,
// in the frame after start-up; a later one in the very frame it reports.
TEST_F(StartUp, WaitsForTheSdkBeforeTheGameScene) {
    const SdkCase cases[] = {
        {"ready at once", {.init = AnalyticsInit::Immediate, .writeFile = false}, 2},
        {"ready after 30 frames", {.init = AnalyticsInit::AfterFrames, .frames = 30, .writeFile = false}, 30},
        {"ready after 2 s", {.init = AnalyticsInit::AfterSeconds, .seconds = 1.99f, .writeFile = false}, 120},
        {"never ready", {.init = AnalyticsInit::Never, .writeFile = false}, -1},
    };
    for (const SdkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveController::SetDevelopment(!LoadingScene::DevelopmentBuild); // an earlier build left the other value
        engine::Analytics::Configure(c.sdk);
        log.Clear();
        StartLoadingScene();

        EXPECT_EQ(FramesUntilGameScene(c.sceneChangeFrame < 0 ? 600 : c.sceneChangeFrame + 5), c.sceneChangeFrame);
        EXPECT_EQ(SaveController::Development(), LoadingScene::DevelopmentBuild)
            << "every start stores the build's own flag";
        EXPECT_FALSE(log.Contains("Sheet Load")) << "nothing is fetched without a spreadsheet";
        EXPECT_FALSE(log.ContainsError(""));
        EXPECT_EQ(Goals(*GameAssets::LevelTable()), ShippedGoals());
    }
}

// The refresh runs before the scene change and fills the very objects the game scene plays.
TEST_F(StartUp, ARefreshReachesTheGameSceneBeforeItsFirstLevel) {
    SheetServer server;
    server.Serve("Levels", ShippedPage("Levels.json", 0, 3, "77")); // level 1's goal
    server.Serve("Throws", ShippedPage("Throws.json", 0, 1, "1/1"));
    server.Serve("Parameters", ShippedPage("Parameters.json", 2, 1, "99")); // throwMatchDelay
    NameSpreadsheet(server.port());
    const float sideLength = GameAssets::Tuning()->hexSideLength;

    StartLoadingScene();
    ASSERT_TRUE(StepUntilGameScene());

    LevelManager* level = LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelParameters, GameAssets::LevelTable());
    EXPECT_EQ(level->gameParameters, GameAssets::Tuning());
    EXPECT_EQ(level->LevelData().targetCount, 77);
    EXPECT_EQ(level->LevelData().throwDatas.front().items, (std::vector<int>{1, 1}));
    EXPECT_EQ(level->gameParameters->throwMatchDelay, 99);
    EXPECT_EQ(level->gameParameters->hexSideLength, sideLength) << "the spreadsheet does not set the side length";
}

// Pages that cannot be fetched report back empty; the parsers keep what they had and the game
// starts on the built-in levels.
TEST_F(StartUp, AFailedRefreshKeepsTheBuiltInTablesAndStillStarts) {
    NameSpreadsheet(engine::test::ClosedLoopbackPort());
    const int delay = GameAssets::Tuning()->throwMatchDelay;

    StartLoadingScene();
    ASSERT_TRUE(StepUntilGameScene());

    EXPECT_EQ(log.Count("PELTA: Sheet Load : Connection Error"), 3);
    EXPECT_EQ(RefreshErrors(), std::vector<std::string>{"Spreadsheet refresh failed: "
                                                        "page \"Levels\": could not connect, or the connection broke; "
                                                        "page \"Throws\": could not connect, or the connection broke; "
                                                        "page \"Parameters\": could not connect, or the connection "
                                                        "broke; the level table and the tuning stay as they were"});
    EXPECT_EQ(Goals(*GameAssets::LevelTable()), ShippedGoals());
    EXPECT_EQ(GameAssets::Tuning()->throwMatchDelay, delay);
    EXPECT_TRUE(LevelManager::Instance()->IsLevelRunning() ||
                StepUntil([] { return LevelManager::Instance()->IsLevelRunning(); }));
}

// Level 1's block with every border cell made a plain open cell: nothing left to land on.
std::string LevelsWithoutLandingCell() {
    Json page = Shipped("Levels.json");
    for (int row = 1; row <= 5; ++row)
        for (Json& cell : page["values"][row]) {
            std::string code = cell.get<std::string>();
            if (code.find("BORD") != std::string::npos) cell = "0";
        }
    return page.dump();
}

struct RefusedRefresh {
    const char* name;
    std::function<void(SheetServer&)> spoil; // on top of the shipped pages
    const char* error;                       // the one refresh error line holds this
    Json settings = Json::object();          // beside the spreadsheet's id, key and address
};

// Whatever a refresh cannot use ends in one error line that names the page (and the cell for a
// data error), and the game starts on the built-in tables.
TEST_F(StartUp, ARefusedRefreshWritesOneErrorNamingThePageAndCellAndKeepsTheBuiltInTables) {
    const RefusedRefresh cases[] = {
        {"radius 1", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 1, "1")); },
         "Levels!B1: radius out of range: found \"1\""},
        {"radius 0", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 1, "0")); },
         "Levels!B1: radius out of range: found \"0\""},
        {"radius -2", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 6, 1, "-2")); },
         "Levels!B7: radius out of range: found \"-2\""},
        {"radius 2147483647", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 1, "2147483647")); },
         "Levels!B1: radius out of range: found \"2147483647\""},
        {"throw offset 1e39", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 2, "1e39")); },
         "Levels!C1: throw offset out of range: found \"1e39\""},
        {"throw offset NaN", [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 2, "NaN")); },
         "Levels!C1: bad level header: found \"NaN\""},
        {"goal past the int range",
         [](SheetServer& s) { s.Serve("Levels", ShippedPage("Levels.json", 0, 3, "2147483648")); },
         "Levels!D1: bad level header: found \"2147483648\""},
        {"no cell to land on", [](SheetServer& s) { s.Serve("Levels", LevelsWithoutLandingCell()); },
         "Levels!A1: no cell to land on"},
        {"a bad throw code", [](SheetServer& s) { s.Serve("Throws", ShippedPage("Throws.json", 0, 1, "x")); },
         "Throws!B1: bad throw code: found \"x\""},
        {"a turning speed past the float range",
         [](SheetServer& s) { s.Serve("Parameters", ShippedPage("Parameters.json", 1, 1, "1e39")); },
         "Parameters!B2: bad game parameter: found \"1e39\""},
        {"forbidden", [](SheetServer& s) { s.Serve("Throws", R"({"error": {"code": 403}})", 403); },
         "Spreadsheet refresh failed: page \"Throws\": HTTP 403; the level table"},
        {"not JSON", [](SheetServer& s) { s.Serve("Parameters", "<html>busy</html>"); },
         "Spreadsheet refresh failed: page \"Parameters\": the reply is not JSON"},
        // Hostile replies end their page; the refresh still completes and says why.
        {"a number past the double range",
         [](SheetServer& s) { s.Serve("Levels", R"({"values": [["Level 1", "4", 1e999, "20"]]})"); },
         "page \"Levels\": the reply is not JSON"},
        {"nesting 100000 deep",
         [](SheetServer& s) {
             s.Serve("Levels", R"({"values": [[)" + std::string(100000, '[') + std::string(100000, ']') + "]]}");
         },
         "page \"Levels\": the reply is not JSON"},
        {"a body that never ends",
         [](SheetServer& s) { s.ServeHostile("Throws", [](auto& r) { engine::test::ServeEndless(r); }); },
         "page \"Throws\": the body passed the 8 MiB cap"},
        {"16 MiB behind 16 KiB of gzip",
         [](SheetServer& s) { s.ServeHostile("Throws", [](auto& r) { engine::test::ServeBomb(r); }); },
         "page \"Throws\": the body passed the 8 MiB cap"},
        {"a byte every 50 ms",
         [](SheetServer& s) { s.ServeHostile("Parameters", [](auto& r) { engine::test::ServeTrickle(r); }); },
         "page \"Parameters\": time-out: not done within 0.5 s", Json{{"requestDeadlineSeconds", 0.5}}},
    };
    const std::vector<int> shippedGoals = ShippedGoals();
    for (const RefusedRefresh& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SheetServer server;
        ServeShipped(server);
        c.spoil(server);
        Json settings = FarDeadline();
        settings.update(c.settings);
        NameSpreadsheet(server.port(), settings);
        const int delay = GameAssets::Tuning()->throwMatchDelay;
        log.Clear();

        StartLoadingScene();
        ASSERT_TRUE(StepUntilGameScene());

        const std::vector<std::string> errors = RefreshErrors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_LE(log.Count("EXCELL PARSE ERROR"), 1) << "each page is read once";
        EXPECT_EQ(Goals(*GameAssets::LevelTable()), shippedGoals);
        EXPECT_EQ(GameAssets::Tuning()->throwMatchDelay, delay);
    }
}

// A service that takes the requests and never answers holds start-up only until the deadline,
// counted on the frame clock; then the game starts on the built-in tables.
TEST_F(StartUp, AServiceThatNeverAnswersHoldsStartUpOnlyUntilTheDeadline) {
    struct Case {
        const char* name;
        std::optional<float> setting;
        float deadline;
    };
    const Case cases[] = {{"default", std::nullopt, 8.f}, {"set to 2.5 s", 2.5f, 2.5f}};
    const std::vector<int> shippedGoals = ShippedGoals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::test::SilentLoopbackPort silent;
        NameSpreadsheet(silent.port, c.setting ? Json{{"startUpDeadlineSeconds", *c.setting}} : Json::object());
        log.Clear();

        StartLoadingScene();
        const int frames = FramesUntilGameScene(static_cast<int>((c.deadline + 1.f) / Dt));
        ASSERT_GT(frames, 0) << "still loading a second after the deadline";
        EXPECT_GE(frames * Dt, c.deadline - Dt) << "gave up before the deadline";

        EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
        EXPECT_EQ(RefreshErrors().size(), 1u);
        EXPECT_TRUE(log.ContainsError("Spreadsheet refresh: no answer within"));
        EXPECT_FALSE(log.Contains("Sheet Load")) << "no page was read or failed: the requests were dropped";
        EXPECT_EQ(Goals(*GameAssets::LevelTable()), shippedGoals);
        EXPECT_TRUE(StepUntil([] { return LevelManager::Instance() && LevelManager::Instance()->IsLevelRunning(); }));
    }
}

// Replies that come after the deadline find nobody: nothing is read, logged or changed.
TEST_F(StartUp, RepliesAfterTheDeadlineChangeNothing) {
    SheetServer server(/*held=*/true);
    server.Serve("Levels", ShippedPage("Levels.json", 0, 3, "77")); // level 1's goal
    server.Serve("Throws", Shipped("Throws.json").dump());
    server.Serve("Parameters", Shipped("Parameters.json").dump());
    NameSpreadsheet(server.port(), {{"startUpDeadlineSeconds", 1}});

    StartLoadingScene();
    ASSERT_GT(FramesUntilGameScene(static_cast<int>(2.f / Dt)), 0);
    EXPECT_EQ(server.requests(), 3) << "the requests reached the server";
    log.Clear();
    server.Release();
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    EXPECT_NE(LevelManager::Instance()->LevelData().targetCount, 77);
    EXPECT_EQ(Goals(*GameAssets::LevelTable()), ShippedGoals());
    EXPECT_FALSE(log.Contains("Sheet Load"));
    EXPECT_FALSE(log.Contains("web request"));
    EXPECT_FALSE(log.ContainsError(""));
}

// A broken override in the config folder is refused by its reader with one error naming it; the
// loading scene goes on with the shipped file and the game starts.
TEST_F(StartUp, ABrokenOverrideIsRefusedAndStartUpGoesOnWithTheShippedFile) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {"levels: a number past the double range", "levels/Levels.json", R"({"values": [["Level 1", "4", 1e999]]})"},
        {"levels: nesting 100000 deep", "levels/Levels.json",
         R"({"values": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"connector settings: not JSON", "GoogleSheetConnectorSettings.json", R"({"link": "sheet-id", )"},
        {"connector settings: a deadline of 0", "GoogleSheetConnectorSettings.json",
         R"({"link": "sheet-id", "startUpDeadlineSeconds": 0})"},
    };
    const std::vector<int> shippedGoals = ShippedGoals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::test::TempXdgDirs::WriteFile(dirs.configDir() / c.file, c.text);
        GameAssets::ResetForTests();
        log.Clear();

        StartLoadingScene();
        ASSERT_TRUE(StepUntilGameScene());
        std::filesystem::remove(dirs.configDir() / c.file);

        std::vector<std::string> errors;
        for (const engine::LogLine& line : log.lines)
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_FALSE(log.Contains("Sheet Load")) << "the shipped settings name no spreadsheet";
        EXPECT_EQ(Goals(*GameAssets::LevelTable()), shippedGoals);
        EXPECT_TRUE(StepUntil([] { return LevelManager::Instance()->IsLevelRunning(); }));
    }
}

struct FailureCase {
    const char* name;
    bool controllerLoads;   // LoadSceneController::loadOnStart
    bool loaderSet;         // LoadSceneController::sheetLoader
    bool loaderLoadsItself; // SheetLoader::loadOnStart
    bool managerSet;        // SheetLoader::sheetConnectorManager
    bool reachesGameScene;
    const char* error;
};

// A refresh that throws ends start-up where it is (the developer flag is stored by then); a load
// the loader starts by itself is awaited by nobody, so its failure leaves start-up alone.
TEST_F(StartUp, AnExceptionInTheAwaitedRefreshEndsStartUpInTheLoadingScene) {
    const FailureCase cases[] = {
        {"no loader set", true, false, false, true, false, "LoadSceneController: no SheetLoader is set"},
        {"loader without connector", true, true, false, false, false, "SheetLoader: no SheetConnectorManager is set"},
        {"loader's own load fails", false, true, true, false, true, "SheetLoader: no SheetConnectorManager is set"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SceneManager::SetBuildList(
            {{"Loading",
              [&c] {
                  auto* loader = engine::GameObject::Create("SheetLoader")->AddComponent<Pelta::SheetLoader>();
                  loader->loadOnStart = c.loaderLoadsItself;
                  loader->levelParameters = GameAssets::LevelTable();
                  loader->gameParameters = GameAssets::Tuning();
                  if (c.managerSet) loader->sheetConnectorManager = Pelta::SheetConnectorManager::Instance();
                  auto* start =
                      engine::GameObject::Create("LoadSceneController")->AddComponent<Pelta::LoadSceneController>();
                  start->isDevelopment = true;
                  start->loadOnStart = c.controllerLoads;
                  if (c.loaderSet) start->sheetLoader = engine::Ref<Pelta::SheetLoader>(loader);
              }},
             {"Game", [] { engine::GameObject::Create("Game"); }}});
        log.Clear();
        runtime->LoadFirstScene(0);
        Step(120);

        EXPECT_EQ(InGameScene(), c.reachesGameScene);
        EXPECT_TRUE(SaveController::Development());
        EXPECT_TRUE(log.ContainsError(c.error));
    }
}

TEST_F(StartUp, SceneLoaderReplacesTheGameSceneWithAFreshCopy) {
    int composed = 0;
    SceneManager::SetBuildList({{"Loading", [] {}}, {"Game", [&composed] {
                                                         ++composed;
                                                         engine::GameObject::Create("Board");
                                                     }}});
    runtime->LoadFirstScene(Scenes::Game);
    engine::Ref<engine::GameObject> board(engine::GameObject::Find("Board"));

    engine::Task<> load = Pelta::SceneLoader::LoadScene();
    EXPECT_TRUE(load.IsCompleted()) << "complete when the call returns";
    EXPECT_TRUE(board) << "the scene is replaced at the end of the frame";
    Step();

    EXPECT_EQ(composed, 2);
    EXPECT_FALSE(board);
    EXPECT_NE(engine::GameObject::Find("Board"), nullptr);
}

} // namespace
