// game/throwable_manager.h
// The throw queue beside the board and the throw, the game's main action. Three stacks wait in
// the queue's slots, made one after another from the level's throw list (which repeats). The
// release of a drag on the board throws the front stack: it flies along the landing path onto
// its last cell at 8 units a second, the queue moves up, a new stack is made behind, and after
// the tuning's short wait the landed stack is matched. A throw is refused while play is
// stopped, without a landing path or without a ready front stack. Throws may overlap: only the
// front stack's 0.5 s move and the landing cells' busy marks keep them apart. The queue's
// background gives feedback on press, refusal and throw. The scene owns the slots, the
// backgrounds and the stacks; a thrown stack's pieces belong to their landing cell.
//   ThrowableManager::Instance()->TableInitialized();   // every level build: three stacks
#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"
#include "game/objects/throwable_object.h"
#include "game/params/game_parameters.h"
#include "game/params/level_data.h"

class GridItem;
class ThrowableSelector;

class ThrowableManager : public Pelta::LazySingleton<ThrowableManager> {
public:
    static constexpr float FlightSpeed = 8.f; // world units a second

    std::shared_ptr<GameParameters> gameParameters;
    engine::Prefab throwableTemplate; // a ThrowableObject
    engine::Ref<ThrowableSelector> selector;
    std::vector<engine::Ref<engine::Transform>> throwableObjectPositions; // the slots, front first; three
    std::vector<engine::Ref<ThrowableObject>> throwableObjects;           // the queue, front first
    engine::Ref<engine::Transform> bigBg;
    engine::Ref<engine::Transform> smallBg;

    // Takes the current level: places the queue by its throw offset, puts the selector on the
    // table's centre and makes three stacks.
    void TableInitialized();
    engine::Task<> Throw();
    // Flies every piece of the stack along the path's cells onto its last; done when all landed.
    engine::Task<> Throw_Path(engine::Ref<ThrowableObject> throwObject, std::vector<engine::Ref<GridItem>> list);
    // A new stack in the slot behind the last.
    void Create();
    // Moves every stack one slot up; refills the queue to three.
    void FixThrows();
    void RotateBegin();
    void RotateFail();

protected:
    void Awake() override;

private:
    void ShrinkBackground();
    void LevelEnded();

    LevelData _levelData; // the current level's record, as it was when the board was built
    bool _isCanPlay = false;
    int _currentThrowIndex = 0;
};
