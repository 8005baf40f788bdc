/*
 * Works out where a throw would land from the cells under a fixed ray. UpdateList is one whole
 * pass, run by Update on a timer and directly by the throw: UpdateGrids collects the cells,
 * FixedList searches and cuts the path, and the result goes to output and to the cell markers.
 * _selectedGrids remembers the cells of the last pass so that their markers can be withdrawn.
 * OnTableInitialized has to come before any pass that finds cells, as it sets the ray and the
 * manager that Ends measures from.
 */
#include "game/throwable_selector.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/priority_queue.h"
#include "game/throwable_manager.h"

using engine::Ref;
using engine::Vector3;

namespace {

// Gives the open list a node's identity by its index. It only points at the snapshot, so the
// vector must outlive the queue; in AStar the caller's vector does.
struct NodeHash {
    const std::vector<ThrowableSelector::PathNode>* nodes;
    int32_t operator()(int node) const { return (*nodes)[static_cast<size_t>(node)].hash; }
};

// A cell a stack cannot land on or fly through.
bool IsBlocked(const GridItem& cell) {
    // One condition is enough to block. An idle, empty cell with a value of 9 still lets a stack
    // through; with 10 it does not.
    return !cell.IsEmpty() || cell.GetItemValue > 9 || cell.Throwing || cell.Animating != 0 || cell.BlockMatch;
}

} // namespace

// --- the level ---------------------------------------------------------------------------------

void ThrowableSelector::Awake() {
    _delay = 1.f;
    Ref<ThrowableSelector> self(this);
    _initializedListener = LevelEventHandler::OnTableInitialized.Add([self] {
        if (self) self->OnTableInitialized();
    });
    _isLevelStarted = false;
    LevelEventHandler::OnLevelStart.Add([self] {
        if (!self) return;
        // Update needs both flags: _isLevelStarted from the built board and _canUpdate from here.
        // Both events rearm the delay, so the one-second wait counts from the later of them.
        self->_canUpdate = true;
        self->_delay = 1.f;
    });
    LevelEventHandler::OnLevelEnd.Add([self](bool) {
        if (!self) return;
        self->_canUpdate = false;
        self->_isLevelStarted = false;
        // a release before the next board's first pass throws nothing; the old markers go with
        // their cells
        self->_selectedGrids.clear();
        self->_grids.clear();
        self->output.clear();
        self->_hits = {};
        self->ShowBlocked(nullptr);
    });
}

void ThrowableSelector::OnDestroy() {
    LevelEventHandler::OnTableInitialized.Remove(_initializedListener);
}

void ThrowableSelector::OnTableInitialized() {
    _selectedGrids.clear();
    ShowBlocked(nullptr);
    _throwableManager = Ref<ThrowableManager>(engine::FindObjectOfType<ThrowableManager>());
    // the throw queue put this object on the table's centre; the ray does not turn with the table
    _ray = engine::Ray(transform().position(), Vector3::back());
    _grids.clear();
    _hits = {};
    _isInitialized = true;
    _isLevelStarted = true;
    _delay = 1.f;
}

void ThrowableSelector::Update() {
    if (!LevelManager::CanPlay || !_isLevelStarted || !_canUpdate) return;
    // A frame either counts down or makes a pass. With an interval of 0.1 and frames of 0.04 s,
    // the timer goes 0.06, 0.02, -0.02, and the fourth frame makes the pass.
    if (_delay > 0.f) {
        _delay -= engine::Time::deltaTime();
    } else if (_timer > 0.f) {
        _timer -= engine::Time::deltaTime();
    } else {
        UpdateList();
    }
}

// The mark follows its cell as the table turns between passes.
void ThrowableSelector::LateUpdate() {
    if (!blockedMark || !blockedMark->gameObject().activeSelf()) return;
    // The reference turns null when the cell is destroyed with its board, and the mark must not
    // stay behind.
    if (!_blockedCell) {
        ShowBlocked(nullptr);
        return;
    }
    blockedMark->SetPosition(_blockedCell->transform().position());
}

void ThrowableSelector::ShowBlocked(GridItem* cell) {
    _blockedCell = Ref<GridItem>(cell);
    if (!blockedMark) return;
    // Placed before it is switched on, so it does not show at its previous cell.
    if (cell) blockedMark->SetPosition(cell->transform().position());
    blockedMark->gameObject().SetActive(cell != nullptr);
}

// --- one pass ----------------------------------------------------------------------------------

void ThrowableSelector::UpdateGrids() {
    if (!_isInitialized) return;
    _grids.clear();
    // The loop below reads all ten entries and ignores the returned count. Without this reset,
    // seven hits last time and four now could leave three old cells in the list.
    _hits = {};
    engine::Physics::RaycastNonAlloc(_ray, _hits, RayLength);
    for (const engine::RaycastHit& hit : _hits)
        if (hit.collider)
            if (GridItem* cell = hit.collider->GetComponent<GridItem>()) _grids.emplace_back(cell);
}

