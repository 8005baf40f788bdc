#include "game/dfsai.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "game/objects/grid_item.h"
#include "game/table_rotater.h"

namespace {

// A set of cells as bits; searches over up to 256 cells (a radius-19 board) learn bounds.
struct CellSet {
    static constexpr int Capacity = 256;
    std::array<uint64_t, Capacity / 64> words{};
    void Add(int cell) {
        if (cell < Capacity) words[cell / 64] |= uint64_t{1} << (cell % 64);
    }
    bool operator==(const CellSet&) const = default;
};

// Where a path stands and what it can still reach.
struct StateKey {
    CellSet reachable;
    int current;
    bool operator==(const StateKey&) const = default;
};

struct StateKeyHash {
    size_t operator()(const StateKey& key) const {
        uint64_t h = 0x9e3779b97f4a7c15ull * (static_cast<uint64_t>(key.current) + 1);
        for (uint64_t w : key.reachable.words)
            h = (h ^ w) * 0xff51afd7ed558ccdull;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

// Depth-first enumeration of simple paths in the plain search's order, with branch and bound.
// A branch is cut when even its best conceivable continuation cannot matter: it cannot beat the
// best length, or can only tie it after `kept` paths of that length are known. Cutting never
// changes which paths of the greatest length are found, nor their order.
class LongestPathSearch {
public:
    LongestPathSearch(const DFSAI::Graph& graph, int kept) : _graph(graph), _kept(kept) {
        const int n = static_cast<int>(graph.nodes.size());
        _undirected.resize(n);
        for (int v = 0; v < n; ++v)
            for (int w : graph.nodes[v].next) {
                _undirected[v].push_back(w);
                _undirected[w].push_back(v);
            }
        size_t links = 0;
        for (auto& list : _undirected) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
            links += list.size();
        }
        size_t directed = 0;
        for (const auto& node : graph.nodes)
            directed += node.next.size();
        _oneWay = links != directed; // else every reached set is one strongly connected part
        _memo.enabled = n <= CellSet::Capacity;
        _onPath.assign(n, 0);
        _mark.assign(n, 0);
        _partSeen.assign(n, 0);
        _blockSeen.assign(n, 0);
        _part.assign(n, 0);
        _onStack.assign(n, 0);
        _disc.assign(n, 0);
        _low.assign(n, 0);
        _gain.assign(n, 0);
    }

    std::vector<std::vector<int>> Run() {
        for (int start : _graph.starts)
            DFS(start);
        return std::move(_found);
    }

private:
    bool Matters(int reachable) const {
        return reachable > _best || (reachable == _best && static_cast<int>(_found.size()) < _kept);
    }

    // Returns the most cells a path can still add after `current`, never an underestimate.
    int DFS(int current) {
        _path.push_back(current);
        _onPath[current] = 1;
        const int length = static_cast<int>(_path.size());
        if (length > _best) {
            _best = length;
            _found.clear();
            _found.push_back(_path);
        } else if (length == _best && static_cast<int>(_found.size()) < _kept) {
            _found.push_back(_path);
        }
        int extra = Reach(current);
        // What is left to a path depends only on where it stands and which cells it can still
        // reach, so a bound learnt in another order, or from another start, holds here too.
        const StateKey key{_reachable, current};
        if (_memo.enabled && Matters(length + extra))
            if (auto known = _memo.bounds.find(key); known != _memo.bounds.end())
                extra = std::min(extra, known->second);
        if (Matters(length + extra)) extra = std::min(extra, Structure(current));

        int learnt = 0;
        for (int n : _graph.nodes[current].next) {
            if (_onPath[n]) continue;
            // what an earlier sibling found may have made the rest pointless
            if (!Matters(length + extra)) {
                learnt = extra;
                break;
            }
            learnt = std::max(learnt, 1 + DFS(n));
        }
        learnt = std::min(learnt, extra);
        if (_memo.enabled) _memo.bounds[key] = learnt;
        _onPath[current] = 0;
        _path.pop_back();
        return learnt;
    }

    // The cells a path going on from `root` can reach off the path; returns their number.
    int Reach(int root) {
        ++_epoch;
        _reached.clear();
        _reachable = {};
        _mark[root] = _epoch;
        _reached.push_back(root);
        for (size_t i = 0; i < _reached.size(); ++i)
            for (int n : _graph.nodes[_reached[i]].next)
                if (!_onPath[n] && _mark[n] != _epoch) {
                    _mark[n] = _epoch;
                    _reached.push_back(n);
                    _reachable.Add(n);
                }
        return static_cast<int>(_reached.size()) - 1;
    }

    // A tighter bound on what Reach found. The path passes through strongly connected parts in
    // one direction (a run may go on to jokers, never back), each part once. In its first part it
    // leaves a block through a cut cell and never comes back, and it can go on to a later part
    // only from a cell next to one; each later part adds at most all of its cells.
    int Structure(int root) {
        if (_reached.size() <= 2) return static_cast<int>(_reached.size()) - 1;
        _time = 0;
        _parts = 0;
        _stack.clear();
        if (_oneWay) {
            Parts(root);
        } else {
            for (int v : _reached)
                _part[v] = 0;
        }
        _time = 0;
        Blocks(root, -1, _part[root]);
        return _gain[root];
    }

    // Tarjan's strongly connected parts of the reached cells; a part is closed after every part it
    // leads to, so the best chain of parts after it is known when it closes.
    void Parts(int v) {
        _partSeen[v] = _epoch;
        _disc[v] = _low[v] = ++_time;
        _stack.push_back(v);
        _onStack[v] = 1;
        for (int w : _graph.nodes[v].next) {
            if (_mark[w] != _epoch) continue;
            if (_partSeen[w] != _epoch) {
                Parts(w);
                _low[v] = std::min(_low[v], _low[w]);
            } else if (_onStack[w]) {
                _low[v] = std::min(_low[v], _disc[w]);
            }
        }
        if (_low[v] != _disc[v]) return;
        const int id = _parts++;
        if (static_cast<int>(_chain.size()) < _parts) _chain.resize(_parts);
        const size_t top = std::find(_stack.begin(), _stack.end(), v) - _stack.begin();
        for (size_t i = top; i < _stack.size(); ++i) {
            _part[_stack[i]] = id;
            _onStack[_stack[i]] = 0;
        }
        int after = 0;
        for (size_t i = top; i < _stack.size(); ++i)
            for (int w : _graph.nodes[_stack[i]].next)
                if (_mark[w] == _epoch && _partSeen[w] == _epoch && _part[w] != id && !_onStack[w])
                    after = std::max(after, _chain[_part[w]]);
        _chain[id] = static_cast<int>(_stack.size() - top) + after;
        _stack.resize(top);
    }

    // Tarjan's biconnected blocks of one part, links taken both ways. A cell gains the best of
    // going on to a later part from it and of each block below it: the block's cells plus the best
    // gain of one of them.
    void Blocks(int v, int parent, int part) {
        _blockSeen[v] = _epoch;
        _disc[v] = _low[v] = ++_time;
        _gain[v] = 0;
        if (_oneWay)
            for (int w : _graph.nodes[v].next)
                if (_mark[w] == _epoch && _part[w] != part) _gain[v] = std::max(_gain[v], _chain[_part[w]]);
        _stack.push_back(v);
        for (int w : _undirected[v]) {
            if (_mark[w] != _epoch || _part[w] != part) continue;
            if (_blockSeen[w] != _epoch) {
                Blocks(w, v, part);
                _low[v] = std::min(_low[v], _low[w]);
                if (_low[w] >= _disc[v]) {
                    int size = 0, deeper = 0, x;
                    do {
                        x = _stack.back();
                        _stack.pop_back();
                        ++size;
                        deeper = std::max(deeper, _gain[x]);
                    } while (x != w);
                    _gain[v] = std::max(_gain[v], size + deeper);
                }
            } else if (w != parent) {
                _low[v] = std::min(_low[v], _disc[w]);
            }
        }
    }

    const DFSAI::Graph& _graph;
    const int _kept;
    std::vector<std::vector<int>> _undirected;
    bool _oneWay = false;
    std::vector<int> _path;
    std::vector<char> _onPath;
    struct {
        bool enabled = false;
        std::unordered_map<StateKey, int, StateKeyHash> bounds; // most cells still to add, learnt
    } _memo;
    int _best = 0;
    std::vector<std::vector<int>> _found;

    // scratch of the bound, stamped with the epoch of the bound that wrote it
    int _epoch = 0;
    int _time = 0;
    int _parts = 0;
    std::vector<int> _mark, _partSeen, _blockSeen, _disc, _low, _gain, _part;
    std::vector<char> _onStack;
    std::vector<int> _chain; // by part: most cells a path entering it can visit from there on
    std::vector<int> _reached, _stack;
    CellSet _reachable;
};

} // namespace

// --- on the board ------------------------------------------------------------------------------

std::vector<DFSAI::Path> DFSAI::Paths;

GridItem& DFSAI::Path::FirstItem() const {
    if (Items.empty()) throw std::out_of_range("DFSAI::Path::FirstItem of an empty path");
    return *Items.front();
}

GridItem& DFSAI::Path::LastItem() const {
    if (Items.empty()) throw std::out_of_range("DFSAI::Path::LastItem of an empty path");
    return *Items.back();
}

std::vector<engine::Ref<GridItem>> DFSAI::FindLongestPath(const std::vector<GridItem*>& items) {
    // Nothing on the board changes during a search: each cell's neighbours are asked for once.
    Graph graph;
    std::vector<GridItem*> cells;
    std::unordered_map<const GridItem*, int> index;
    auto add = [&](GridItem* cell) {
        auto [found, isNew] = index.try_emplace(cell, static_cast<int>(cells.size()));
        if (isNew) {
            cells.push_back(cell);
            graph.nodes.emplace_back();
        }
        return found->second;
    };
    for (GridItem* cell : items)
        graph.starts.push_back(add(cell));
    for (size_t i = 0; i < cells.size(); ++i)
        for (GridItem* neighbour : GetNeighbors(*cells[i])) {
            const int next = add(neighbour); // may grow the node list
            graph.nodes[i].next.push_back(next);
        }

    Paths.clear();
    for (const std::vector<int>& path : FindLongestPaths(graph)) {
        Path& kept = Paths.emplace_back();
        for (int cell : path)
            kept.Items.emplace_back(cells[cell]);
    }
    return OrderSamePath().Items;
}

std::vector<GridItem*> DFSAI::GetNeighbors(GridItem& current) {
    return current.GetNeighbours(true, true, false, true);
}

DFSAI::Path DFSAI::OrderSamePath() {
    if (Paths.empty()) return Path{};
    if (Paths.size() != 2) return Paths[0];
    const Path& a = Paths[0];
    const Path& b = Paths[1];
    GridItem& first = a.FirstItem();
    GridItem& second = b.FirstItem();
    if (&first == &second) return a;

    auto start = [](GridItem& cell) {
        return RouteStart{cell.GetSameItemCount(), static_cast<int>(cell.items.size()), 0.f};
    };
    RouteStart sa = start(first), sb = start(second);
    if (sa.topRun == sa.height && sb.topRun == sb.height) {
        TableRotater* table = TableRotater::Instance();
        if (!table) throw std::logic_error("the merge route needs the scene's TableRotater as the table centre");
        const engine::Vector3 centre = table->transform().position();
        sa.centreDistance = engine::Vector3::Distance(first.transform().position(), centre);
        sb.centreDistance = engine::Vector3::Distance(second.transform().position(), centre);
    }
    return PrefersSecond(sa, sb) ? b : a;
}

// --- on a snapshot ------------------------------------------------------------------------------

std::vector<std::vector<int>> DFSAI::FindLongestPaths(const Graph& graph, int kept) {
    return LongestPathSearch(graph, kept).Run();
}

std::vector<int> DFSAI::FindLongestRoute(const Graph& graph) {
    std::vector<std::vector<int>> paths = FindLongestPaths(graph);
    if (paths.empty()) return {};
    if (paths.size() == 2 && paths[0].front() != paths[1].front()) {
        auto start = [&](const std::vector<int>& path) {
            const Graph::Node& node = graph.nodes[path.front()];
            return RouteStart{node.topRun, node.height, node.centreDistance};
        };
        if (PrefersSecond(start(paths[0]), start(paths[1]))) return paths[1];
    }
    return paths[0];
}

bool DFSAI::PrefersSecond(const RouteStart& first, const RouteStart& second) {
    const bool firstMixed = first.topRun != first.height;
    const bool secondMixed = second.topRun != second.height;
    if (firstMixed != secondMixed) return secondMixed;
    if (firstMixed) return second.topRun < first.topRun;
    return first.centreDistance < second.centreDistance;
}
