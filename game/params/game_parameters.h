// game/params/game_parameters.h
// The game's tuning: the pause before a landed stack's match check, the board's side length, and
// the lightning booster's target count, charge steps and the table's turning speed. The shipped
// asset sets all five; the spreadsheet's page 2 refills all but the side length. A refresh
// replaces the level table and the tuning together or not at all: only when every value of page 2
// reads and the level pages load as well (otherwise one logged error and nothing changes).
// Shared as an asset.
//   std::shared_ptr<GameParameters> tuning = GameParameters::FromJson(*Resources::LoadJson("GameParameters"));
//   tuning->Load(pages);   // row 0: max targets, counters "10/15/20"; row 1: speed; row 2: delay
#pragma once

#include <optional>
#include <vector>

#include "engine/json.h"
#include "game/params/level_data.h"

class GameParameters {
public:
    int throwMatchDelay = 50;   // milliseconds after a thrown stack lands, before its match check
    float hexSideLength = 0.1f; // world units between neighbouring cells; 1 is the regular lattice
    int lightingMaxTargetCount = 10;
    std::vector<int> lightingTargetCounters; // cleared pieces per booster charge step
    float tableRotateSpeed = 0.f;

    // Page 2, when pages 0 and 1 load too. True when the four values were replaced.
    bool Load(const Pelta::SheetConnectorManager& manager);
    bool Load(const SheetPages& pages);

    // The four values of page 2 on a copy of `base`. Throws LevelDataError; changes nothing.
    static GameParameters Parse(const SheetPages& pages, GameParameters base);

    // The asset file's fields by name; a missing field keeps its default.
    static GameParameters FromJson(const engine::JsonNode& node);
};
