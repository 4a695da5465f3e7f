#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/game.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/pixel_tables.h"
#include "engine/tick_report.h"
#include "engine/tiles.h"
#include "solver/walk.h"

namespace solver {

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// The moves the search tries from a place where the hero stands aligned: a
// walk or climb to the next cell, a dig, or a short wait.
enum Move { MOVE_LEFT, MOVE_RIGHT, MOVE_UP, MOVE_DOWN, MOVE_DIG_LEFT, MOVE_DIG_RIGHT, MOVE_WAIT, MOVE_COUNT };
constexpr uint8_t MOVE_ACTION[MOVE_COUNT] = {ACTION_LEFT,     ACTION_RIGHT,     ACTION_UP,  ACTION_DOWN,
                                             ACTION_DIG_LEFT, ACTION_DIG_RIGHT, ACTION_NONE};

constexpr int MOVE_TICK_LIMIT = 120;  // a move that has not reached a new cell by then is dropped
constexpr int WAIT_TICKS = 6;
constexpr int MAX_PAIRS = (MOVIE_BUFFER_BYTES - MOVIE_FIRST_PAIR) / 2;
constexpr int TICKS_PER_CELL = 12;
constexpr int OBJECT_WEIGHT = 120;  // one object is worth this many cells of walking
// Points weighed against walking: the time bonus loses 100 points in the time
// the hero walks five cells.
constexpr int POINTS_PER_CELL = 20;
constexpr int MIN_PER_PLACE = 4;    // states kept with the hero in one cell, at the least
constexpr int PLACE_SHARE = 16;     // and at most this share of the beam
// The time bonus is gone after 6000 ticks; a run that needs half as long again
// is not worth following.
constexpr int TICK_LIMIT = 9000;
// A search that has taken no object for this many moves has lost its way;
// the time is better spent on the next setting.
constexpr int STALL_DEPTHS = 160;

// One search's settings; the threads take turns through this list, from
// narrow, quick searches to wide, thorough ones.
struct Setting {
    int width;         // states kept at each depth
    int cycle;         // tick_cycle the run starts with
    int trap_weight;   // cells of walking that trapping an enemy costs
};
constexpr Setting SETTINGS[] = {
    {64, 0, 0},     {64, 5, 40},    {256, 0, 40},   {256, 11, 0},   {256, 17, 40},  {1024, 0, 40},
    {1024, 7, 0},   {1024, 13, 40}, {1024, 19, 0},  {2048, 5, 40},  {2048, 1, 0},   {2048, 9, 40},
    {2048, 15, 0},  {4096, 11, 40}, {4096, 3, 0},   {4096, 21, 40}, {8192, 0, 40},  {8192, 7, 0},
    {16384, 13, 40}, {16384, 19, 0},
};

// One (action, count) pair of the run; the run is a chain of them.
struct Pair {
    int32_t parent;  // the pair before, -1 at the start
    uint8_t action;
    uint8_t count;
};

// The result of playing one move: how many frames of which actions.
struct MoveRun {
    uint8_t action[2];
    int count[2];
    int parts;
    int ticks;
};

struct Node {
    Game game;
    int32_t last_pair;  // -1 before the first; for a candidate, its parent's
    MoveRun move;       // for a candidate: the move that made it, not yet in the chain
    int pairs;
    int ticks;          // frames played since the start, counted or not
    int value;          // lower is better
    uint64_t hash;
};

// The states already kept, by hash: open addressing in a table that is
// never emptied during one search. When it is full, nothing more is refused.
class SeenStates {
public:
    explicit SeenStates(int bits) : slots_(size_t{1} << bits, 0), mask_((size_t{1} << bits) - 1) {}
    // True when the hash was not there before (and now is).
    bool insert(uint64_t hash) {
        if (hash == 0) hash = 1;  // 0 marks a free slot
        if (used_ * 4 > slots_.size() * 3) return true;
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == hash) return false;
            if (slots_[i] == 0) {
                slots_[i] = hash;
                ++used_;
                return true;
            }
        }
    }
    bool contains(uint64_t hash) const {
        if (hash == 0) hash = 1;
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == hash) return true;
            if (slots_[i] == 0) return false;
        }
    }

private:
    std::vector<uint64_t> slots_;
    size_t mask_;
    size_t used_ = 0;
};
constexpr int SEEN_BITS = 23;  // 8 million states, 64 MB

