// game/dfsai.cpp
// The route search. Sections:
//   [SECTION] Cell sets
//   [SECTION] The cover question
//   [SECTION] The longest-path search
//   [SECTION] On the board
//   [SECTION] On a snapshot
#include "game/dfsai.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/fiber.h"
#include "game/objects/grid_item.h"
#include "game/route_search_queue.h"
#include "game/table_rotater.h"

namespace {

// [SECTION] Cell sets ---------------------------------------------------------------------------

// A set of cells as bits, `Words` 64-bit words wide.
template <int Words> struct CellBits {
    std::array<uint64_t, Words> words{};

    void Add(int cell) { words[cell >> 6] |= uint64_t{1} << (cell & 63); }
    void Remove(int cell) { words[cell >> 6] &= ~(uint64_t{1} << (cell & 63)); }
    bool Has(int cell) const { return words[cell >> 6] >> (cell & 63) & 1; }
    bool Empty() const {
        for (uint64_t w : words)
            if (w) return false;
        return true;
    }
    int Count() const {
        int count = 0;
        for (uint64_t w : words)
            count += BitCount(w);
        return count;
    }
    // Counts only up to `cap`: the degree tests need no more, and stop early.
    int CountUpTo(int cap) const {
        int count = 0;
        for (uint64_t w : words)
            for (; w && count < cap; w &= w - 1)
                ++count;
        return count;
    }

    // Without a population-count instruction in the target, std::popcount is a library call.
    static int BitCount(uint64_t w) {
        w -= (w >> 1) & 0x5555555555555555ull;
        w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
        w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0full;
        return static_cast<int>((w * 0x0101010101010101ull) >> 56);
    }
    CellBits& operator|=(const CellBits& other) {
        for (int i = 0; i < Words; ++i)
            words[i] |= other.words[i];
        return *this;
    }
    CellBits operator|(const CellBits& other) const {
        CellBits out = *this;
        out |= other;
        return out;
    }
    CellBits& operator&=(const CellBits& other) {
        for (int i = 0; i < Words; ++i)
            words[i] &= other.words[i];
        return *this;
    }
    CellBits operator&(const CellBits& other) const {
        CellBits out = *this;
        out &= other;
        return out;
    }
    CellBits Without(const CellBits& other) const {
        CellBits out = *this;
        for (int i = 0; i < Words; ++i)
            out.words[i] &= ~other.words[i];
        return out;
    }
    static CellBits Of(int cell) {
        CellBits bits;
        bits.Add(cell);
        return bits;
    }
    int First() const {
        for (int i = 0; i < Words; ++i)
            if (words[i]) return i * 64 + std::countr_zero(words[i]);
        return -1;
    }
    template <class F> void ForEach(F&& f) const {
        for (int i = 0; i < Words; ++i)
            for (uint64_t w = words[i]; w; w &= w - 1)
                f(i * 64 + std::countr_zero(w));
    }
    bool operator==(const CellBits&) const = default;
    uint64_t Hash() const {
        uint64_t h = 0;
        for (uint64_t w : words)
            h = (h ^ w) * 0xff51afd7ed558ccdull;
        return h ^ (h >> 29);
    }
};

// [SECTION] The cover question -------------------------------------------------------------------

// Whether a path can take every cell of an area, beginning on one of some cells and ending on one
// of others (a Hamiltonian path question), over links taken both ways. Two more cells stand for the
// ends: the source, linked to every cell the path may begin on, and the goal, linked to every cell
// it may end on, so the path runs from source to goal and every cell on the way has two links on
// it. Where a cell has just as many links left as it needs it takes them all, where it has enough
// it drops the rest; taken links close no loop; the cells must hang together, and a cell whose loss
// splits them splits the path, so one side holds the beginning and the other the end. When that
// settles nothing, the cell with the fewest choices left tries its links one by one. A path may
// also be let leave out a few cells, which then lose their links. Exact, whatever the order of
// trying; the order only decides how soon.
template <int Words> class CoverSolver {
    using Bits = CellBits<Words>;

public:
    // `links` by cell, both ways; room for two more cells after the last.
    void Reset(const std::vector<Bits>& links) {
        _links = &links;
        _source = static_cast<int>(links.size());
        _goal = _source + 1;
        _levels.clear();
        _disc.assign(_goal + 1, 0);
        _low.assign(_goal + 1, 0);
        _blame.assign(_goal + 1, 0);
    }

    // `firsts` and `lasts` are cells of `area`; the path may leave out up to `skips` of its cells.
    // Unknown only when `patience` (steps of the search) ran out first.
    enum class Answer { Yes, No, Unknown };
    Answer Solve(const Bits& area, const Bits& firsts, const Bits& lasts, int skips = 0,
                 int64_t patience = INT64_MAX) {
        _area = area;
        _cells = area;
        _cells.Add(_source);
        _cells.Add(_goal);
        _total = _cells.Count();
        State& start = Level(0);
        area.ForEach([&](int v) {
            start.left[v] = (*_links)[v] & area;
            if (firsts.Has(v)) start.left[v].Add(_source);
            if (lasts.Has(v)) start.left[v].Add(_goal);
        });
        start.left[_source] = firsts;
        start.left[_goal] = lasts;
        _cells.ForEach([&](int v) {
            start.taken[v] = Bits{};
            start.end[v] = v;
            start.size[v] = 1;
        });
        start.off = Bits{};
        start.skips = skips;
        _todo.clear();
        _cells.ForEach([&](int v) { _todo.push_back(v); });
        // Searches that run long usually went wrong near the top; starting over with what the dead
        // ends taught (the blame) and twice the steps cuts that tail, and the last try has no limit.
        if (!Settle(start)) return Answer::No;
        const State root = start;
        for (int64_t steps = 32, run = 0;; ++run) {
            _grow = run % 2 == 1;
            if (_grow) steps *= 2;
            if (steps > patience) return Answer::Unknown;
            patience -= steps;
            _stepsLeft = steps > 1 << 20 ? INT64_MAX : steps;
            _levels[0] = root;
            const Outcome outcome = Search(0);
            if (outcome != Outcome::OutOfSteps) return outcome == Outcome::Found ? Answer::Yes : Answer::No;
        }
    }

    // The path the last successful Solve found, first cell first.
    const std::vector<int>& Path() const { return _path; }

private:
    struct State {
        std::vector<Bits> left;  // links still possible, taken ones included
        std::vector<Bits> taken; // links the path must use
        std::vector<int> end;    // at a chain's end: its other end
        std::vector<int> size;   // at a chain's end: its cells
        Bits off;                // cells left out
        int skips = 0;           // cells that may still be left out
    };

    State& Level(size_t depth) {
        while (_levels.size() <= depth) {
            State& s = _levels.emplace_back();
            const size_t n = static_cast<size_t>(_goal) + 1;
            s.left.resize(n);
            s.taken.resize(n);
            s.end.resize(n);
            s.size.resize(n);
        }
        return _levels[depth];
    }

    int Room(int v) const { return v >= _source ? 1 : 2; }

    bool Take(State& s, int a, int b) {
        s.taken[a].Add(b);
        s.taken[b].Add(a);
        _culprit = a;
        if (s.taken[a].CountUpTo(3) > Room(a) || s.taken[b].CountUpTo(3) > Room(b)) return false;
        const int x = s.end[a], y = s.end[b];
        if (x == b) return false; // a loop
        const int size = s.size[x] + s.size[y];
        s.end[x] = y;
        s.end[y] = x;
        s.size[x] = s.size[y] = size;
        _todo.push_back(a);
        _todo.push_back(b);
        // source and goal may meet only over every cell not left out
        if ((x == _source && y == _goal) || (x == _goal && y == _source)) return Finish(s, size);
        // a link between the chain's ends would close a loop; one between the chains of the
        // source and of the goal would join them short of every cell
        if (s.left[x].Has(y) && !s.taken[x].Has(y)) Drop(s, x, y);
        const int f = s.end[_source], g = s.end[_goal];
        if (f != _goal && s.left[f].Has(g) && s.size[f] + s.size[g] < Needed(s) && !s.skips) Drop(s, f, g);
        return true;
    }

    // Cells the path must still take, source and goal included.
    int Needed(const State& s) const { return _total - s.off.Count(); }

    // The chain from source to goal is whole: no other chain may be left, and every cell off it
    // is left out, if it can be.
    bool Finish(State& s, int size) {
        int linked = 2; // source and goal
        Bits loose{};
        _area.Without(s.off).ForEach([&](int v) {
            if (s.taken[v].Empty()) loose.Add(v);
            else ++linked;
        });
        if (linked != size || loose.Count() > s.skips) return false;
        loose.ForEach([&](int v) { LeaveOut(s, v); });
        return true;
    }

    bool LeaveOut(State& s, int v) {
        if (!s.taken[v].Empty() || s.skips == 0) return false;
        s.off.Add(v);
        --s.skips;
        s.left[v].ForEach([&](int w) { Drop(s, v, w); });
        s.left[v] = Bits{};
        // with nothing left to leave out, every cell must be on the path
        if (s.skips == 0) _area.Without(s.off).ForEach([&](int w) { _todo.push_back(w); });
        return true;
    }

    void Drop(State& s, int a, int b) {
        s.left[a].Remove(b);
        s.left[b].Remove(a);
        _todo.push_back(a);
        _todo.push_back(b);
    }

    bool Settle(State& s, size_t depth = 0) {
        while (true) {
            if (!Force(s)) return false;
            // the cut cells cost a walk over the board: every few levels find most dead ends; they
            // hold only for paths that take every cell
            if (depth % 4 != 0 || s.skips > 0) return Connected(s);
            Bits firsts = s.left[_source], lasts = s.left[_goal];
            if (!Cuts(s, firsts, lasts)) return false;
            if (firsts == s.left[_source] && lasts == s.left[_goal]) return true;
            if (!s.taken[_source].Without(firsts).Empty() || !s.taken[_goal].Without(lasts).Empty()) return false;
            s.left[_source].Without(firsts).ForEach([&](int v) { Drop(s, _source, v); });
            s.left[_goal].Without(lasts).ForEach([&](int v) { Drop(s, _goal, v); });
        }
    }

    // Every cell must hang together with the source, or be left out.
    bool Connected(State& s) {
        Bits reached{}, frontier = Bits::Of(_source);
        while (!frontier.Empty()) {
            reached |= frontier;
            Bits next{};
            frontier.ForEach([&](int v) { next |= s.left[v]; });
            frontier = next.Without(reached);
        }
        const Bits lost = _cells.Without(reached).Without(s.off);
        if (lost.Empty()) return true;
        if (lost.Has(_goal) || lost.Count() > s.skips) return false;
        bool fine = true;
        lost.ForEach([&](int v) { fine = fine && LeaveOut(s, v); });
        return fine && Force(s) && Connected(s);
    }

    bool Force(State& s) {
        while (!_todo.empty()) {
            const int v = _todo.back();
            _todo.pop_back();
            if (s.off.Has(v)) continue;
            const int room = Room(v);
            const int left = s.left[v].CountUpTo(room + 1);
            const int taken = s.taken[v].CountUpTo(room + 1);
            _culprit = v;
            // a cell that may be left out and has not joined the path yet is bound by nothing
            if (taken == 0 && s.skips > 0 && v < _source) {
                if (left < room && !LeaveOut(s, v)) return false;
                continue;
            }
            if (left < room) return false;
            if (taken == room && left > room) {
                s.left[v].Without(s.taken[v]).ForEach([&](int w) { Drop(s, v, w); });
            } else if (left == room && taken < room) {
                bool fine = true;
                s.left[v].Without(s.taken[v]).ForEach([&](int w) { fine = fine && Take(s, v, w); });
                if (!fine) return false;
            }
        }
        return true;
    }

    // The cells alone, without source and goal, must hang together. A cell whose loss splits them
    // in two splits the path there: one side holds its first cell and the other its last, and the
    // cell itself is neither; a cell that splits them in three cannot be passed at all. Narrows
    // `firsts` and `lasts` to what that leaves.
    bool Cuts(const State& s, Bits& firsts, Bits& lasts) {
        _unseen = _area.Without(s.off);
        _time = 0;
        _visited.clear();
        _fine = true;
        _firsts = &firsts;
        _lasts = &lasts;
        CutsFrom(s, _unseen.First(), true);
        return _fine && _unseen.Empty() && !firsts.Empty() && !lasts.Empty();
    }

    // Tarjan's cut cells; the first part a cell cuts off is the run of `_visited` below it.
    void CutsFrom(const State& s, int v, bool root) {
        _unseen.Remove(v);
        _disc[v] = _low[v] = ++_time;
        _visited.push_back(v);
        int children = 0, apart = 0, cutFrom = 0, cutTo = 0;
        s.left[v].ForEach([&](int w) {
            if (!_fine || w >= _source) return;
            if (_unseen.Has(w)) {
                ++children;
                const int from = _time;
                CutsFrom(s, w, false);
                _low[v] = std::min(_low[v], _low[w]);
                if (_low[w] >= _disc[v] && apart++ == 0) {
                    cutFrom = from;
                    cutTo = _time;
                }
            } else {
                _low[v] = std::min(_low[v], _disc[w]);
            }
        });
        if (!_fine) return;
        const int pieces = root ? children : apart + 1; // the root has no side above it
        if (pieces > 2) {
            _fine = false;
            _culprit = v;
        }
        if (pieces != 2) return;
        Bits one{};
        for (int i = cutFrom; i < cutTo; ++i)
            one.Add(_visited[i]);
        Bits other = _area.Without(one).Without(s.off);
        other.Remove(v);
        Bits& firsts = *_firsts;
        Bits& lasts = *_lasts;
        firsts.Remove(v);
        lasts.Remove(v);
        const bool oneThenOther = !(firsts & one).Empty() && !(lasts & other).Empty();
        const bool otherThenOne = !(firsts & other).Empty() && !(lasts & one).Empty();
        if (oneThenOther && otherThenOne) return;
        if (oneThenOther) {
            firsts &= one;
            lasts &= other;
        } else if (otherThenOne) {
            firsts &= other;
            lasts &= one;
        } else {
            _fine = false;
            _culprit = v;
        }
    }

    enum class Outcome { Found, None, OutOfSteps };

    // The next level, a copy of this one.
    State& Branch(size_t depth) {
        State& next = Level(depth + 1);
        const State& now = _levels[depth];
        _cells.ForEach([&](int v) {
            next.left[v] = now.left[v];
            next.taken[v] = now.taken[v];
            next.end[v] = now.end[v];
            next.size[v] = now.size[v];
        });
        next.off = now.off;
        next.skips = now.skips;
        _todo.clear();
        return next;
    }

    // Tries what a branch settled; a dead end is blamed on the cell behind it.
    Outcome Descend(State& next, size_t depth, bool fine) {
        if (fine && Settle(next, depth + 1)) return Search(depth + 1);
        ++_blame[_culprit];
        return Outcome::None;
    }

    Outcome Search(size_t depth) {
        engine::Fiber::Step(); // on the frame loop, a search pauses here when its frame's share is spent
        if (_stepsLeft-- == 0) return Outcome::OutOfSteps;
        const State& s = _levels[depth];
        // While cells may be left out, a cell with two links left is on the path with both or
        // off it: deciding that first keeps the forcing strong, and the budget spent soon.
        if (s.skips > 0) {
            int corridor = -1;
            _area.Without(s.off).ForEach([&](int v) {
                if (corridor < 0 && s.taken[v].Empty() && s.left[v].CountUpTo(3) == 2) corridor = v;
            });
            if (corridor >= 0) {
                for (int on = 1; on >= 0; --on) {
                    State& next = Branch(depth);
                    _culprit = corridor;
                    bool fine = true;
                    if (on) {
                        next.left[corridor].ForEach([&](int w) { fine = fine && Take(next, corridor, w); });
                    } else {
                        fine = LeaveOut(next, corridor);
                    }
                    const Outcome outcome = Descend(next, depth, fine);
                    if (outcome != Outcome::None) return outcome;
                }
                return Outcome::None;
            }
        }
        // The cell with the fewest choices, and of those the one most often behind a dead end:
        // a contradiction in one corner of the board is found there first, not again under
        // every choice made elsewhere.
        int pick = -1, fewest = INT32_MAX, blame = -1;
        _cells.Without(s.off).ForEach([&](int v) {
            const int missing = Room(v) - s.taken[v].CountUpTo(2);
            if (missing <= 0 || (missing == 2 && s.skips > 0)) return;
            const int choices = s.left[v].Count() - s.taken[v].CountUpTo(2);
            if (choices < fewest || (choices == fewest && _blame[v] > blame)) {
                fewest = choices;
                blame = _blame[v];
                pick = v;
            }
        });
        if (pick >= 0 && _grow) {
            // grow the chain from the source or the goal, whichever end has fewer choices
            const int a = s.end[_source], b = s.end[_goal];
            auto choicesOf = [&](int v) { return s.left[v].Count() - s.taken[v].CountUpTo(2); };
            const int ca = Room(a) - s.taken[a].CountUpTo(2) > 0 ? choicesOf(a) : INT32_MAX;
            const int cb = Room(b) - s.taken[b].CountUpTo(2) > 0 ? choicesOf(b) : INT32_MAX;
            if (ca != INT32_MAX || cb != INT32_MAX) pick = ca <= cb ? a : b;
        }
        if (pick < 0) { // every cell has its links: one chain from source to goal
            _path.clear();
            for (int at = s.taken[_source].First(), from = _source; at != _goal;) {
                _path.push_back(at);
                Bits next = s.taken[at];
                next.Remove(from);
                from = at;
                at = next.First();
            }
            return Outcome::Found;
        }
        // the link to the neighbour with the fewest choices of its own first
        int other = -1, otherChoices = INT32_MAX;
        s.left[pick].Without(s.taken[pick]).ForEach([&](int w) {
            const int choices = s.left[w].Count() - s.taken[w].CountUpTo(2);
            if (choices < otherChoices) {
                otherChoices = choices;
                other = w;
            }
        });
        for (int take = 1; take >= 0; --take) {
            State& next = Branch(depth);
            _culprit = pick;
            const bool fine = take ? Take(next, pick, other) : (Drop(next, pick, other), true);
            const Outcome outcome = Descend(next, depth, fine);
            if (outcome != Outcome::None) return outcome;
        }
        return Outcome::None;
    }

    const std::vector<Bits>* _links = nullptr;
    int _source = 0, _goal = 0, _total = 0;
    Bits _area, _cells;
    std::vector<State> _levels; // one a depth of the search, reused
    std::vector<int> _todo, _path;
    Bits _unseen;
    Bits *_firsts = nullptr, *_lasts = nullptr;
    std::vector<int> _disc, _low, _visited;
    std::vector<int> _blame; // by cell: dead ends it was behind, over every Solve of one search
    int _culprit = 0;
    int64_t _stepsLeft = 0;
    bool _grow = false; // this run grows the path from its ends rather than choosing anywhere
    int _time = 0;
    bool _fine = true;
};

// [SECTION] The longest-path search --------------------------------------------------------------

// Depth-first enumeration of simple paths in the plain search's order, made fast by knowing the
// answer's length first.
//
// A path crosses the graph's strongly connected parts in one direction (a run may go on to jokers,
// never back), so when it enters a new part at a cell, everything there is still free: what it can
// add from that cell on is a number of the cell alone, learnt once. Within a part the search asks
// how many cells a path can still add from where it stands, which depends only on that cell and on
// the free cells it can reach: those answers are remembered, with a bound from the part's block
// structure to cut branches early. The first pass finds the greatest length in any order; the
// second walks the plain order and enters only branches that reach it, so it stops at the `kept`th.
template <int Words> class LongestPathSearch {
    using Bits = CellBits<Words>;

public:
    LongestPathSearch(const DFSAI::Graph& graph, int kept) : _graph(graph), _kept(kept) {
        const int n = static_cast<int>(graph.nodes.size());
        _next.resize(n);
        for (int v = 0; v < n; ++v)
            for (int w : graph.nodes[v].next)
                _next[v].Add(w);
        _exitGain.assign(n, 0);
        _fresh.assign(n, -1);
        _onPath.assign(n, 0);
        _disc.assign(n, 0);
        _low.assign(n, 0);
        _gain.assign(n, 0);
        _memo.resize(1024);
        FindParts();
    }

    std::vector<std::vector<int>> Run() {
        if (_kept <= 0) return {};
        for (int start : _graph.starts) {
            const int part = _part[start];
            if (!_startsOf.count(part)) _startsOf[part].area = _partCells[part];
            _startsOf[part].cells.push_back(start);
        }
        FindBest();
        std::map<int, size_t> seen; // by part: starts walked so far
        for (int start : _graph.starts) {
            if (static_cast<int>(_found.size()) >= _kept) break;
            Candidates& starts = _startsOf[_part[start]];
            if (Reaches(starts, seen[_part[start]]++, _best - 1)) Enumerate(start, FreeFrom(start));
        }
        return std::move(_found);
    }

private:
    // Cells that could each begin the rest of a path over the free cells `area` of one part, in
    // the plain order, and what is known of each: whether it adds at least `need` cells.
    struct Candidates {
        std::vector<int> cells;
        Bits area;
        int need = -1;                 // what `known` answers
        std::vector<signed char> known; // 1 it does, -1 it does not, 0 not asked yet
    };

    // Whether candidate `k` adds at least `need` cells after itself, or with `anyWillDo` whether
    // one of `k` and those after it does. When only a path over every free cell could, one
    // question about all candidates still open finds one that can, or none; asked again about
    // those before it, it finds the first in the plain order with a question for each that can
    // and one more, instead of a search from each that cannot.
    bool Reaches(Candidates& c, size_t k, int need, bool anyWillDo = false) {
        if (c.need != need) {
            c.need = need;
            c.known.assign(c.cells.size(), 0);
        }
        if (c.known[k] != 0) return c.known[k] > 0;
        const int cells = c.area.Count();
        int bestExit = 0;
        c.area.ForEach([&](int v) { bestExit = std::max(bestExit, _exitGain[v]); });
        const bool coverAll = need > cells - 2 + bestExit && _twoWay[_part[c.cells[k]]];
        if (!coverAll) {
            const int cell = c.cells[k];
            Bits rest = c.area;
            rest.Remove(cell);
            c.known[k] = Extra(cell, Reach(cell, rest), need - 1) >= need ? 1 : -1;
            return c.known[k] > 0;
        }
        // what earlier searches learnt settles some without a question
        for (size_t i = k; i < c.cells.size(); ++i) {
            if (c.known[i] != 0) continue;
            Bits rest = c.area;
            rest.Remove(c.cells[i]);
            if (const Memo* m = FindMemo(c.cells[i], Reach(c.cells[i], rest))) {
                if (m->upper < need) c.known[i] = -1;
                else if (m->exact) c.known[i] = 1;
            }
        }
        if (c.known[k] != 0) return c.known[k] > 0;
        const int exit = need - (cells - 1);
        Bits ends{};
        c.area.ForEach([&](int v) {
            if (_exitGain[v] >= exit) ends.Add(v);
        });
        size_t end = k;
        while (end < c.cells.size() && c.known[end] <= 0)
            ++end;
        for (;;) {
            Bits open{};
            for (size_t i = k; i < end; ++i)
                if (c.known[i] == 0) open.Add(c.cells[i]);
            if (open.Empty()) break;
            if (Covers(c.area, open, ends, 0) == Answer::No) {
                for (size_t i = k; i < end; ++i)
                    if (c.known[i] == 0) c.known[i] = -1;
                break;
            }
            const std::vector<int>& path = _cover.Path();
            end = std::find(c.cells.begin(), c.cells.end(), path.front()) - c.cells.begin();
            c.known[end] = 1;
            RememberCover(path);
            if (anyWillDo) return true;
        }
        return c.known[k] > 0;
    }

    // The greatest length, in whatever order finds it soonest: aim at the most any start allows,
    // and aim one lower only when no start reaches the aim.
    void FindBest() {
        int aim = 0;
        for (int start : _graph.starts) {
            const Bits free = FreeFrom(start);
            aim = std::max(aim, 1 + (free.Empty() ? _exitGain[start] : Bound(start, free, -1, false).upper));
        }
        // starts with the fewest ways on first: a path that covers a region likelier begins in a corner
        for (auto& [part, starts] : _startsOf) {
            Candidates& sorted = _sortedStartsOf[part];
            sorted.area = starts.area;
            sorted.cells = starts.cells;
            const Bits& area = sorted.area; // clang 14 cannot capture a structured binding
            std::stable_sort(sorted.cells.begin(), sorted.cells.end(), [&](int a, int b) {
                return (_next[a] & area).Count() < (_next[b] & area).Count();
            });
        }
        for (; aim > 0; --aim)
            for (auto& [part, starts] : _sortedStartsOf)
                for (size_t k = 0; k < starts.cells.size(); ++k)
                    if (Reaches(starts, k, aim - 1, true)) {
                        _best = aim;
                        return;
                    }
    }

    // --- the plain order ----------------------------------------------------------------------------

    void Enumerate(int current, const Bits& free) {
        engine::Fiber::Step();
        _path.push_back(current);
        _onPath[current] = 1;
        const int length = static_cast<int>(_path.size());
        if (length == _best) {
            _found.push_back(_path);
        } else {
            Candidates steps;
            steps.area = free;
            for (int n : _graph.nodes[current].next)
                if (free.Has(n)) steps.cells.push_back(n);
            const int need = _best - length - 1; // cells still to add after the next
            size_t k = 0;
            for (int n : _graph.nodes[current].next) {
                if (_onPath[n]) continue;
                if (_part[n] == _part[current]) {
                    if (Reaches(steps, k++, need)) {
                        Bits rest = free;
                        rest.Remove(n);
                        Enumerate(n, Reach(n, rest));
                    }
                } else if (_fresh[n] - 1 >= need) {
                    Enumerate(n, FreeFrom(n));
                }
                if (static_cast<int>(_found.size()) >= _kept) break;
            }
        }
        _onPath[current] = 0;
        _path.pop_back();
    }

    // --- how far a path can go ----------------------------------------------------------------------

    // The most cells a path standing on `current` can still add using the `free` cells of its part
    // (all reachable from it) and then whatever part it leaves for. Exact when above `floor`; else
    // an upper bound no greater than `floor`, which is all a caller asking for more needs.
    int Extra(int current, const Bits& free, int floor) {
        engine::Fiber::Step();
        if (free.Empty()) return _exitGain[current];
        int upper = INT32_MAX;
        if (const Memo* known = FindMemo(current, free)) {
            if (known->exact || known->upper <= floor) return known->upper;
            upper = known->upper;
        }
        const Estimate estimate = Bound(current, free, floor);
        upper = std::min(upper, estimate.upper);
        if (upper <= floor) {
            StoreMemo(current, free, upper, false);
            return upper;
        }
        int best = std::max(_exitGain[current], estimate.lower);
        if (best >= upper) {
            StoreMemo(current, free, best, true);
            return best;
        }
        // Cells with the fewest ways on first: they find long paths soon, and a long path found
        // early lets the bound cut the rest.
        const size_t first = _order.size();
        (_next[current] & free).ForEach([&](int n) { _order.push_back({(_next[n] & free).Count(), n}); });
        std::sort(_order.begin() + first, _order.end());
        for (size_t i = first; i < _order.size() && best < upper; ++i) {
            const int n = _order[i].second;
            Bits rest = free;
            rest.Remove(n);
            best = std::max(best, 1 + Extra(n, Reach(n, rest), std::max(floor, best) - 1));
        }
        _order.resize(first);
        StoreMemo(current, free, best, best > floor);
        return best;
    }

    Bits FreeFrom(int cell) const {
        Bits rest = _partCells[_part[cell]];
        rest.Remove(cell);
        return Reach(cell, rest);
    }

    // The cells of `allowed` a path can reach from `from`.
    Bits Reach(int from, const Bits& allowed) const {
        Bits reached{};
        Bits frontier = _next[from] & allowed;
        while (!frontier.Empty()) {
            reached |= frontier;
            Bits next{};
            frontier.ForEach([&](int c) { next |= _next[c]; });
            frontier = (next & allowed).Without(reached);
        }
        return reached;
    }

    // What a path standing on `current` can still add: at most `upper`, at least `lower`.
    struct Estimate {
        int upper = 0;
        int lower = 0;
    };

    // A path can take at most every free cell and then the best way out. Tighter: it leaves each
    // block of the free cells through a cut cell and never comes back, so it gains at most the
    // cells of one chain of blocks down from `current` and the way out of a cell of the last one.
    // Tighter still when only a path taking every free cell could matter: whether one exists, and
    // with which way out, is answered outright.
    Estimate Bound(int current, const Bits& free, int floor, bool settle = true) {
        const int stay = _exitGain[current];
        int bestExit = stay;
        free.ForEach([&](int c) { bestExit = std::max(bestExit, _exitGain[c]); });
        const int cells = free.Count();
        const int loose = cells + bestExit;
        if (loose <= floor) return {loose, stay};
        _area = free;
        _area.Add(current);
        _unvisited = _area;
        _time = 0;
        _stack.clear();
        _rootBlocks = 0;
        Blocks(current, -1);
        const int upper = std::min(loose, _gain[current]);
        if (upper <= floor || !settle) return {upper, stay};
        // The path takes the cells of the block it stands in, then leaves by a cut cell for what
        // hangs below, or by a way out. What hangs below a cut cell is free whatever way the
        // block was taken, so how much it gives is learnt first; then whether a path over every
        // cell of the block (or all but one) can end where it gives enough is answered outright,
        // from the most promised down.
        if (_rootBlocks != 1 || !_twoWay[_part[current]]) return {upper, stay};
        const Bits block = _rootBlock; // the searches below reuse the scratch
        const bool whole = block == free;
        const Bits outside = free.Without(block);
        std::vector<std::pair<int, int>> below; // cut cell, what hangs below it gives
        if (!whole)
            block.ForEach([&](int c) {
                if (!(_links[c] & outside).Empty()) below.push_back({c, 0});
            });
        const int taken = block.Count();
        // below what the block itself must add to pass `floor`, a bound is as good as the answer
        for (auto& [cut, gives] : below)
            gives = Extra(cut, Reach(cut, outside), std::max(-1, floor - taken));
        auto gainAt = [&](int c) {
            for (const auto& [cut, gives] : below)
                if (cut == c) return gives;
            return _exitGain[c];
        };
        int bestGain = 0;
        block.ForEach([&](int c) { bestGain = std::max(bestGain, gainAt(c)); });
        Bits area = block;
        area.Add(current);
        Bits startsHere{};
        if ((free | Bits::Of(current)) == _partCells[_part[current]]) {
            for (int start : _graph.starts)
                if (area.Has(start)) startsHere.Add(start);
            startsHere.Add(current); // which need not be a start: a joker entered from a colour
            if (startsHere.Count() < 2) startsHere = Bits{};
        }
        // stopping here, or leaving the part at once, gives `stay` without any of it
        for (int value = std::min(upper, taken + bestGain); value > std::max(floor, stay); --value) {
            Bits asked{};
            for (int gain = bestGain; gain >= 0; --gain) {
                const int skipped = taken + gain - value;
                if (skipped < 0) continue;
                if (skipped > _maxSkips) return {value, stay}; // leaving many out is the search's to try
                Bits ends{};
                block.ForEach([&](int c) {
                    if (gainAt(c) >= gain) ends.Add(c);
                });
                if (ends == asked) continue;
                asked = ends;
                // Standing on a start with the whole part free, the other starts of the block
                // face the same question: asked together, one answer often settles them all.
                // Leaving a cell out weakens the forcing: such a question may be given up on, and
                // the search then tries the branches itself.
                const int64_t patience = skipped > 0 ? 512 : INT64_MAX;
                if (!startsHere.Empty()) {
                    Bits lasts = ends;
                    if (stay >= gain) lasts.Add(current); // where a path from another start may end
                    const Answer joint = Covers(area, startsHere, lasts, skipped, patience);
                    if (joint == Answer::No) continue;
                    if (joint == Answer::Unknown) return {value, stay};
                }
                Answer answer = Answer::Yes;
                if (startsHere.Empty() || _cover.Path().front() != current)
                    answer = Covers(area, Bits::Of(current), ends, skipped, patience);
                if (answer == Answer::No) continue;
                if (answer == Answer::Unknown) return {value, stay};
                if (whole && skipped == 0) RememberCover(_cover.Path());
                return {value, value};
            }
        }
        return {std::max(floor, stay), stay};
    }

    // The cover question, remembering which first cells it found no path from: the answer is one
    // per first cell, so a question about all candidates at once also answers each alone.
    using Answer = typename CoverSolver<Words>::Answer;

    Answer Covers(const Bits& area, const Bits& firsts, const Bits& lasts, int skips,
                  int64_t patience = INT64_MAX) {
        Bits* same = nullptr;
        for (Hopeless& h : _hopeless) {
            if (h.skips != skips || !(h.area == area)) continue;
            if (h.lasts == lasts) same = &h.firsts;
            // a path never ends where it begins, so a first cell's own place among the last ones
            // does not change its answer
            const Bits differ = h.lasts.Without(lasts) | lasts.Without(h.lasts);
            const bool alike = differ.Empty() || (firsts.Count() == 1 && differ.Without(firsts).Empty());
            if (alike && firsts.Without(h.firsts).Empty()) return Answer::No;
        }
        for (const Asked& a : _givenUp)
            if (a.skips == skips && a.area == area && a.firsts == firsts && a.lasts == lasts) return Answer::Unknown;
        const Answer answer = _cover.Solve(area, firsts, lasts, skips, patience);
        if (answer == Answer::Unknown) _givenUp.push_back({area, firsts, lasts, skips});
        if (answer != Answer::No) return answer;
        if (!same) same = &_hopeless.emplace_back(Hopeless{area, lasts, skips, {}}).firsts;
        *same |= firsts;
        return Answer::No;
    }

    // Every cell of a path that takes all free cells stands where the rest of that path is all it
    // can take: what it adds is known wherever no free cell has a better way out than its end.
    void RememberCover(const std::vector<int>& path) {
        const int end = path.back();
        int bestExit = _exitGain[end];
        Bits free{};
        for (size_t i = path.size() - 1; i-- > 0;) {
            free.Add(path[i + 1]);
            bestExit = std::max(bestExit, _exitGain[path[i]]);
            if (bestExit > _exitGain[end]) break;
            StoreMemo(path[i], free, free.Count() + _exitGain[end], true);
        }
    }

    // Tarjan's biconnected blocks of the free cells, links taken both ways. A cell gains the best of
    // leaving the part from it and of each block below it: the block's cells plus the best gain of
    // one of them.
    void Blocks(int v, int parent) {
        _unvisited.Remove(v);
        _disc[v] = _low[v] = ++_time;
        _gain[v] = _exitGain[v];
        _stack.push_back(v);
        for (int w : _undirected[v]) {
            if (w == parent || !_area.Has(w)) continue;
            if (_unvisited.Has(w)) {
                Blocks(w, v);
                _low[v] = std::min(_low[v], _low[w]);
                if (_low[w] >= _disc[v]) {
                    int size = 0, deeper = 0, x;
                    if (parent < 0) {
                        ++_rootBlocks;
                        _rootBlock = Bits{};
                    }
                    do {
                        x = _stack.back();
                        _stack.pop_back();
                        ++size;
                        deeper = std::max(deeper, _gain[x]);
                        if (parent < 0) _rootBlock.Add(x);
                    } while (x != w);
                    _gain[v] = std::max(_gain[v], size + deeper);
                }
            } else {
                _low[v] = std::min(_low[v], _disc[w]);
            }
        }
    }

    // --- the parts ----------------------------------------------------------------------------------

    // Tarjan's strongly connected parts; a part is numbered after every part it leads to, so the
    // ways out of each part are known before its own cells are searched.
    void FindParts() {
        const int n = static_cast<int>(_graph.nodes.size());
        _part.assign(n, -1);
        _time = 0;
        for (int v = 0; v < n; ++v)
            if (_disc[v] == 0) Parts(v);
        _undirected.assign(n, {});
        for (int v = 0; v < n; ++v)
            for (int w : _graph.nodes[v].next)
                if (_part[w] == _part[v] && w != v) {
                    _undirected[v].push_back(w);
                    _undirected[w].push_back(v);
                }
        _links.assign(n, {});
        for (int v = 0; v < n; ++v) {
            std::vector<int>& list = _undirected[v];
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
            for (int w : list)
                _links[v].Add(w);
        }
        _twoWay.assign(_partCells.size(), 1);
        for (int v = 0; v < n; ++v)
            for (int w : _graph.nodes[v].next)
                if (_part[w] == _part[v] && !_next[w].Has(v)) _twoWay[_part[v]] = 0;
        _cover.Reset(_links);
        std::vector<std::vector<int>> members(_partCells.size());
        for (int v = 0; v < n; ++v)
            members[_part[v]].push_back(v);
        for (const std::vector<int>& part : members) {
            for (int v : part)
                for (int w : _graph.nodes[v].next)
                    if (_part[w] != _part[v]) {
                        if (_fresh[w] < 0) _fresh[w] = 1 + Extra(w, FreeFrom(w), -1);
                        _exitGain[v] = std::max(_exitGain[v], _fresh[w]);
                    }
        }
    }

    void Parts(int v) {
        _disc[v] = _low[v] = ++_time;
        _stack.push_back(v);
        _onPath[v] = 1; // on Tarjan's stack, while the parts are found
        for (int w : _graph.nodes[v].next) {
            if (_disc[w] == 0) {
                Parts(w);
                _low[v] = std::min(_low[v], _low[w]);
            } else if (_onPath[w]) {
                _low[v] = std::min(_low[v], _disc[w]);
            }
        }
        if (_low[v] != _disc[v]) return;
        const int id = static_cast<int>(_partCells.size());
        Bits& cells = _partCells.emplace_back();
        int w;
        do {
            w = _stack.back();
            _stack.pop_back();
            _onPath[w] = 0;
            _part[w] = id;
            cells.Add(w);
        } while (w != v);
    }

    // --- what the search remembers --------------------------------------------------------------------

    struct Memo {
        Bits free;
        int current = -1; // -1: an empty slot
        int upper = 0;    // most cells still to add
        bool exact = false;
    };

    size_t Slot(int current, const Bits& free) const {
        return (free.Hash() ^ (static_cast<uint64_t>(current) * 0x9e3779b97f4a7c15ull)) & (_memo.size() - 1);
    }

    const Memo* FindMemo(int current, const Bits& free) const {
        for (size_t i = Slot(current, free);; i = (i + 1) & (_memo.size() - 1)) {
            const Memo& m = _memo[i];
            if (m.current < 0) return nullptr;
            if (m.current == current && m.free == free) return &m;
        }
    }

    void StoreMemo(int current, const Bits& free, int upper, bool exact) {
        if (2 * (_memoCount + 1) > _memo.size()) GrowMemo();
        for (size_t i = Slot(current, free);; i = (i + 1) & (_memo.size() - 1)) {
            Memo& m = _memo[i];
            if (m.current < 0) ++_memoCount;
            if (m.current < 0 || (m.current == current && m.free == free)) {
                m = {free, current, upper, exact};
                return;
            }
        }
    }

    void GrowMemo() {
        std::vector<Memo> old(_memo.size() * 2);
        old.swap(_memo);
        _memoCount = 0;
        for (const Memo& m : old)
            if (m.current >= 0) StoreMemo(m.current, m.free, m.upper, m.exact);
    }

    const DFSAI::Graph& _graph;
    const int _kept;
    std::vector<Bits> _next;                    // by cell: where the search may step
    std::vector<int> _part;                     // by cell: its strongly connected part
    std::vector<Bits> _partCells;               // by part
    std::vector<std::vector<int>> _undirected;  // by cell: links within its part, both ways
    std::vector<Bits> _links;                   // the same as sets
    std::vector<char> _twoWay;                  // by part: every link within it goes both ways
    std::vector<int> _exitGain;                 // by cell: most cells a path gains by leaving its part there
    std::vector<int> _fresh;                    // by cell entered from another part: its cell and what follows
    std::vector<Memo> _memo;
    size_t _memoCount = 0;
    std::map<int, Candidates> _startsOf, _sortedStartsOf; // by part: in the plain order, and corners first

    int _best = 0;
    std::vector<int> _path;
    std::vector<char> _onPath;
    std::vector<std::vector<int>> _found;

    // scratch
    CoverSolver<Words> _cover;
    struct Hopeless {
        Bits area, lasts;
        int skips = 0;
        Bits firsts; // no path from any of them
    };
    std::vector<Hopeless> _hopeless;
    struct Asked {
        Bits area, firsts, lasts;
        int skips = 0;
    };
    std::vector<Asked> _givenUp; // questions not worth the steps a second time
    std::vector<std::pair<int, int>> _order; // children to try, by how many ways on they have
    Bits _area, _unvisited;
    Bits _rootBlock;     // the last block found below the cell the bound stands on
    int _rootBlocks = 0; // how many blocks hang below it
    // The cover may leave out this many cells of a block: one keeps its forcing strong enough.
    static constexpr int _maxSkips = 1;
    int _time = 0;
    std::vector<int> _disc, _low, _gain, _stack;
};

template <int Words> std::vector<std::vector<int>> Search(const DFSAI::Graph& graph, int kept) {
    return LongestPathSearch<Words>(graph, kept).Run();
}

} // namespace

