#include "game/level_manager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "framework/static/pelta_haptic.h"
#include "framework/static/sdk_event_handler.h"
#include "game/game_fail_checker.h"
#include "game/hex_board_layout.h"
#include "game/level_event_handler.h"
#include "game/lighting_booster.h"
#include "game/objects/grid_item.h"
#include "game/puzzle_camera_controller.h"
#include "game/table_rotater.h"
#include "game/throwable_manager.h"
#include "game/ui/background_controller.h"
#include "game/ui/target/target_gui_controller.h"

using Pelta::HapticType;
using Pelta::PeltaHaptic;
using Pelta::SaveController;

namespace {

// The scene's one T; a scene without it cannot build a level.
template <class T> T& Required(T* found, const char* name) {
    if (!found) throw std::runtime_error(fmt::format("the game scene has no {}", name));
    return *found;
}

// Whether a task ended before its first suspension, and with what: the synchronous part of a
// fire-and-forget task can fail where the caller still has to decide what comes next.
std::exception_ptr SynchronousFailure(const engine::Task<>& task) {
    if (!task.IsFaulted()) return nullptr;
    try {
        auto awaiter = task.operator co_await();
        awaiter.await_resume(); // marks the failure as seen and rethrows it
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::string What(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

} // namespace

// --- the cycle --------------------------------------------------------------------------------

void LevelManager::Start() {
    CanPlay = true;
    IsEnd = false;
    engine::Ref<LevelManager> self(this);
    LevelEventHandler::OnActionStart.Add([self] {
        if (self) self->_isActionEnd = false;
    });
    LevelEventHandler::OnActionEnd.Add([self] {
        if (self) self->_isActionEnd = true;
    });
    _isActionEnd = true;
    LoadNewLevel(true).Forget();
}

engine::Task<> LevelManager::LoadNewLevel(bool isStart) {
    _winnerWait = false;
    _isActionEnd = true;
    _isLevelRunning = false;
    IsEnd = false;
    LightingBooster::IsWorking = false;
    // CanPlay stays as the last level left it until the new one starts

    if (Pelta::UIController* ui = Pelta::UIController::Instance()) {
        ui->ReAssign();
        ui->Open("InGamePanel").Forget();
    }
    if (!isStart) co_await engine::WaitForSeconds(0.25f);
    if (LevelManager* level = Instance()) level->StartLevel();
}

void LevelManager::StartLevel() {
    ++_levelRound; // whatever the last board still had under way stays with it
    const int saved = SaveController::Level();
    if (const int index = LevelIndex(); index != saved)
        engine::Log::Info(fmt::format("Saved level index {} is outside the level table of {} levels: playing index {}",
                                      saved, TableCount(), index));
    if (backgroundController) backgroundController->Init();

    engine::Task<> creation = CreateLevel(); // runs until the new cells exist and are growing in
    if (std::exception_ptr failure = SynchronousFailure(creation)) {
        engine::Log::Error(
            fmt::format("Level at index {} could not be created: {}. It does not start.", LevelIndex(), What(failure)));
        return;
    }
    creation.Forget();

    LevelEventHandler::OnLevelStart.Invoke();
    CanPlay = true;
    _isLevelRunning = true;
    PeltaHaptic::Vibrate(HapticType::Soft);
    Pelta::SDKEventHandler::Start(SaveController::LevelTotal());
}

engine::Task<> LevelManager::CreateLevel() {
    Required(TableRotater::Instance(), "TableRotater").ResetRotation();
    for (const engine::Ref<GridItem>& cell : _grids)
        if (cell) engine::Destroy(&cell->gameObject()); // gone at the end of the frame
    Required(PuzzleCameraController::Instance(), "PuzzleCameraController").SetCamera(LevelData());
    Required(TargetGUIController::Instance(), "TargetGUIController").Init(LevelData());
    Required(ThrowableManager::Instance(), "ThrowableManager").TableInitialized();
    PeltaHaptic::Vibrate(HapticType::Soft);

    const int round = _levelRound;
    _buildingRound = round;
    co_await InitHexagonalGrid();
    if (!IsCurrentRound(round)) co_return; // the level ended, or a newer board replaced this one
    _buildingRound = -1;

    PeltaHaptic::Vibrate(HapticType::Soft);
    LevelEventHandler::OnTableInitialized.Invoke();
    LevelEventHandler::OnActionEnd.Invoke();
}

void LevelManager::EndLevel(bool win) {
    if (IsEnd) return; // a level ends once
    CanPlay = false;
    IsEnd = true;
    ++_levelRound; // flights, chains and checks still under way end with their level
    _isLevelRunning = false;
    if (backgroundController) backgroundController->LevelEnd();
    const int levelNumber = SaveController::LevelTotal(); // reported before the increment
    const int played = LevelIndex();

    Pelta::UIController* ui = Pelta::UIController::Instance();
    if (win) {
        Pelta::SDKEventHandler::Win(levelNumber);
        PeltaHaptic::Vibrate(HapticType::Success);
        LevelEventHandler::OnLevelEnd.Invoke(true);
        SaveController::SetLevelTotal(levelNumber + 1);
        // past the last level back to the fifth: the first four are played once, the rest repeat
        SaveController::SetLevel(WrapLevelIndex(played + 1, TableCount()));
        if (ui) ui->Open("WinPanel").Forget();
    } else {
        Pelta::SDKEventHandler::Lose(levelNumber);
        PeltaHaptic::Vibrate(HapticType::Fail);
        LevelEventHandler::OnLevelEnd.Invoke(false);
        if (ui) ui->Open("LosePanel").Forget();
    }
}

engine::Task<> LevelManager::ForceWin() {
    if (_winnerWait) co_return;
    LevelManager* level = Instance();
    if (!level || !level->IsLevelRunning()) co_return; // nothing to win while loading or ended
    _winnerWait = true;
    const int round = _levelRound;

    co_await engine::WaitUntil([] {
        LevelManager* current = Instance();
        return IsEnd || !current || current->_isActionEnd || !CanPlay;
    });
    if (IsEnd) co_return; // stays armed until the next level load
    _winnerWait = false;
    // a board restarted meanwhile is not the level this win was asked for
    level = Instance();
    if (IsCurrentRound(round) && level && level->IsLevelRunning()) level->EndLevel(true);
}

// --- the board --------------------------------------------------------------------------------

engine::Task<> LevelManager::InitHexagonalGrid() {
    const ::LevelData& level = LevelData();
    const engine::Vector3 pivot = tablePoint->position();
    auto appearing = std::make_shared<int>(0); // cells still growing in; outlives this frame

    std::vector<GridItem*> cells;
    std::vector<engine::Vector3> positions;
    for (const HexCellPlace& place : HexBoardLayout::Places(level.radius, gameParameters->hexSideLength)) {
        ++*appearing;
        GridItem* cell = itemParameters->GetGrid(place.position, tablePoint.get());
        const GridData& data = level.gridColumnDatas.at(place.column).gridDatas.at(place.row);
        const float delay = 0.05f * static_cast<float>(cells.size());
        cell->Create(place.column, place.row, data, delay, [appearing] { --*appearing; }).Forget();
        cells.push_back(cell);
        positions.push_back(place.position);
    }

    GameFailChecker::SetBorders(cells);
    _grids.assign(cells.begin(), cells.end());

    // Recentre: the board's mean lands on the pivot, and the board turns with it.
    if (!cells.empty()) {
        engine::Vector3 mean;
        for (const engine::Vector3& p : positions)
            mean += p;
        mean /= static_cast<float>(positions.size());
        for (GridItem* cell : cells)
            cell->transform().SetParent(nullptr, engine::WorldPositionStays::Yes);
        tablePoint->SetPosition(mean);
        for (GridItem* cell : cells)
            cell->transform().SetParent(tablePoint.get(), engine::WorldPositionStays::Yes);
        tablePoint->SetPosition(pivot);
    }

    // the predicate holds a plain pointer: the counter lives in this frame until the wait ends
    const int* left = appearing.get();
    co_await engine::WaitUntil([left] { return *left == 0; });
}

// --- the saved index --------------------------------------------------------------------------

const ::LevelData& LevelManager::LevelData() const {
    const int index = LevelIndex();
    const std::vector<::LevelData>& table = levelParameters->levelData;
    if (index >= static_cast<int>(table.size()))
        throw std::out_of_range(fmt::format("no level at index {} in a table of {} levels", index, table.size()));
    return table[static_cast<size_t>(index)];
}

int LevelManager::LevelIndex() const {
    return WrapLevelIndex(SaveController::Level(), TableCount());
}

int LevelManager::TableCount() const {
    return levelParameters ? static_cast<int>(levelParameters->levelData.size()) : 0;
}

int LevelManager::WrapLevelIndex(int index, int count) {
    if (index < 0) return 0; // a hand-edited or stepped-down index must not stop the game for good
    if (count <= 0 || index <= count - 1) return index;
    return count > 4 ? 4 : count - 1;
}

void LevelManager::ResetForTests() {
    CanPlay = true;
    IsEnd = false;
    _winnerWait = false;
    _levelRound = 0;
}