struct Shared {
    const uint8_t* level;
    SolveOptions options;
    SolveProgress* progress;
    Clock::time_point deadline;
    std::atomic<int> next_setting{0};
    std::atomic<int> next_clean_setting{0};  // for the searches that trap no enemy
    std::mutex best_lock;
    Solution* best;
};

bool out_of_time(const Shared& shared) {
    if (shared.options.first && shared.progress->found.load(std::memory_order_relaxed)) return true;
    return shared.progress->cancel.load(std::memory_order_relaxed) || Clock::now() >= shared.deadline;
}

bool at_decision_point(const Game& g) {
    const Actor& h = g.actors[HERO];
    return align_step_x[h.x] == 0 && align_step_y[h.y] == 0 && (h.flags & (FALLING | DIGGING)) == 0;
}

int hero_cell(const Game& g) { return cell_of(g.actors[HERO].x, g.actors[HERO].y); }

// Plays a move from a decision point to the next. False when it leads
// nowhere (refused, or no new cell) or the hero dies.
bool play_move(Game& g, TickReport& report, Move move, MoveRun& run) {
    const int start_cell = hero_cell(g);
    const uint8_t action = MOVE_ACTION[move];
    run = MoveRun{{action, ACTION_NONE}, {0, 0}, 1, 0};
    if (move == MOVE_WAIT) {
        if (g.bonus_frozen) return false;  // nothing moves before the first action anyway
        for (int t = 0; t < WAIT_TICKS; ++t) game_frame(g, ACTION_NONE, report);
        run.count[0] = run.ticks = WAIT_TICKS;
        return g.hero_died == 0;
    }
    if (move == MOVE_DIG_LEFT || move == MOVE_DIG_RIGHT) {
        game_frame(g, action, report);
        run.count[0] = run.ticks = 1;
        if (!(g.actors[HERO].flags & DIGGING)) return false;
        run.parts = 2;
        while (g.hero_died == 0 && !at_decision_point(g) && run.ticks < MOVE_TICK_LIMIT) {
            game_frame(g, ACTION_NONE, report);
            ++run.count[1];
            ++run.ticks;
        }
        return g.hero_died == 0 && at_decision_point(g);
    }
    const Actor before = g.actors[HERO];
    for (;;) {
        game_frame(g, action, report);
        ++run.ticks;
        const Actor& h = g.actors[HERO];
        if (g.hero_died != 0) return false;
        if (g.level_passed != 0) break;
        if (run.ticks == 1 && h.x == before.x && h.y == before.y && !(h.flags & FALLING)) return false;
        if (at_decision_point(g) && hero_cell(g) != start_cell) break;
        if (run.ticks >= MOVE_TICK_LIMIT) return false;
    }
    run.count[0] = run.ticks;
    return true;
}

// The search's guide: objects left first, then the walk to the nearest
// object (or to the way out once all are taken), then time and trapping.
class Guide {
public:
    Guide(const Game& start, const Setting& setting) : setting_(setting) {
        for (int i = 0; i < GRID_CELLS; ++i) {
            const bool top_row = i / GRID_COLUMNS == 1;
            if (top_row && (start.level_copy[i] == LADDER || start.level_copy[i] == ESCAPE_LADDER)) exits_.push_back(i);
        }
    }

    int value(const Game& g, int ticks) {
        const int trapped = (g.penalty_flags & TRAPPED_ENEMY) ? setting_.trap_weight : 0;
        return std::max(g.objects_left, 0) * OBJECT_WEIGHT + walk(g) + ticks / (2 * TICKS_PER_CELL) + trapped -
               g.score / POINTS_PER_CELL;
    }

private:
    // Many states differ only in where the enemies are: the walk depends on
    // the grid, the hero's cell and the carriers, and is remembered by those.
    struct Remembered {
        uint64_t key;
        int steps;
    };
    static constexpr int MEMORY_BITS = 16;

    static uint64_t walk_key(const Game& g) {
        uint64_t key = 0x9E3779B97F4A7C15u * static_cast<uint64_t>(hero_cell(g) + 1);
        for (int i = 0; i + 8 <= GRID_CELLS; i += 8) {
            uint64_t w;
            std::memcpy(&w, g.play_grid + i, 8);
            key = (key ^ w) * 0x100000001B3u;
            key ^= key >> 31;
        }
        for (int k = 1; k <= g.enemy_count; ++k) {
            const Actor& e = g.actors[k];
            if (e.flags & CARRYING) key = (key ^ static_cast<uint64_t>(cell_of(e.x, e.y))) * 0x100000001B3u;
        }
        return key | 1;  // never 0, the mark of an empty slot
    }

