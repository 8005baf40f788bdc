// app/prefabs/jelly_rig.h
// Rigs the board templates for the stack wobble. A piece gets a base marker and an upper point at
// its origin, with JellyData on the piece, and every part it already had moved under the upper
// point, so the visible tile trails when the filter moves that point. A cell gets the
// JellyController beside its GridItem. Call each after the template's own parts are built.
//   BuildPiece(go, value); JellyRig::AddToPiece(go);
//   BuildCell(go); JellyRig::AddToCell(go);
#pragma once

#include "engine/game_object.h"

namespace JellyRig {

void AddToPiece(engine::GameObject& piece);
void AddToCell(engine::GameObject& cell);

} // namespace JellyRig
