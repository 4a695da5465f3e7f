#include "qxtool/reaction_play.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/actor.h"
#include "engine/game.h"
#include "engine/game_tick.h"
#include "qxtool/replay.h"
#include "qxtool/run_actions.h"
#include "qxtool/seeded_random.h"

namespace qxtool {

namespace {

constexpr int MS_PER_TICK = 20;
// human_play's eye: a spot counts as reached within this many pixels.
constexpr int SIGHT_PX = 3;
// From the frame the digger reaches the spot to the key let go: the wait for
// the next screenshot, the screenshot taken and read (about 45 ms under
// Xvfb) and the key sent (about 15 ms), less the lead of the digger's picture
// over his feet as he runs. 1 to 4 ticks gives human_play's own results on
// the shipped levels.
constexpr int SIGHT_LAG_TICKS_MIN = 1;
constexpr int SIGHT_LAG_TICKS_MAX = 4;
// Added to each reaction time: human_play's look for a death before it
// presses the next key, and the key sent.
constexpr int KEY_SEND_MS = 25;
// human_play holds a dig key at least this long, so that the game sees it.
constexpr int DIG_TICKS_MIN = 3;
// A move held this much longer than the run held it means the route is lost
// (human_play's 1.5 seconds).
constexpr int LOST_SLACK_TICKS = 75;
// After the last move, how long human_play looks for the pass (8 seconds).
constexpr int LAST_WAIT_TICKS = 400;
constexpr uint64_t SEED = 0x7e5ac710ULL;

// One move of the route: an action held over a stretch of the run, and where
// the digger stood at its start and at its end.
struct Move {
    uint8_t action;
    int length;
    int32_t start_x, start_y;
    int32_t end_x, end_y;
};

struct Player {
    RunActions run;
    HeroTrack track;
    std::vector<Move> moves;
    Replay replay;
    engine::TickReport unseen;
};

bool ended(const engine::Game& g) { return g.level_passed != 0 || g.hero_died != 0; }

void cut_moves(Player& p) {
    const HeroTrack& h = p.track;
    start_run(p.replay, p.run);
    int32_t x = p.replay.game.actors[engine::HERO].x;
    int32_t y = p.replay.game.actors[engine::HERO].y;
    p.moves.clear();
    for (int i = h.started_at; i < h.played;) {
        int end = i;
        while (end < h.played && p.run.actions[end] == p.run.actions[i]) ++end;
        p.moves.push_back(Move{p.run.actions[i], end - i, x, y, h.x[end - 1], h.y[end - 1]});
        x = h.x[end - 1];
        y = h.y[end - 1];
        i = end;
    }
}

// The digger has come as far as the move's end along every way it went.
bool reached(const engine::Actor& hero, const Move& m) {
    const int32_t now[2] = {hero.x, hero.y};
    const int32_t start[2] = {m.start_x, m.start_y};
    const int32_t end[2] = {m.end_x, m.end_y};
    for (int axis = 0; axis < 2; ++axis) {
        if (end[axis] > start[axis] && now[axis] < end[axis] - SIGHT_PX) return false;
        if (end[axis] < start[axis] && now[axis] > end[axis] + SIGHT_PX) return false;
    }
    return true;
}

// Plays `count` frames of one action: false once the level has ended.
bool play_frames(Player& p, int action, int count) {
    for (int k = 0; k < count; ++k) {
        engine::step_game(p.replay.game, action, p.unseen);
        if (ended(p.replay.game)) return false;
    }
    return true;
}

// Holds a move's key until the digger is seen at its end (the last move:
// until the level is passed), then a screenshot's time longer. False when the
// level ended or the route was lost.
bool hold_move(Player& p, const Move& m, bool last, SeededRandom& random) {
    const engine::Actor& hero = p.replay.game.actors[engine::HERO];
    for (int held = 1; held <= m.length + LOST_SLACK_TICKS; ++held) {
        if (!play_frames(p, m.action, 1)) return false;
        if (!last && reached(hero, m)) return play_frames(p, m.action, random.in(SIGHT_LAG_TICKS_MIN, SIGHT_LAG_TICKS_MAX));
    }
    return false;
}

bool attempt(Player& p, int start_moment, ReactionTimes times, SeededRandom& random) {
    p.run.cycle = start_moment;
    start_run(p.replay, p.run);
    const int count = static_cast<int>(p.moves.size());
    for (int i = 0; i < count; ++i) {
        const Move& m = p.moves[i];
        if (i > 0) {
            const int reaction_ms = random.in(times.low_ms, times.high_ms) + KEY_SEND_MS;
            const int reaction_ticks = (reaction_ms + MS_PER_TICK / 2) / MS_PER_TICK;
            if (!play_frames(p, engine::ACTION_NONE, reaction_ticks)) break;
        }
        bool going = true;
        if (m.action == engine::ACTION_NONE) {
            going = play_frames(p, m.action, m.length);
        } else if (m.action == engine::ACTION_DIG_LEFT || m.action == engine::ACTION_DIG_RIGHT) {
            going = play_frames(p, m.action, std::max(m.length, DIG_TICKS_MIN));
        } else {
            going = hold_move(p, m, i + 1 == count, random);
        }
        if (!going) {
            break;
        }
    }
    if (!ended(p.replay.game)) play_frames(p, engine::ACTION_NONE, LAST_WAIT_TICKS);
    return p.replay.game.level_passed != 0 && p.replay.game.hero_died == 0;
}

}  // namespace

bool measure_reaction_play(int level, long attempts, ReactionTimes times, ReactionFigure& figure) {
    const auto player = std::make_unique<Player>();
    Player& p = *player;
    if (!load_run(level, p.run)) return false;
    const RunResult base = track_hero(p.run, p.run.actions, p.run.count, p.track);
    if (!base.passed) return false;
    cut_moves(p);
    figure = ReactionFigure{};
    figure.ticks = base.ticks;
    SeededRandom random{SEED ^ static_cast<uint64_t>(level) * 0x100000001b3ULL};
    int passes_in_series = 0;
    for (long t = 0; t < attempts; ++t) {
        const int moment = static_cast<int>(t % START_MOMENTS);
        const bool passed = attempt(p, moment, times, random);
        ++figure.attempts;
        ++figure.start_attempts[moment];
        if (passed) {
            ++figure.passes;
            ++figure.start_passes[moment];
            ++passes_in_series;
        }
        if ((t + 1) % SERIES_ATTEMPTS == 0) {
            ++figure.series;
            if (passes_in_series > 0) ++figure.series_passed;
            passes_in_series = 0;
        }
    }
    return true;
}

}  // namespace qxtool
