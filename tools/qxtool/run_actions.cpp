/*
 * Unpacks a level's movie into one action per frame, plays such lists on a freshly started level,
 * and packs them back into pairs of count and action. load_run fills the RunActions that the other
 * functions start from, and track_hero is play_actions with an observer that notes positions.
 * Loading, playing and packing share one static Replay, so each overwrites part of what the last
 * one left there, and an observer must not start another play.
 */
#include "qxtool/run_actions.h"

#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "engine/game.h"
#include "solver/solver.h"

namespace qxtool {

namespace {

Replay replay;  // a few kilobytes: kept off the stack

}  // namespace

bool load_run(int level, RunActions& run) {
    const int got = archive::read_level_record(level, run.level, sizeof run.level);
    if (got != engine::LEVEL_RECORD_BYTES) return false;
    engine::Movie& movie = replay.movie;
    movie.length = archive::read_level_movie(level, movie.bytes, sizeof movie.bytes);
    // A record no longer than its header holds no pair; this also catches a zero or negative
    // length from the read.
    if (movie.length <= engine::MOVIE_FIRST_PAIR) return false;
    const engine::MovieHeader header = engine::read_movie_header(movie.bytes, movie.length);
    run.cycle = header.cycle;
    run.stored_score = header.score;
    run.count = 0;
    // The pairs as the replay reads them: a count of 0 plays its action 256 times.
    for (int at = engine::MOVIE_FIRST_PAIR; at + 1 < movie.length; at += 2) {
        const int repeat = movie.bytes[at] == 0 ? 256 : movie.bytes[at];
        // The pairs (3, 5) and (0, 2) unpack to three 5s and then 256 2s. The capacity test keeps
        // the writes inside run.actions.
        for (int i = 0; i < repeat && run.count < RUN_ACTIONS_CAPACITY; ++i) run.actions[run.count++] = movie.bytes[at + 1];
    }
    return true;
}

void start_run(Replay& r, const RunActions& run) {
    // A header-only record gives the replay its start cycle.
    uint8_t header[engine::MOVIE_FIRST_PAIR] = {};
    engine::MovieHeader fields{};
    fields.cycle = static_cast<uint8_t>(run.cycle);
    engine::write_movie_header(header, fields);
    // Both records are given, so start_replay reads nothing from the archive and the level number
    // 1 selects nothing.
    start_replay(r, 1, run.level, header, sizeof header);
}

RunResult play_actions(const RunActions& run, const uint8_t* actions, int count, RunObserver observer,
                       void* context) {
    start_run(replay, run);
    // This has to follow start_run, which clears the action list and would leave the replay on its
    // header-only movie.
    use_action_list(replay, actions, count);
    const engine::Game& g = replay.game;
    RunResult result{false, 0, 0};
    while (!replay_exhausted(replay)) {
        // Taken before replay_frame moves action_next on; read afterwards it would be one too high
        // for the observer.
        const int index = replay.action_next;
        if (replay_frame(replay)) ++result.ticks;
        if (observer != nullptr) observer(RunFrame{index, result.ticks, actions[index], &g}, context);
        if (g.level_passed != 0 || g.hero_died != 0) break;
    }
    // A run that ends with both flags set counts as not passed and reports the plain score.
    result.passed = g.level_passed != 0 && g.hero_died == 0;
    result.final_score = result.passed ? engine::final_score(g) : g.score;
    return result;
}

namespace {

void note_hero(const RunFrame& frame, void* context) {
    HeroTrack& t = *static_cast<HeroTrack*>(context);
    t.x[frame.index] = frame.game->actors[engine::HERO].x;
    t.y[frame.index] = frame.game->actors[engine::HERO].y;
    if (frame.tick == 1) t.started_at = frame.index;
    t.played = frame.index + 1;
}

}  // namespace

// Only the first track.played entries of x and y are written; later ones keep their old contents.
// With a count of 0 both counters stay 0.
RunResult track_hero(const RunActions& run, const uint8_t* actions, int count, HeroTrack& track) {
    track.started_at = 0;
    track.played = 0;
    return play_actions(run, actions, count, note_hero, &track);
}

int pack_run(const RunActions& run, const uint8_t* actions, int count, int32_t score,
             uint8_t (&record)[engine::MOVIE_BUFFER_BYTES]) {
    engine::Movie& movie = replay.movie;
    // The whole buffer is copied out at the end, so clearing it first leaves zeros after the last
    // pair.
    std::memset(movie.bytes, 0, sizeof movie.bytes);
    engine::MovieHeader header{};
    header.score = score;
    std::strncpy(header.holder, solver::SOLVER_HOLDER, sizeof header.holder);
    header.cycle = static_cast<uint8_t>(run.cycle);
    engine::write_movie_header(movie.bytes, header);
    int at = engine::MOVIE_FIRST_PAIR;
    // Actions 5 5 5 2 become the pairs (3, 5) and (1, 2). A stretch longer than MOVIE_MAX_COUNT is
    // split over several pairs with the same action.
    for (int i = 0; i < count;) {
        int repeat = 1;
        while (i + repeat < count && actions[i + repeat] == actions[i] && repeat < engine::MOVIE_MAX_COUNT) ++repeat;
        // Tested before the pair is written; on -1 the caller's record is untouched, since it is
        // filled only after the loop.
        if (at + 2 > engine::MOVIE_BUFFER_BYTES) return -1;
        movie.bytes[at] = static_cast<uint8_t>(repeat);
        movie.bytes[at + 1] = actions[i];
        at += 2;
        i += repeat;
    }
    std::memcpy(record, movie.bytes, sizeof record);
    return at;
}

}  // namespace qxtool
