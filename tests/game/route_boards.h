// tests/game/route_boards.h
// Board models for checking the route search without a scene: the board builder's hex lattice, the
// neighbour rule of the cells, the match group's flood fill, the snapshot the game hands its
// search, and the plain exhaustive search the game's must agree with (with a step budget, so
// hopeless boards are skipped rather than waited for). Shared by the tests and the benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/dfsai.h"

namespace route_boards {

struct Cell {
    std::vector<int> items; // piece values, bottom first; 9 is a joker
    int special = 0;        // 101 locked, 201 puppet, 301 box
    bool closed = false;
    bool blockMatch = false;
    bool busy = false; // animating or a throw in flight: off the group, not off the route
    float x = 0.f, z = 0.f;

    int Value() const { return items.empty() ? (special ? special : -1) : items.back(); }
    int TopRun() const {
        int run = 0;
        for (auto it = items.rbegin(); it != items.rend() && *it == items.back(); ++it)
            ++run;
        return run;
    }
};

struct Board {
    int radius = 0;
    std::vector<Cell> cells;             // creation order: column by column, the centre left out
    std::vector<std::vector<int>> links; // neighbours at distance 1, in creation order

    // The lattice of the board builder with cells 1 apart, centred on the table.
    static Board Hex(int radius) {
        Board board;
        board.radius = radius;
        const int k = radius / 2, columns = radius % 2 ? radius : radius + 1;
        int height = k + 1;
        float sx = 0.f, sz = 0.f;
        for (int c = 0; c < columns; ++c) {
            for (int i = 0; i < height; ++i) {
                if (c == k && i == height / 2) continue;
                Cell cell;
                cell.x = 0.5f + (i - height * 0.5f);
                cell.z = 0.8660254f + (c * 0.8660254f - columns * 0.5f);
                sx += cell.x;
                sz += cell.z;
                board.cells.push_back(cell);
            }
            height += c < k ? 1 : -1;
        }
        const float n = static_cast<float>(board.cells.size());
        for (Cell& cell : board.cells) {
            cell.x -= sx / n;
            cell.z -= sz / n;
        }
        board.links.resize(board.cells.size());
        for (size_t a = 0; a < board.cells.size(); ++a)
            for (size_t b = 0; b < board.cells.size(); ++b)
                if (a != b &&
                    std::hypot(board.cells[a].x - board.cells[b].x, board.cells[a].z - board.cells[b].z) < 1.3f)
                    board.links[a].push_back(static_cast<int>(b));
        return board;
    }

    // The search's neighbour rule: open, not struck, not special, same top value or a joker on top.
    std::vector<int> SearchNeighbours(int from) const {
        std::vector<int> out;
        for (int n : links[from]) {
            const Cell& cell = cells[n];
            if (cell.closed || cell.blockMatch || cell.special) continue;
            if (cell.Value() == cells[from].Value() || cell.Value() == 9) out.push_back(n);
        }
        return out;
    }

    // The match group: idle cells of exactly the start's top value, depth first, 100 steps at most.
    std::vector<int> Group(int start) const {
        std::vector<int> group;
        if (cells[start].items.empty()) return group;
        group.push_back(start);
        int count = 0;
        Flood(start, group, count);
        return group;
    }