    int walk(const Game& g) {
        const uint64_t key = walk_key(g);
        Remembered& slot = memory_[key & ((1u << MEMORY_BITS) - 1)];
        if (slot.key == key) return slot.steps;
        slot = Remembered{key, measure_walk(g)};
        return slot.steps;
    }

    int measure_walk(const Game& g) const {
        bool targets[GRID_CELLS] = {};
        bool any = false;
        if (g.objects_left <= 0) {
            for (int cell : exits_) targets[cell] = any = true;
        } else {
            for (int r = 0; r < LEVEL_ROWS; ++r) {
                for (int c = 0; c < LEVEL_COLUMNS; ++c) {
                    const int cell = level_cell(r, c);
                    if (g.play_grid[cell] == OBJECT) targets[cell] = any = true;
                }
            }
            // Objects carried away: the carrier is the target.
            for (int k = 1; k <= g.enemy_count; ++k) {
                const Actor& e = g.actors[k];
                if (e.flags & CARRYING) targets[cell_of(e.x, e.y)] = any = true;
            }
        }
        const int nearest = any ? steps_to_nearest(g, targets) : UNREACHABLE;
        return nearest == UNREACHABLE ? 2 * GRID_COLUMNS : nearest;  // no known way: far, not hopeless
    }

    Setting setting_;
    std::vector<int> exits_;
    std::vector<Remembered> memory_ = std::vector<Remembered>(size_t{1} << MEMORY_BITS, Remembered{0, 0});
};

void write_record(const std::vector<Pair>& pool, int32_t last, int cycle, int32_t final_score, Solution& out) {
    std::vector<Pair> run;
    for (int32_t p = last; p >= 0; p = pool[p].parent) run.push_back(pool[p]);
    std::reverse(run.begin(), run.end());
    std::memset(out.record, 0, sizeof out.record);
    MovieHeader header{final_score, {}, static_cast<uint8_t>(cycle)};
    std::snprintf(header.holder, sizeof header.holder, "%s", SOLVER_HOLDER);
    write_movie_header(out.record, header);
    int at = MOVIE_FIRST_PAIR;
    for (const Pair& p : run) {
        out.record[at++] = p.count;
        out.record[at++] = p.action;
    }
    out.record_length = at;
}

// Appends a move's frames to the chain as pairs of at most 255, merging with
// the pair before when the action is the same.
int32_t append_pairs(std::vector<Pair>& pool, int32_t last, int& pairs, const MoveRun& run) {
    for (int part = 0; part < run.parts; ++part) {
        int left = run.count[part];
        while (left > 0) {
            const int n = std::min(left, MOVIE_MAX_COUNT);
            pool.push_back(Pair{last, run.action[part], static_cast<uint8_t>(n)});
            last = static_cast<int32_t>(pool.size() - 1);
            ++pairs;
            left -= n;
        }
    }
    return last;
}

void offer_solution(Shared& shared, const std::vector<Pair>& pool, const Node& node, int cycle, int32_t final_score) {
    std::lock_guard<std::mutex> hold(shared.best_lock);
    Solution& best = *shared.best;
    const bool better = !best.found || final_score > best.final_score ||
                        (final_score == best.final_score && node.ticks < best.ticks);
    if (!better) return;
    best.found = true;
    best.final_score = final_score;
    best.ticks = node.ticks;
    write_record(pool, node.last_pair, cycle, final_score, best);
    shared.progress->found = true;
    shared.progress->best_score = final_score;
}