void ThrowableSelector::UpdateList() {
    UpdateGrids();
    if (_grids.empty()) {
        for (const Ref<GridItem>& cell : _selectedGrids)
            if (cell) cell->SetSelectable(false);
        _selectedGrids.clear();
        output.clear();
        ShowBlocked(nullptr);
        return; // no _timer: the next pass comes next frame
    }
    output = FixedList(_grids);
    // nothing can land: say so on the cell that stops the line
    GridItem* first = Ends(_grids).first;
    // An empty path can also mean that the two ends are not connected. The mark needs the nearest
    // cell itself to be blocked, so an unblocked but unconnected line shows nothing.
    ShowBlocked(output.empty() && first && IsBlocked(*first) ? first : nullptr);
    // Only cells that left the path are switched off here; the loop below sets the rest. Going
    // from A, B, C to A, B switches C off, then clears A and marks B as the landing.
    for (const Ref<GridItem>& cell : _selectedGrids)
        if (cell && std::none_of(output.begin(), output.end(), [&](const auto& o) { return o.Is(cell); }))
            cell->SetSelectable(false);
    _selectedGrids.clear();
    for (size_t i = 0; i < output.size(); ++i) {
        if (!output[i]) continue;
        output[i]->SetSelectable(i + 1 == output.size()); // only the landing cell shows its marker
        _selectedGrids.push_back(output[i]);
    }
    // A pass asked for by the throw restarts the interval too.
    _timer = _interval;
}

// Needs a list that is not empty, which UpdateList has checked. The ends go by distance, not by
// hit order: distances of 3.1, 2.4 and 3.9 make the second cell the start and the third the end. A
// single cell is both.
std::pair<GridItem*, GridItem*> ThrowableSelector::Ends(const std::vector<Ref<GridItem>>& list) const {
    if (!_throwableManager) throw std::logic_error("the throw selection needs the scene's ThrowableManager");
    const Vector3 queue = _throwableManager->transform().position();
    auto distance = [&](const Ref<GridItem>& cell) { return Vector3::Distance(queue, cell->transform().position()); };
    GridItem* start = list[0].get();
    GridItem* end = list[0].get();
    float nearest = distance(list[0]), farthest = nearest;
    for (const Ref<GridItem>& cell : list) {
        const float d = distance(cell);
        // strict: among equally distant cells the earliest hit wins
        if (d < nearest) {
            nearest = d;
            start = cell.get();
        }
        if (d > farthest) {
            farthest = d;
            end = cell.get();
        }
    }
    return {start, end};
}

std::vector<Ref<GridItem>> ThrowableSelector::FixedList(const std::vector<Ref<GridItem>>& list) {
    const auto [start, end] = Ends(list);
    std::vector<Ref<GridItem>> path = AStarAlgorithm(list, start, end);
    // The search itself ignores blocking, so a blocked cell shortens the path and is not routed
    // around: A, B, C, D with C blocked leaves A, B, and B is the landing. With A blocked nothing
    // is left.
    const auto blocked = std::find_if(path.begin(), path.end(), [](const Ref<GridItem>& c) { return IsBlocked(*c); });
    path.erase(blocked, path.end());
    return path;
}

// --- the path search ---------------------------------------------------------------------------

std::vector<Ref<GridItem>> ThrowableSelector::AStarAlgorithm(const std::vector<Ref<GridItem>>& list, GridItem* start,
                                                             GridItem* end) {
    // Nodes and list share their indices, which is how cells go into the search and come back out.
    std::vector<PathNode> nodes(list.size());
    auto indexOf = [&](const GridItem* cell) -> int {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == cell) return static_cast<int>(i);
        return -1;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        nodes[i].position = list[i]->transform().position();
        nodes[i].hash = static_cast<int32_t>(list[i]->GetInstanceID());
        // Neighbours that are not under the ray get -1 from indexOf and are dropped, so the path
        // cannot leave the line.
        for (GridItem* neighbour : list[i]->GetNeighbours(false, false, false, false))
            if (const int k = indexOf(neighbour); k >= 0) nodes[i].next.push_back(k);
    }
    std::vector<Ref<GridItem>> path;
    for (int node : AStar(nodes, indexOf(start), indexOf(end)))
        path.push_back(list[static_cast<size_t>(node)]);
    return path;
}

// Both indices must be valid, as they are used unchecked. When start equals end, the first dequeue
// ends the search and the path is that one node.
std::vector<int> ThrowableSelector::AStar(const std::vector<PathNode>& nodes, int start, int end) {
    constexpr float Unknown = std::numeric_limits<float>::infinity();
    auto distance = [&](int a, int b) { return Vector3::Distance(nodes[a].position, nodes[b].position); };

    PriorityQueue<int, NodeHash> open(NodeHash{&nodes});
    open.Enqueue(start, 0.0);
    std::vector<int> cameFrom(nodes.size(), -1);
    std::vector<float> g(nodes.size(), Unknown);
    g[static_cast<size_t>(start)] = 0.f;

    while (true) {
        // Every node reachable from start has been tried without meeting end.
        if (open.Count() <= 0) return {};
        const int current = open.Dequeue();
        if (current == end) break;
        for (int n : nodes[current].next) {
            const float tentative = g[current] + distance(current, n);
            // A node is taken up again only for a strictly shorter way. With no closed set, this
            // is what ends the search: an equal cost, as around a loop of zero length, would
            // otherwise be queued again and again.
            if (g[n] != Unknown && !(tentative < g[n])) continue;
            cameFrom[n] = current;
            g[n] = tentative;
            // A node queued at 5.0 whose estimate drops to 4.2 still waits at 5.0, but its new g
            // and cameFrom are already stored and count once it is dequeued.
            if (open.Contains(n)) continue; // its queued priority is not lowered
            const float estimate = tentative + distance(n, end);
            open.Enqueue(n, static_cast<double>(estimate));
        }
    }

    std::vector<int> path;
    // Distances are not negative, so start's g of 0 is never beaten and its cameFrom stays -1; the
    // walk back from end therefore stops at start.
    for (int node = end; node != start; node = cameFrom[node])
        path.push_back(node);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}