    // `cellOf`, when given, gets each node's cell.
    DFSAI::Graph Snapshot(int start, std::vector<int>* cellOf = nullptr) const {
        DFSAI::Graph graph;
        std::vector<int> index(cells.size(), -1);
        std::vector<int> order;
        auto add = [&](int cell) {
            if (index[cell] < 0) {
                index[cell] = static_cast<int>(order.size());
                order.push_back(cell);
                const Cell& c = cells[cell];
                graph.nodes.push_back({{}, c.TopRun(), static_cast<int>(c.items.size()), std::hypot(c.x, c.z)});
            }
            return index[cell];
        };
        for (int cell : Group(start))
            graph.starts.push_back(add(cell));
        for (size_t i = 0; i < order.size(); ++i)
            for (int n : SearchNeighbours(order[i])) {
                const int next = add(n); // may grow the node list
                graph.nodes[i].next.push_back(next);
            }
        if (cellOf) *cellOf = order;
        return graph;
    }

private:
    void Flood(int item, std::vector<int>& group, int& count) const {
        if (++count > 100) return;
        std::vector<int> kept;
        for (int n : links[item]) {
            const Cell& p = cells[n];
            if (p.closed || p.blockMatch || p.special || p.busy || p.items.empty()) continue;
            if (p.Value() != cells[item].Value()) continue;
            bool known = false;
            for (int g : group)
                known = known || g == n;
            if (!known) kept.push_back(n);
        }
        group.insert(group.end(), kept.begin(), kept.end());
        for (int n : kept)
            Flood(n, group, count);
    }
};

// The plain search: every simple path from every group cell, every longest one kept in the order
// found, the choice among them made as the game describes it. Empty when the budget ran out.
class PlainSearch {
public:
    explicit PlainSearch(const DFSAI::Graph& graph, int64_t budget = INT64_MAX) : _graph(graph), _budget(budget) {}

    std::optional<std::vector<int>> Route() {
        for (int start : _graph.starts) {
            std::vector<int> path;
            if (!DFS(start, path)) return std::nullopt;
        }
        if (_paths.empty()) return std::vector<int>{};
        if (_paths.size() != 2) return _paths[0];
        const auto& a = _paths[0];
        const auto& b = _paths[1];
        if (a.front() == b.front()) return a;
        const auto& na = _graph.nodes[a.front()];
        const auto& nb = _graph.nodes[b.front()];
        const bool aMixed = na.topRun != na.height, bMixed = nb.topRun != nb.height;
        if (!aMixed && bMixed) return b;
        if (aMixed && !bMixed) return a;
        if (aMixed) return nb.topRun < na.topRun ? b : a;
        return na.centreDistance < nb.centreDistance ? b : a;
    }

    const std::vector<std::vector<int>>& Paths() const { return _paths; }
    int64_t Steps() const { return _steps; }

private:
    bool DFS(int current, std::vector<int>& path) {
        if (++_steps > _budget) return false;
        path.push_back(current);
        if (path.size() > _longest) {
            _longest = path.size();
            _paths.clear();
            _paths.push_back(path);
        } else if (path.size() == _longest) {
            _paths.push_back(path);
        }
        for (int n : _graph.nodes[current].next) {
            bool onPath = false;
            for (int p : path)
                onPath = onPath || p == n;
            if (!onPath && !DFS(n, path)) return false;
        }
        path.pop_back();
        return true;
    }