// One beam search with one setting; returns when the beam runs dry or time is
// up. A clean search drops every state in which an enemy has been trapped.
void beam_search(Shared& shared, const Setting& setting, bool clean) {
    Node root{};
    if (!unpack_level_record(root.game, shared.level, LEVEL_RECORD_BYTES)) return;
    Movie header{};
    uint8_t bytes[MOVIE_FIRST_PAIR];
    write_movie_header(bytes, MovieHeader{0, "", static_cast<uint8_t>(setting.cycle)});
    load_movie(header, bytes, sizeof bytes);
    prepare_level(root.game, header, false, 0);
    root.last_pair = -1;
    const int start_objects = root.game.objects_left;
    Guide guide(root.game, setting);
    root.value = guide.value(root.game, 0);

    std::vector<Pair> pool;
    SeenStates seen(SEEN_BITS);
    seen.insert(game_hash(root.game));
    std::vector<Node> beam{root};
    std::vector<Node> children;
    std::vector<int> order;
    TickReport report;
    int at_place[GRID_CELLS];
    long explored = 0;
    children.reserve(static_cast<size_t>(setting.width) * MOVE_COUNT);

    int fewest_left = root.game.objects_left;
    for (int depth = 0, last_progress = 0; !beam.empty() && !out_of_time(shared); ++depth) {
        if (beam.front().game.objects_left < fewest_left) {
            fewest_left = beam.front().game.objects_left;
            last_progress = depth;
        }
        if (depth - last_progress > STALL_DEPTHS) break;
        children.clear();
        for (const Node& parent : beam) {
            for (int m = 0; m < MOVE_COUNT; ++m) {
                Node& child = children.emplace_back(parent);
                const bool useful = play_move(child.game, report, static_cast<Move>(m), child.move);
                ++explored;
                child.pairs = parent.pairs + child.move.parts;
                if (!useful || child.pairs > MAX_PAIRS || (clean && (child.game.penalty_flags & TRAPPED_ENEMY))) {
                    children.pop_back();
                    continue;
                }
                child.ticks = parent.ticks + child.move.ticks;
                if (child.ticks > TICK_LIMIT) {
                    children.pop_back();
                    continue;
                }
                child.last_pair = parent.last_pair;
                if (child.game.level_passed != 0) {
                    child.last_pair = append_pairs(pool, child.last_pair, child.pairs, child.move);
                    offer_solution(shared, pool, child, setting.cycle, final_score(child.game));
                    children.pop_back();
                    continue;
                }
                child.hash = game_hash(child.game);
                if (seen.contains(child.hash)) {
                    children.pop_back();
                    continue;
                }
                const int taken = start_objects - std::max(child.game.objects_left, 0);
                int most = shared.progress->most_objects.load(std::memory_order_relaxed);
                while (taken > most && !shared.progress->most_objects.compare_exchange_weak(most, taken)) {
                }
                child.value = guide.value(child.game, child.ticks);
            }
            if ((explored & 255) == 0) {
                shared.progress->states.fetch_add(256, std::memory_order_relaxed);
                if (out_of_time(shared)) break;
            }
        }
        order.resize(children.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return children[a].value < children[b].value; });
        beam.clear();
        // A few states per place of the hero, so that the beam does not fill
        // with one corner of the level seen with the enemies a step apart.
        const int per_place = std::max(MIN_PER_PLACE, setting.width / PLACE_SHARE);
        std::fill(std::begin(at_place), std::end(at_place), 0);
        for (int i : order) {
            if (static_cast<int>(beam.size()) >= setting.width) break;
            Node& kept = children[i];
            int& crowd = at_place[hero_cell(kept.game)];
            if (crowd >= per_place) continue;
            if (!seen.insert(kept.hash)) continue;  // the same state twice in this depth
            ++crowd;
            int pairs = kept.pairs - kept.move.parts;
            kept.last_pair = append_pairs(pool, kept.last_pair, pairs, kept.move);
            kept.pairs = pairs;
            beam.push_back(kept);
        }
    }
    shared.progress->states.fetch_add(explored & 255, std::memory_order_relaxed);
}

void search_thread(Shared& shared) {
    constexpr int count = sizeof SETTINGS / sizeof SETTINGS[0];
    for (int turn = 0; !out_of_time(shared); ++turn) {
        // Once a run is found, every other search looks for one that traps
        // no enemy: the bonus for that outweighs any time a trap saves.
        const bool clean = turn % 2 == 1 && shared.progress->found.load(std::memory_order_relaxed);
        const int n = (clean ? shared.next_clean_setting : shared.next_setting).fetch_add(1);
        beam_search(shared, SETTINGS[n % count], clean);
    }
}

}  // namespace

void solve(const uint8_t (&level_record)[LEVEL_RECORD_BYTES], const SolveOptions& options, SolveProgress& progress,
           Solution& solution) {
    const Clock::time_point start = Clock::now();
    solution = Solution{};
    Shared shared;
    shared.level = level_record;
    shared.options = options;
    shared.progress = &progress;
    shared.deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    shared.best = &solution;
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(options.threads, 1); ++t) threads.emplace_back(search_thread, std::ref(shared));
    search_thread(shared);
    for (std::thread& t : threads) t.join();
    solution.states = progress.states.load();
    solution.seconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace solver
