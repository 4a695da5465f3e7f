#include "archive/run_proof.h"

#include <memory>

#include "engine/game.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/tick_report.h"

namespace archive {

namespace {

// Beyond any movie: a full record's pairs of the longest count. A movie's
// pairs run out long before; the limit only bounds the loop.
constexpr long TICK_LIMIT = long{engine::MOVIE_BUFFER_BYTES / 2} * engine::MOVIE_MAX_COUNT + 1;

// A game and its movie are kilobytes: kept out of the caller's stack.
struct Replay {
    engine::Game game;
    engine::Movie movie;
    engine::TickReport report;
};

}  // namespace

RunProof prove_run(const uint8_t level[engine::LEVEL_RECORD_BYTES], const uint8_t* record, int length) {
    RunProof proof{false, 0, 0, 0};
    if (length <= engine::MOVIE_FIRST_PAIR || length > engine::MOVIE_BUFFER_BYTES) return proof;
    const std::unique_ptr<Replay> replay = std::make_unique<Replay>();
    engine::Game& game = replay->game;
    engine::Movie& movie = replay->movie;
    if (!engine::unpack_level_record(game, level, engine::LEVEL_RECORD_BYTES)) return proof;
    engine::load_movie(movie, record, length);
    engine::prepare_level(game, movie, false, 0);
    proof.claimed = game.best_score;
    while (proof.ticks < TICK_LIMIT && !engine::movie_exhausted(game, movie)) {
        if (!engine::step_game(game, engine::next_movie_action(game, movie), replay->report)) continue;
        ++proof.ticks;
        if (game.level_passed != 0 || game.hero_died != 0) break;
    }
    proof.passed = game.level_passed != 0 && game.hero_died == 0;
    proof.final_score = proof.passed ? engine::final_score(game) : game.score;
    return proof;
}

bool run_proven(const RunProof& proof) { return proof.passed && proof.final_score == proof.claimed; }

}  // namespace archive
