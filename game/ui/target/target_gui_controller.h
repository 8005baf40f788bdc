// game/ui/target/target_gui_controller.h
// The goal flights: every clear sends one piece from the board to the goal counter, carried by
// a trail in the piece's colours; when it arrives the counter advances by the whole clear. The
// flight that will reach the goal stops play as it starts, so nothing is thrown or merged while
// the last piece is in the air. A flight counts only while the level it started in lasts. Nothing
// awaits a flight; several may be in the air. The scene owns the counter, the carrier template
// and the aim point; each flight owns its carrier and destroys it (with the piece) on arrival.
// Units: world units and seconds.
//   TargetGUIController::Instance()->Init(levelManager->LevelData());   // every level build
//   TargetGUIController::Instance()->Collect(10, lowestPiece);          // off its stack already
#pragma once

#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"
#include "game/ui/target/target_gui_item.h"

struct LevelData;
class IItemBase;

class TargetGUIController : public Pelta::LazySingleton<TargetGUIController> {
public:
    engine::Ref<TargetGUIItem> item;
    float speed = 10.f;                            // world units a second along the flight path
    float scaleDuration = 0.4f;                    // seconds of the carrier's final shrink
    engine::Prefab targetParticleTemplate;         // the carrier: a trail (and effect) on it or a child
    engine::Ref<engine::Transform> particleTarget; // the flight ends 15 units in front of it

    void Init(const LevelData& levelData);
    // Starts the flight of `itemBase`, which carries `count`, and returns at once. A flight that
    // would start after the level has ended, or while play is stopped, is dropped: the piece
    // stays where it is.
    void Collect(int count, IItemBase* itemBase);

private:
    engine::Task<> Fly(int count, engine::Ref<IItemBase> piece);
};
