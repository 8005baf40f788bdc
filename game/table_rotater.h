// game/table_rotater.h
// The table input: pointer drags turn the table under the board, releases throw. For now only
// what the level cycle calls; the input itself is still to come.
//   TableRotater::Instance()->ResetRotation();
#pragma once

#include "framework/general/lazy_singleton.h"

class TableRotater : public Pelta::LazySingleton<TableRotater> {
public:
    // Puts the table input's own object back to no turn, for a new board.
    void ResetRotation();
};
