// game/params/game_parameters.h
// The game's tuning: the pause before a landed stack's match check, the board's side length, and
// the lightning booster's target count, charge steps and the table's turning speed. The shipped
// asset file sets all five; the spreadsheet's page 2 refills all but the side length, through
// LevelParameters::Load, so the table and the tuning change together. Shared as an asset.
//   std::optional<GameParameters> tuning = Resources::Load<GameParameters>("GameParameters");
//   GameParameters next = GameParameters::Parse(pages, *tuning);   // page 2, or LevelDataError
#pragma once

#include <optional>
#include <string>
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

    // The four values of page 2 (row 0: max targets, counters "10/15/20"; row 1: turning speed;
    // row 2: delay) on a copy of `base`. Throws LevelDataError placed at the cell; changes nothing.
    static GameParameters Parse(const SheetPages& pages, GameParameters base);

    // The asset file's fields by name; a missing field keeps its default. nullopt, with the reason
    // in `whyNot`, for a file that is not an object, holds a field of the wrong type, or a side
    // length that is not above 0 (the board would fold into a point).
    static std::optional<GameParameters> FromJson(const engine::JsonNode& node, std::string* whyNot = nullptr);
};