    const DFSAI::Graph& _graph;
    int64_t _budget;
    int64_t _steps = 0;
    size_t _longest = 0;
    std::vector<std::vector<int>> _paths;
};

// A random board: a few colours (colour 1 on top of a `dominance` share of the stacks, so big
// clusters come up), empty, closed, special, struck and busy cells, mixed stacks and jokers on top.
// Returns the board and an idle start cell that holds pieces.
struct RandomBoard {
    Board board;
    int start = -1;
};

inline RandomBoard MakeRandomBoard(std::mt19937& rng, int radius, int colours, double dominance = 0.0) {
    RandomBoard out{Board::Hex(radius), -1};
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<int> filled;
    for (size_t i = 0; i < out.board.cells.size(); ++i) {
        Cell& cell = out.board.cells[i];
        if (chance(0.05)) {
            cell.closed = true;
            continue;
        }
        if (chance(0.06)) {
            const int specials[] = {101, 201, 301};
            cell.special = specials[pick(0, 2)];
            continue;
        }
        if (chance(0.12)) continue; // open and empty
        const int below = pick(0, 3);
        for (int b = 0; b < below; ++b)
            cell.items.push_back(pick(1, colours));
        const int top = chance(0.1) ? 9 : (chance(dominance) ? 1 : pick(1, colours));
        for (int t = pick(1, 4); t > 0; --t)
            cell.items.push_back(top);
        cell.blockMatch = chance(0.03);
        cell.busy = chance(0.05);
        if (!cell.busy) filled.push_back(static_cast<int>(i)); // a busy cell starts no chain
    }
    if (!filled.empty()) out.start = filled[pick(0, static_cast<int>(filled.size()) - 1)];
    return out;
}

// Every open cell one single-piece colour.
inline Board WholeBoard(int radius) {
    Board board = Board::Hex(radius);
    for (Cell& cell : board.cells)
        cell.items = {1};
    return board;
}

// `size` cells of colour 1 grown breadth first from `seed`; the rest alternate colours 2 to 4, so
// nothing outside the cluster can join it.
inline Board Cluster(int radius, int size, int seed) {
    Board board = Board::Hex(radius);
    for (size_t i = 0; i < board.cells.size(); ++i)
        board.cells[i].items = {2 + static_cast<int>(i % 3)};
    std::vector<int> grown{seed};
    std::vector<char> in(board.cells.size(), 0);
    in[seed] = 1;
    for (size_t i = 0; i < grown.size() && static_cast<int>(grown.size()) < size; ++i)
        for (int n : board.links[grown[i]])
            if (!in[n] && static_cast<int>(grown.size()) < size) {
                in[n] = 1;
                grown.push_back(n);
            }
    for (int cell : grown)
        board.cells[cell].items = {1};
    return board;
}

// A board and its start cell as one line a test can rebuild: "radius:start:cell,cell,..." with the
// cells in creation order, each "0" (open, empty), "!" (closed), "L", "P" or "B" (locked, puppet,
// box) or its piece values top first joined by "/", after "#" when the booster strikes it and "~"
// when it is busy.
struct CodedBoard {
    Board board;
    int start = -1;
};

inline std::string Code(const Board& board, int start) {
    std::string code = std::to_string(board.radius) + ":" + std::to_string(start) + ":";
    for (size_t i = 0; i < board.cells.size(); ++i) {
        const Cell& cell = board.cells[i];
        if (i) code += ",";
        if (cell.blockMatch) code += "#";
        if (cell.busy) code += "~";
        if (cell.closed) {
            code += "!";
        } else if (cell.special) {
            code += cell.special == 101 ? "L" : cell.special == 201 ? "P" : "B";
        } else if (cell.items.empty()) {
            code += "0";
        } else {
            for (auto it = cell.items.rbegin(); it != cell.items.rend(); ++it) {
                if (it != cell.items.rbegin()) code += '/';
                code += static_cast<char>('0' + *it);
            }
        }
    }
    return code;
}

// Empty on a malformed code or one whose cell count does not fit its radius.
inline std::optional<CodedBoard> FromCode(std::string_view code) {
    auto number = [&](std::string_view& text, int& out) {
        size_t used = 0;
        while (used < text.size() && text[used] >= '0' && text[used] <= '9')
            ++used;
        if (used == 0 || used > 6 || used >= text.size() || text[used] != ':') return false;
        out = std::stoi(std::string(text.substr(0, used)));
        text.remove_prefix(used + 1);
        return true;
    };
    int radius = 0, start = 0;
    if (!number(code, radius) || !number(code, start) || radius < 1 || radius > 19) return std::nullopt;
    CodedBoard out{Board::Hex(radius), start};
    size_t cell = 0;
    while (true) {
        const size_t end = std::min(code.find(','), code.size());
        std::string_view token = code.substr(0, end);
        if (cell >= out.board.cells.size()) return std::nullopt;
        Cell& c = out.board.cells[cell++];
        for (; !token.empty() && (token[0] == '#' || token[0] == '~'); token.remove_prefix(1))
            (token[0] == '#' ? c.blockMatch : c.busy) = true;
        if (token == "!") {
            c.closed = true;
        } else if (token == "L" || token == "P" || token == "B") {
            c.special = token == "L" ? 101 : token == "P" ? 201 : 301;
        } else if (token != "0") {
            std::vector<int> topFirst;
            for (size_t i = 0; i < token.size(); i += 2) {
                if (token[i] < '1' || token[i] > '9' || (i + 1 < token.size() && token[i + 1] != '/'))
                    return std::nullopt;
                topFirst.push_back(token[i] - '0');
            }
            if (topFirst.empty()) return std::nullopt;
            c.items.assign(topFirst.rbegin(), topFirst.rend());
        }
        if (end == code.size()) break;
        code.remove_prefix(end + 1);
    }
    if (cell != out.board.cells.size() || start < 0 || start >= static_cast<int>(cell)) return std::nullopt;
    return out;
}

// The slow family of the route search: colour 1 on most cells and a few jokers grown as one patch
// from a random cell, so a route may end in jokers; a few closed, empty and other-coloured cells,
// some mixed stacks. Starts on a random idle cell of colour 1.
inline RandomBoard MakeJokerPatchBoard(std::mt19937& rng, int radius, int jokers) {
    RandomBoard out{Board::Hex(radius), -1};
    Board& board = out.board;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = static_cast<int>(board.cells.size());
    for (Cell& cell : board.cells) {
        cell.items = {1};
        if (pick(0, 5) == 0) cell.items.insert(cell.items.begin(), pick(2, 4));
    }
    std::vector<int> patch{pick(0, n - 1)};
    while (static_cast<int>(patch.size()) < std::min(jokers, n)) {
        const int from = patch[pick(0, static_cast<int>(patch.size()) - 1)];
        const int next = board.links[from][pick(0, static_cast<int>(board.links[from].size()) - 1)];
        if (std::find(patch.begin(), patch.end(), next) == patch.end()) patch.push_back(next);
    }
    if (jokers > 0)
        for (int cell : patch)
            board.cells[cell].items = {9};
    for (int odd = pick(0, 4); odd > 0; --odd) {
        Cell& cell = board.cells[pick(0, n - 1)];
        if (cell.Value() == 9) continue;
        switch (pick(0, 2)) {
        case 0: cell.closed = true; break;
        case 1: cell.items.clear(); break;
        default: cell.items = {pick(2, 4)}; break;
        }
    }
    std::vector<int> ones;
    for (int i = 0; i < n; ++i)
        if (!board.cells[i].closed && !board.cells[i].busy && board.cells[i].Value() == 1) ones.push_back(i);
    if (!ones.empty()) out.start = ones[pick(0, static_cast<int>(ones.size()) - 1)];
    return out;
}

// Colour 1 on a `share` of the open cells, colours 2 to 4 on the rest, `jokers` jokers scattered,
// holes, closed and busy cells. Starts on a random idle cell of colour 1.
inline RandomBoard MakeDominatedBoard(std::mt19937& rng, int radius, double share, int jokers) {
    RandomBoard out{Board::Hex(radius), -1};
    Board& board = out.board;
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = static_cast<int>(board.cells.size());
    for (Cell& cell : board.cells) {
        if (chance(0.04)) {
            cell.closed = true;
        } else if (!chance(0.06)) {
            cell.items = {chance(share) ? 1 : pick(2, 4)};
            if (chance(0.15)) cell.items.insert(cell.items.begin(), pick(1, 4));
            cell.busy = chance(0.05);
        }
    }
    for (int j = 0; j < jokers; ++j) {
        Cell& cell = board.cells[pick(0, n - 1)];
        cell.closed = cell.busy = false;
        cell.items = {9};
    }
    std::vector<int> ones;
    for (int i = 0; i < n; ++i)
        if (!board.cells[i].closed && !board.cells[i].busy && board.cells[i].Value() == 1) ones.push_back(i);
    if (!ones.empty()) out.start = ones[pick(0, static_cast<int>(ones.size()) - 1)];
    return out;
}

} // namespace route_boards
