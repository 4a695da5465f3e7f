#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/game.h"
#include "engine/level.h"
#include "solver/beam_search.h"
#include "solver/race_seeds.h"
#include "solver/run_cut.h"

namespace solver {

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// One search's settings; the threads take turns through this list, from
// narrow, quick searches to wide, thorough ones. Some go for the flashing
// object first and for a sleeping enemy's bonus: on a level without them
// those guides are the plain one.
struct Setting {
    int width;  // states kept at each round
    int cycle;  // tick_cycle the run starts with
    GuideSettings guide;
};
constexpr Setting SETTINGS[] = {
    {64, 0, {0, false, false}},     {64, 5, {40, true, true}},      {256, 0, {40, false, false}},
    {256, 11, {0, true, true}},     {256, 17, {40, true, false}},   {1024, 0, {40, false, false}},
    {1024, 7, {0, true, true}},     {1024, 13, {40, true, true}},   {1024, 19, {0, false, false}},
    {2048, 5, {40, true, true}},    {2048, 1, {0, false, false}},   {2048, 9, {40, true, true}},
    {2048, 15, {0, false, true}},   {4096, 11, {40, true, true}},   {4096, 3, {0, false, false}},
    {4096, 21, {40, true, true}},   {8192, 1, {40, true, true}},    {8192, 7, {0, false, false}},
    {16384, 13, {40, true, true}},  {16384, 19, {0, false, false}},
};
constexpr int SETTING_COUNT = sizeof SETTINGS / sizeof SETTINGS[0];

// The searches that trap no enemy, once a run is found. On a level with a
// flashing object most of them take it first: without trapping and with it
// first the score is the highest a level offers, and such a way is narrow, so
// the list reaches wide searches soon. The start cycle decides which object
// flashes and how the enemies move, so the cycles differ throughout.
constexpr Setting CLEAN_SETTINGS[] = {
    {1024, 4, {0, true, false}},   {8192, 4, {0, true, false}},   {4096, 1, {0, true, true}},
    {16384, 4, {0, true, false}},  {8192, 10, {0, true, false}},  {16384, 7, {0, false, false}},
    {8192, 16, {0, true, true}},   {16384, 1, {0, true, false}},  {16384, 13, {0, false, false}},
    {16384, 22, {0, true, false}},
};
constexpr int CLEAN_SETTING_COUNT = sizeof CLEAN_SETTINGS / sizeof CLEAN_SETTINGS[0];

// The searches that better a found run from a moment of it: narrower than
// the searches from the start, since they have less of the level before
// them, and quicker to give up.
struct Refinement {
    int width;
    GuideSettings guide;
    bool clean_try;  // after a run that traps, look for a way on that does not
};
constexpr Refinement REFINEMENTS[] = {
    {512, {0, true, true}, true},      {2048, {40, true, false}, false}, {1024, {0, false, false}, true},
    {4096, {0, true, true}, false},    {512, {40, false, false}, true},  {2048, {0, true, true}, true},
    {8192, {40, true, true}, false},   {1024, {0, true, false}, true},
};
constexpr int REFINEMENT_COUNT = sizeof REFINEMENTS / sizeof REFINEMENTS[0];
constexpr int REFINE_STALL_ROUNDS = 80;
constexpr double REFINE_STEP = 0.6180339887498949;  // the golden ratio's fraction

// The staged searches (see search_staged): the race's width and that of the
// searches for the rest from its seeds. The start cycle decides which object
// flashes and how the enemies move; each staging goes round every cycle, in
// steps prime to their number so that each flashing object comes soon.
struct Staging {
    int race_width;
    int rest_width;
};
constexpr Staging STAGINGS[] = {{1024, 4096}, {4096, 8192}, {16384, 16384}};
constexpr int STAGING_COUNT = sizeof STAGINGS / sizeof STAGINGS[0];
constexpr int TICK_CYCLES = 24;  // tick_cycle runs 0..23
constexpr int CYCLE_STRIDE = 7;
constexpr GuideSettings RACE_GUIDE = {0, true, false, true, BrickBeside::EXACT};
constexpr GuideSettings REST_GUIDE = {0, false, true, false, BrickBeside::EXACT};
constexpr int SEED_COUNT = 4;
constexpr int RACE_SLACK_TICKS = 120;  // how much slower than the quickest a seed may be
// A race that has not reached the flashing object by then is no quicker than
// the plain searches.
constexpr int RACE_TICK_LIMIT = 3000;

constexpr long SLICE = 4096;  // states between looks at the clock
// A search that has taken no object for this many rounds has lost its way;
// the time is better spent on the next setting.
constexpr int STALL_ROUNDS = 160;
// Each setting is searched twice: once taking states of equal value in the
// order they were made in, once in an order of their own; some levels are
// passed one way, some the other.
constexpr int TIE_JITTER = 3;
constexpr int MIN_WIDTH = 64;
// The table of seen states holds this many rounds of a full beam, within
// bounds.
constexpr int SEEN_BITS_PER_WIDTH = 11;
constexpr int MIN_SEEN_BITS = 18;
constexpr int MAX_SEEN_BITS = 23;

int seen_bits_for(int width) {
    int bits = SEEN_BITS_PER_WIDTH;
    while ((1 << (bits - SEEN_BITS_PER_WIDTH)) < width) ++bits;
    return std::clamp(bits, MIN_SEEN_BITS, MAX_SEEN_BITS);
}

// The widest search whose tables fit in `bytes`.
int widest_within(size_t bytes) {
    int width = SETTINGS[SETTING_COUNT - 1].width;
    while (width > MIN_WIDTH && BeamSearch::bytes_for(width, seen_bits_for(width)) > bytes) width /= 2;
    return width;
}

struct Shared {
    const uint8_t* level;
    SolveOptions options;
    SolveProgress* progress;
    Clock::time_point deadline;
    int widest;
    std::atomic<int> next_setting{0};
    std::atomic<int> next_clean_setting{0};  // for the searches that trap no enemy
    std::atomic<int> next_refinement{0};
    std::atomic<int> next_staging{0};
    bool flashing = false;  // the level has a flashing object: staged searches take turns
    std::mutex best_lock;
    Solution* best;
};

bool out_of_time(const Shared& shared) {
    if (shared.options.first && shared.progress->found.load(std::memory_order_relaxed)) return true;
    if (shared.options.enough > 0 && shared.progress->best_score.load(std::memory_order_relaxed) >= shared.options.enough) {
        return true;
    }
    return shared.progress->cancel.load(std::memory_order_relaxed) || Clock::now() >= shared.deadline;
}

// Offers the search's best pass, after the run `prefix` (header and pairs,
// `prefix_length` bytes) that led to the search's root.
void offer_solution(Shared& shared, const BeamSearch& search, const uint8_t* prefix, int prefix_length) {
    const Pass& pass = search.best_pass();
    uint8_t record[MOVIE_BUFFER_BYTES] = {};
    std::memcpy(record, prefix, static_cast<size_t>(prefix_length));
    const int pairs = search.write_best_pairs(record + prefix_length, MOVIE_BUFFER_BYTES - prefix_length);
    if (pairs < 0) return;
    MovieHeader header = read_movie_header(prefix, prefix_length);
    header.score = pass.final_score;
    std::memset(header.holder, 0, sizeof header.holder);
    std::snprintf(header.holder, sizeof header.holder, "%s", SOLVER_HOLDER);
    write_movie_header(record, header);

    std::lock_guard<std::mutex> hold(shared.best_lock);
    Solution& best = *shared.best;
    const bool better = !best.found || pass.final_score > best.final_score ||
                        (pass.final_score == best.final_score && pass.ticks < best.ticks);
    if (!better) return;
    std::memcpy(best.record, record, sizeof record);
    best.found = true;
    best.final_score = pass.final_score;
    best.ticks = pass.ticks;
    best.record_length = prefix_length + pairs;
    shared.progress->found = true;
    shared.progress->best_score = pass.final_score;
}

void note_most_objects(SolveProgress& progress, int taken) {
    int most = progress.most_objects.load(std::memory_order_relaxed);
    while (taken > most && !progress.most_objects.compare_exchange_weak(most, taken)) {
    }
}

// Runs one search until it ends or time is up, offering every better pass.
void run_search(Shared& shared, BeamSearch& search, const uint8_t* prefix, int prefix_length) {
    long counted = 0;
    for (;;) {
        const BeamStatus status = search.advance(SLICE);
        shared.progress->states.fetch_add(search.explored() - counted, std::memory_order_relaxed);
        counted = search.explored();
        note_most_objects(*shared.progress, search.most_objects_taken());
        if (status == BeamStatus::PASSED) offer_solution(shared, search, prefix, prefix_length);
        if ((status != BeamStatus::RUNNING && status != BeamStatus::PASSED) || out_of_time(shared)) return;
    }
}

// The level at its start, with the run's header, for a run that starts with
// the tick cycle `cycle`.
bool start_game(const Shared& shared, int cycle, Game& root, uint8_t (&header)[MOVIE_FIRST_PAIR]) {
    root = Game{};
    if (!unpack_level_record(root, shared.level, LEVEL_RECORD_BYTES)) return false;
    write_movie_header(header, MovieHeader{0, "", static_cast<uint8_t>(cycle)});
    Movie movie{};
    load_movie(movie, header, sizeof header);
    prepare_level(root, movie, false, 0);
    return true;
}

// One beam search with one setting, from the level's start. A clean search
// drops every state in which an enemy has been trapped.
void search_level(Shared& shared, const Setting& setting, bool clean, int turn) {
    Game root{};
    uint8_t bytes[MOVIE_FIRST_PAIR];
    if (!start_game(shared, setting.cycle, root, bytes)) return;
    const int width = std::min(setting.width, shared.widest);
    const int jitter = turn % 2 == 1 ? TIE_JITTER : 0;
    BeamSearch search(root, 0, 0, BeamSetting{width, setting.guide, clean, jitter, STALL_ROUNDS}, RUN_TICK_LIMIT, RUN_PAIR_LIMIT,
                      seen_bits_for(width));
    run_search(shared, search, bytes, sizeof bytes);
}

// A search from a moment of the best run so far, for a better way on from
// there. The moments are spread over the run by the golden ratio, so each
// turn cuts it somewhere new. A run that trapped no enemy is bettered only by
// one that traps none either; one that did is also searched for a way on
// that traps none.
void refine_best(Shared& shared, int turn) {
    uint8_t run[MOVIE_BUFFER_BYTES];
    int length = 0;
    int frames = 0;
    {
        std::lock_guard<std::mutex> hold(shared.best_lock);
        const Solution& best = *shared.best;
        std::memcpy(run, best.record, sizeof run);
        length = best.record_length;
        frames = static_cast<int>(std::fmod(REFINE_STEP * (turn + 1), 1.0) * best.ticks);
    }
    const auto cut = std::make_unique<RunCut>();
    if (!cut_run(shared.level, run, length, frames, *cut)) return;
    const Refinement& r = REFINEMENTS[turn % REFINEMENT_COUNT];
    const bool trapped_before = cut->game.penalty_flags & TRAPPED_ENEMY;
    const bool clean = !trapped_before && (!(cut->end_penalties & TRAPPED_ENEMY) || r.clean_try);
    const int width = std::min(r.width, shared.widest);
    BeamSearch search(cut->game, cut->frames, cut->pairs, BeamSetting{width, r.guide, clean, 0, REFINE_STALL_ROUNDS},
                      RUN_TICK_LIMIT, RUN_PAIR_LIMIT, seen_bits_for(width));
    run_search(shared, search, cut->record, cut->length);
}

// A staged search: first a race to the flashing object, taken before any
// other and trapping no enemy, with the enemies kept off; then, from each of
// the quickest few states it is taken in, a search for the rest that traps
// no enemy either and goes for the bonus. The plain searches weigh the
// extras against everything else at once and reach the flashing object late,
// so the time bonus they keep is small.
void search_staged(Shared& shared, int turn) {
    const Staging& staging = STAGINGS[(turn / TICK_CYCLES) % STAGING_COUNT];
    Game root{};
    uint8_t header[MOVIE_FIRST_PAIR];
    if (!start_game(shared, turn * CYCLE_STRIDE % TICK_CYCLES, root, header) || root.flash_cell == NO_CELL) return;

    RaceSeeds seeds(SEED_COUNT);
    {
        const int width = std::min(staging.race_width, shared.widest);
        // A race's values only grow, so it has no stall: its tick limit ends it.
        BeamSearch race(root, 0, 0, BeamSetting{width, RACE_GUIDE, true, 0, RACE_TICK_LIMIT, Goal::FLASH},
                        RACE_TICK_LIMIT, RUN_PAIR_LIMIT, seen_bits_for(width));
        long counted = 0;
        for (;;) {
            const BeamStatus status = race.advance(SLICE);
            shared.progress->states.fetch_add(race.explored() - counted, std::memory_order_relaxed);
            counted = race.explored();
            if (out_of_time(shared)) return;
            if (status == BeamStatus::REACHED) {
                if (seeds.seeds().empty()) race.limit_ticks(race.reached().ticks + RACE_SLACK_TICKS);
                seeds.offer(race, header);
            } else if (status != BeamStatus::RUNNING) {
                break;
            }
        }
    }
    for (const Seed& seed : seeds.seeds()) {
        const int width = std::min(staging.rest_width, shared.widest);
        BeamSearch rest(seed.game, seed.ticks, seed.pairs, BeamSetting{width, REST_GUIDE, true, 0, STALL_ROUNDS},
                        RUN_TICK_LIMIT, RUN_PAIR_LIMIT, seen_bits_for(width));
        run_search(shared, rest, seed.record, seed.length);
        if (out_of_time(shared)) return;
    }
}

void search_thread(Shared& shared) {
    for (int turn = 0; !out_of_time(shared); ++turn) {
        // Once a run is found, the turns share out between bettering it from
        // a moment of it, new searches, and new searches that trap no enemy:
        // the bonus for that outweighs any time a trap saves. On a level with
        // a flashing object, half of the last are staged searches.
        const bool found = shared.progress->found.load(std::memory_order_relaxed);
        if (found && turn % 3 == 2) {
            refine_best(shared, shared.next_refinement.fetch_add(1));
            continue;
        }
        if (found && turn % 3 == 1 && shared.flashing && turn % 2 == 1) {
            search_staged(shared, shared.next_staging.fetch_add(1));
            continue;
        }
        if (found && turn % 3 == 1) {
            const int n = shared.next_clean_setting.fetch_add(1);
            search_level(shared, CLEAN_SETTINGS[n % CLEAN_SETTING_COUNT], true, n / CLEAN_SETTING_COUNT);
            continue;
        }
        const int n = shared.next_setting.fetch_add(1);
        search_level(shared, SETTINGS[(n / 2) % SETTING_COUNT], false, n);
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
    const int threads = std::max(options.threads, 1);
    shared.widest = options.memory > 0 ? widest_within(options.memory / static_cast<size_t>(threads))
                                       : SETTINGS[SETTING_COUNT - 1].width;
    shared.best = &solution;
    {
        Game start{};
        uint8_t header[MOVIE_FIRST_PAIR];
        shared.flashing = start_game(shared, 0, start, header) && start.flash_cell != NO_CELL;
    }
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(search_thread, std::ref(shared));
    search_thread(shared);
    for (std::thread& t : helpers) t.join();
    solution.states = progress.states.load();
    solution.seconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace solver
