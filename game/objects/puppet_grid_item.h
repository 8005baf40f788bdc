// game/objects/puppet_grid_item.h
// The special child of a puppet cell: a queue of piece codes fed one at a time into one
// neighbouring cell whenever that neighbour is open and empty: once the board is whole (at the
// build's action end; at once for a cell built on its own), then after every action end. Nothing
// is fed once the puppet's level has ended. Each piece hops over and runs the neighbour's match check when it lands.
// The neighbour is chosen at random one frame after the build among the open neighbours (special
// cells included; closed and struck cells not) and kept for the level. Spent, the cell turns into
// an open, empty cell. A puppet with no open neighbour stays as it is and feeds nothing.
// While it has pieces its cell reads IsPuppet and value 201 with an empty stack. The cell build
// makes it; it listens to OnActionEnd until it is spent or destroyed.
//   puppet->Init(cell, {7, 8, 9}).Forget();   // 7 goes first
//   puppet->Check().Forget();                 // one dispensing attempt
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

class GridItem;

class PuppetGridItem : public engine::Component {
public:
    // --- template ------------------------------------------------------------------------------
    engine::Ref<engine::Transform> pipePivot;        // points at the chosen neighbour
    engine::Ref<engine::Text> text;                  // pieces left
    engine::Ref<engine::Transform> instantiatePoint; // where a dispensed piece appears

    engine::Task<> Init(GridItem* item, std::vector<int> value);
    // One dispensing attempt: nothing while the board is still growing in, after its level has
    // ended, or unless the neighbour is open and empty and no other attempt is between taking a
    // code and handing its piece over.
    engine::Task<> Check();

    GridItem* SelectedNeighbour() const { return _selectedNeighbour.get(); }

protected:
    void OnDestroy() override;

private:
    void StopListening();

    engine::Ref<GridItem> _gridItem;
    std::vector<int> Value; // piece codes, entry 0 dispensed next
    std::vector<engine::Ref<GridItem>> _neighbours;
    engine::Ref<GridItem> _selectedNeighbour;

    bool _dispensing = false;    // a code is taken and its piece not yet on the neighbour
    int _listener = 0;           // OnActionEnd id, 0 when not listening
    int _listenerGeneration = 0; // the event objects it was added to
};
