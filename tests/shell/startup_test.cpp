// Start-up: the loading scene waits for the analytics SDK, stores the developer flag, refreshes
// the shared level table and tuning from the spreadsheet when a spreadsheet is named, and only
// then loads the game scene.
#include <chrono>
#include <fstream>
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
#include "framework/save/save_controller.h"
#include "game/level_manager.h"
#include "game/params/sheet_page_files.h"
#include "shell/controllers/load_scene_controller.h"
#include "shell/sheet_loader/sheet_loader.h"
#include "shell/static/scene_loader.h"
#include "tests/engine/loopback_http_server.h"
#include "tests/game/game_fixture.h"

using engine::AnalyticsInit;
using engine::SceneManager;
using Pelta::SaveController;

namespace {

// Stands in for the spreadsheet service on 127.0.0.1: one canned reply per page name.
class SheetServer {
public:
    SheetServer()
        : _server([this](httplib::Server& routes) {
              routes.Get(R"(/v4/spreadsheets/sheet-id/values/(\w+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::lock_guard lock(_mutex);
                             auto page = _pages.find(request.matches[1]);
                             if (page == _pages.end()) {
                                 response.status = 404;
                                 return;
                             }
                             response.set_content(page->second, "application/json");
                         });
          }) {}
    void Serve(const std::string& page, std::string body) {
        std::lock_guard lock(_mutex);
        _pages[page] = std::move(body);
    }

    int port() const { return _server.port; }

private:
    std::mutex _mutex;
    std::map<std::string, std::string> _pages;
    engine::test::LoopbackHttpServer _server; // last: it stops before the state its routes read
};

// A shipped page with one cell changed: values[row][cell] = text.
std::string ShippedPage(const char* file, int row, int cell, const char* text) {
    std::ifstream in(engine::Paths::AssetsDir() / "levels" / file);
    auto page = engine::JsonNode::Json::parse(in);
    page["values"][row][cell] = text;
    return page.dump();
}

class StartUp : public game_test::GameFixture {
protected:
    // The user's own settings override, as a player who owns a spreadsheet writes it.
    void NameSpreadsheet(int port) {
        engine::test::TempXdgDirs::WriteFile(
            dirs.configDir() / "GoogleSheetConnectorSettings.json",
            engine::JsonNode::Json{{"link", "sheet-id"},
                                   {"apiKey", "key"},
                                   {"serviceBaseAddress", "http://127.0.0.1:" + std::to_string(port)}}
                .dump());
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
        shipped.Load(SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames));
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

    EXPECT_TRUE(log.ContainsError("PELTA: Sheet Load : Connection Error"));
    EXPECT_TRUE(log.ContainsError("Level table not loaded"));
    EXPECT_EQ(Goals(*GameAssets::LevelTable()), ShippedGoals());
    EXPECT_EQ(GameAssets::Tuning()->throwMatchDelay, delay);
    EXPECT_TRUE(LevelManager::Instance()->IsLevelRunning() ||
                StepUntil([] { return LevelManager::Instance()->IsLevelRunning(); }));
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