// [SECTION] On the board -------------------------------------------------------------------------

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
    const Snapshot snapshot = TakeSnapshot(items);
    return OrderSamePath(snapshot, FindLongestPaths(snapshot.graph)).Items;
}

engine::Task<std::vector<engine::Ref<GridItem>>> DFSAI::FindLongestPathAsync(const std::vector<GridItem*>& items) {
    return SearchOverFrames(TakeSnapshot(items)); // the board as it is now
}

engine::Task<std::vector<engine::Ref<GridItem>>> DFSAI::SearchOverFrames(Snapshot snapshot) {
    std::vector<engine::Ref<GridItem>> route;
    // the search ends or is dropped before this coroutine resumes, so it may point into it
    auto search = [&snapshot, &route] { route = OrderSamePath(snapshot, FindLongestPaths(snapshot.graph)).Items; };
    co_await RouteSearchQueue::Run(search);
    co_return route; // empty when its level ended first
}

DFSAI::Snapshot DFSAI::TakeSnapshot(const std::vector<GridItem*>& items) {
    // Nothing on the board changes during a search: each cell's neighbours are asked for once.
    Snapshot snapshot;
    Graph& graph = snapshot.graph;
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

    // routes begin on start cells only; a missing table centre matters only if the choice needs it
    TableRotater* table = TableRotater::Instance();
    for (int start : graph.starts) {
        GridItem& cell = *cells[start];
        Graph::Node& node = graph.nodes[start];
        node.topRun = cell.GetSameItemCount();
        node.height = static_cast<int>(cell.items.size());
        node.centreDistance =
            table ? engine::Vector3::Distance(cell.transform().position(), table->transform().position())
                  : std::numeric_limits<float>::quiet_NaN();
    }
    snapshot.cells.assign(cells.begin(), cells.end());
    return snapshot;
}

