// game/throwable_selector.h
// Where the next thrown stack lands. A ray fixed in world space runs 5 units from the table's
// centre along world -Z; as the table turns, other cells pass under it. Several times a second
// the selector takes the cells under the ray, finds a path through them from the cell nearest
// the throw queue to the farthest (A*, over a snapshot of their neighbours), cuts it before its
// first blocked cell (holding pieces, special, or busy) and marks the path's last cell, the
// landing cell. When the line is blocked at its very first cell (nothing can land), that cell
// shows the scene's `blockedMark` instead, on the same passes. It refreshes one second after a
// board is built, then every `_interval`, and every frame while the ray meets no cell. The scene
// owns the cells and the mark; `output` only lists the cells.
// Units: world units and seconds.
//   selector->UpdateList();                       // the throw refreshes at the release
//   if (!selector->output.empty()) land = selector->output.back();
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/vector3.h"

class GridItem;
class ThrowableManager;

class ThrowableSelector : public engine::Component {
public:
    // One path search's view of the cells under the ray, by index.
    struct PathNode {
        engine::Vector3 position;
        std::vector<int> next; // neighbours that are under the ray too, in query order
        int32_t hash = 0;      // the cell's identity: ties in the open list go by it
    };

    static constexpr float RayLength = 5.f; // world units from the table's centre
    static constexpr int HitCount = 10;     // hits past the tenth are lost

    float _interval = 0.1f;                    // set on the component: seconds between two passes
    std::vector<engine::Ref<GridItem>> output; // the landing path: start first, landing cell last
    // Set on the component, may be unset: shown over a blocked line's first cell.
    engine::Ref<engine::Transform> blockedMark;

    // One full pass: ray, path, cut, markers.
    void UpdateList();
    void OnTableInitialized();
    void UpdateGrids();
    std::vector<engine::Ref<GridItem>> FixedList(const std::vector<engine::Ref<GridItem>>& list);
    // Empty when `end` cannot be reached through cells of `list`.
    std::vector<engine::Ref<GridItem>> AStarAlgorithm(const std::vector<engine::Ref<GridItem>>& list, GridItem* start,
                                                      GridItem* end);
    // The same search on a snapshot: a best-first search with no closed set, whose open list
    // keeps a queued cell's first priority; returns node indices from start to end.
    static std::vector<int> AStar(const std::vector<PathNode>& nodes, int start, int end);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The cells of `list` nearest to and farthest from the queue: the path's two ends.
    std::pair<GridItem*, GridItem*> Ends(const std::vector<engine::Ref<GridItem>>& list) const;
    // Puts the blocked mark over `cell`, or hides it when null.
    void ShowBlocked(GridItem* cell);

    engine::Ref<ThrowableManager> _throwableManager;
    std::vector<engine::Ref<GridItem>> _grids;
    std::vector<engine::Ref<GridItem>> _selectedGrids;
    float _timer = 0.f;
    engine::Ray _ray;
    bool _isInitialized = false;
    std::array<engine::RaycastHit, HitCount> _hits;
    bool _canUpdate = false;
    bool _isLevelStarted = false;
    float _delay = 1.f;
    int _initializedListener = 0;
    engine::Ref<GridItem> _blockedCell;
};
