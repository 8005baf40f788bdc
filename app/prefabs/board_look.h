// app/prefabs/board_look.h
// The look of the board: the eight piece colours, the joker, the cells (open and locked), the
// table and its glow, as shared materials; and each piece colour's trail gradient. Made once per
// process; every template shares them, so one change shows on every piece of that colour.
//   renderer->SetMaterial(BoardLook::Piece(3));   // yellow
#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/gradient.h"
#include "engine/render/material.h"

class BoardLook {
public:
    BoardLook() = delete;

    static constexpr int ColourCount = 8;
    // The game camera's tilt below the horizon, in degrees: badges and marks on the board face it.
    static constexpr float CameraPitch = 52.f;

    // Piece colour `value`, 1 to 8.
    static engine::Color PieceColour(int value);
    static std::shared_ptr<engine::Material> Piece(int value);
    // Entry v - 1 is colour v: what a converted joker shows.
    static const std::vector<std::shared_ptr<engine::Material>>& PieceMaterials();
    static std::shared_ptr<engine::Material> Joker();
    static engine::Gradient Trail(engine::Color colour);

    // Sub-mesh 0 (walls) and 1 (top face) of a cell.
    static const std::vector<std::shared_ptr<engine::Material>>& OpenCell();
    static const std::vector<std::shared_ptr<engine::Material>>& LockedCell();
    // The landing marker: its outline, fill and beam, all in one bright colour no piece has.
    static engine::Color MarkerColour();
    static std::shared_ptr<engine::Material> Marker();
    static std::shared_ptr<engine::Material> MarkerFill();
    static std::shared_ptr<engine::Material> Beam();
    static std::shared_ptr<engine::Material> BorderRim();
    static std::shared_ptr<engine::Material> Table();
    static std::shared_ptr<engine::Material> Glow();
};