std::vector<GridItem*> DFSAI::GetNeighbors(GridItem& current) {
    return current.GetNeighbours(true, true, false, true);
}

DFSAI::Path DFSAI::OrderSamePath(const Snapshot& snapshot, const std::vector<std::vector<int>>& found) {
    Paths.clear();
    for (const std::vector<int>& path : found) {
        Path& kept = Paths.emplace_back();
        for (int cell : path)
            kept.Items.push_back(snapshot.cells[cell]);
    }
    if (Paths.empty()) return Path{};
    return Paths[ChoosePath(snapshot.graph, found)];
}

// [SECTION] On a snapshot ------------------------------------------------------------------------

std::vector<std::vector<int>> DFSAI::FindLongestPaths(const Graph& graph, int kept) {
    const size_t n = graph.nodes.size() + 2; // and the cover's source and goal
    if (n <= 64) return Search<1>(graph, kept);
    if (n <= 256) return Search<4>(graph, kept);
    if (n <= 1024) return Search<16>(graph, kept);
    if (n <= 4096) return Search<64>(graph, kept);
    throw std::length_error("DFSAI: a route search over more than 4094 cells");
}

std::vector<int> DFSAI::FindLongestRoute(const Graph& graph) {
    std::vector<std::vector<int>> paths = FindLongestPaths(graph);
    if (paths.empty()) return {};
    return std::move(paths[ChoosePath(graph, paths)]);
}

size_t DFSAI::ChoosePath(const Graph& graph, const std::vector<std::vector<int>>& found) {
    // one path, three or more, or two from the same cell: the first found
    if (found.size() != 2 || found[0].front() == found[1].front()) return 0;
    auto start = [&](const std::vector<int>& path) {
        const Graph::Node& node = graph.nodes[path.front()];
        return RouteStart{node.topRun, node.height, node.centreDistance};
    };
    const RouteStart first = start(found[0]), second = start(found[1]);
    const bool bothPure = first.topRun == first.height && second.topRun == second.height;
    if (bothPure && (std::isnan(first.centreDistance) || std::isnan(second.centreDistance)))
        throw std::logic_error("the merge route needs the scene's TableRotater as the table centre");
    return PrefersSecond(first, second) ? 1 : 0;
}

bool DFSAI::PrefersSecond(const RouteStart& first, const RouteStart& second) {
    const bool firstMixed = first.topRun != first.height;
    const bool secondMixed = second.topRun != second.height;
    if (firstMixed != secondMixed) return secondMixed;
    if (firstMixed) return second.topRun < first.topRun;
    return first.centreDistance < second.centreDistance;
}
