// The hint and the rewind through the frame loop, as a person uses them: H
// holds play while a way on is searched for and drawn, a move key plays on;
// Backspace steps the attempt back two seconds at a time; a helped pass is
// practice and stores no best.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "archive/level_packs.h"
#include "engine/game.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "flow/bottom_line.h"
#include "flow/death_show.h"
#include "flow/hint.h"
#include "flow/hint_way.h"
#include "flow/level_select.h"
#include "frame/play_field.h"
#include "frame/rewind_ring.h"
#include "platform/sound.h"
#include "support/allocation_count.h"
#include "support/engine_fixture.h"
#include "support/game_session.h"
#include "support/queued_events.h"
#include "support/screen_text.h"
#include "support/solver_levels.h"

using namespace test_support;

namespace {

constexpr int EXIT_LADDER_X = 152;  // WALK_LEVEL's escape ladder, column 5
constexpr int TOP_ROW_Y = 60;
constexpr int WAIT_LIMIT = 200000;  // frames a search may take before a test gives up
constexpr int SUMMARY_NOTE_Y = 262;  // the summary's row for the high score or the practice line
constexpr int SCREEN_COLUMNS = 80;

LevelRows rows_of(const char* const rows[15]) { return LevelRows(rows, rows + 15); }

// What the state and run were at a recorded tick.
struct Moment {
    uint64_t hash;
    std::string run;  // the recording's bytes, the current pair included
};

class HintPlayTest : public GameSession {
protected:
    void TearDown() override {
        shown().hint.state_budget = solver::HINT_STATES;
        GameSession::TearDown();
    }

    static const engine::Actor& hero() { return shown().game.actors[engine::HERO]; }
    static int ticks() { return shown().rewind.ticks; }

    static std::string bottom_row() { return screen_text(frame::FIELD_LEFT, frame::PLAYER_LINE_Y, 72); }
    static bool bottom_row_says(const std::string& text) { return bottom_row().find(text) != std::string::npos; }

    static Moment moment() {
        const int length = engine::movie_record_length(shown().game);
        return Moment{engine::game_hash(shown().game),
                      std::string(reinterpret_cast<const char*>(shown().movie.bytes), length)};
    }

    // Frames with `symbol` held until `until` holds (at most `limit`),
    // keeping the moment of every tenth recorded tick.
    template <typename Until>
    void hold(int symbol, Until until, int limit = 5000) {
        push_key_down(symbol);
        for (int i = 0; i < limit && !until(); ++i) {
            frame();
            if (ticks() % frame::REWIND_SNAPSHOT_TICKS == 0) moments[ticks()] = moment();
        }
        push_key_up(symbol);
        EXPECT_TRUE(until());
    }

    void hold_ticks(int symbol, int count) {
        const int end = ticks() + count;
        hold(symbol, [end] { return ticks() >= end; });
    }

    // Frames until the hint has its answer on the screen.
    void wait_for_hint() {
        for (int i = 0; i < WAIT_LIMIT && shown().hint.search; ++i) frame();
        ASSERT_FALSE(shown().hint.search);
    }

    // WALK_LEVEL from the hero's place: along the floor to the ladder, up and
    // out; the summary's practice or high-score row.
    std::string walk_out() {
        if (hero().x > EXIT_LADDER_X) hold(SDLK_LEFT, [] { return hero().x <= EXIT_LADDER_X; });
        if (hero().x < EXIT_LADDER_X) hold(SDLK_RIGHT, [] { return hero().x >= EXIT_LADDER_X; });
        hold(SDLK_UP, [] { return in_mode(frame::MODE_SUMMARY); });
        return screen_text(0, SUMMARY_NOTE_Y, SCREEN_COLUMNS);
    }

    // The play field's pixels, those under the hero's sprite left out.
    static std::vector<int> field_pixels() {
        std::vector<int> pixels;
        for (int y = frame::FIELD_TOP; y < frame::FIELD_BOTTOM; ++y) {
            for (int x = frame::FIELD_LEFT; x < frame::FIELD_RIGHT; ++x) {
                const bool under_hero = x >= hero().x && x < hero().x + engine::CELL_SIZE && y >= hero().y &&
                                        y < hero().y + engine::CELL_SIZE;
                pixels.push_back(under_hero ? -1 : pixel(x, y));
            }
        }
        return pixels;
    }

    std::map<int, Moment> moments;
};

constexpr const char* PRACTICE_LINE = "PRACTICE: HINTS OR REWINDS USED, RUN NOT RECORDED";

// A line the summary draws centred, as its row reads back.
std::string centred(const char* text) {
    std::string cells(SCREEN_COLUMNS, '_');
    const size_t length = std::strlen(text);
    const size_t left = SCREEN_COLUMNS / 2 - length / 2;
    for (size_t i = 0; i < length; ++i) cells[left + i] = text[i];
    return cells;
}

// The hero stands at the left end of a floor, an enemy at the far end.
const LevelRows FAR_ENEMY = {
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "970000000000000000000008", "222222222222222222222222",
};

TEST_F(HintPlayTest, HShowsTheWayOverTheHeldFieldAndAMoveKeyPlaysOn) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F1);
    hold_ticks(SDLK_RIGHT, 10);
    frame();

    // Escape while it searches goes back to play, paused.
    press(SDLK_h);
    ASSERT_TRUE(in_mode(frame::MODE_HINT));
    EXPECT_TRUE(bottom_row_says(flow::HINT_SEARCHING_TEXT)) << bottom_row();
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_TRUE(shown().paused);
    EXPECT_FALSE(shown().hint.search);
    EXPECT_FALSE(shown().practice);

    // The controller's hint button asks too.
    const std::vector<int> field = field_pixels();
    const uint64_t held = engine::game_hash(shown().game);
    ASSERT_TRUE(queue_joystick_button(true, 3));
    frame();
    ASSERT_TRUE(queue_joystick_button(false, 3));
    ASSERT_TRUE(in_mode(frame::MODE_HINT));
    wait_for_hint();
    frames(5);
    EXPECT_TRUE(in_mode(frame::MODE_HINT));
    EXPECT_EQ(held, engine::game_hash(shown().game)) << "the game stands still under the hint";
    EXPECT_TRUE(shown().practice);
    const std::string line = bottom_row();
    EXPECT_TRUE(bottom_row_says("THE WAY ON TAKES ")) << line;
    EXPECT_TRUE(bottom_row_says(" SECONDS - A MOVE KEY PLAYS ON")) << line;
    EXPECT_EQ(std::string::npos, line.find("THE WAY ON TAKES 0.0")) << line;
    // A volume note stands over the line for a while, then the line is back.
    press(SDLK_MINUS);
    EXPECT_FALSE(bottom_row_says("THE WAY ON TAKES ")) << bottom_row();
    frames(flow::BOTTOM_NOTE_FRAMES + 1);
    EXPECT_EQ(line, bottom_row());

    // The trail runs along the floor to the ladder and up it.
    const std::vector<int> drawn = field_pixels();
    int along = 0, up_the_ladder = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] == field[i]) continue;
        const int x = frame::FIELD_LEFT + int(i) % (frame::FIELD_RIGHT - frame::FIELD_LEFT);
        const int y = frame::FIELD_TOP + int(i) / (frame::FIELD_RIGHT - frame::FIELD_LEFT);
        EXPECT_GE(x, hero().x) << "the way goes right: " << x << "," << y;
        if (y >= hero().y && y < hero().y + engine::CELL_SIZE) along += 1;
        if (x >= EXIT_LADDER_X && x < EXIT_LADDER_X + engine::CELL_SIZE && y < hero().y) up_the_ladder += 1;
    }
    EXPECT_GT(along, 0);
    EXPECT_GT(up_the_ladder, 0);

    // A move key plays on, and the drawing is gone.
    push_key_down(SDLK_RIGHT);
    frame();
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_FALSE(shown().paused);
    EXPECT_EQ(field, field_pixels());
    const int x = hero().x;
    frames(3);
    push_key_up(SDLK_RIGHT);
    EXPECT_GT(hero().x, x);

    EXPECT_EQ(centred(PRACTICE_LINE), walk_out());
    EXPECT_EQ("", read_record(1)) << "no best is stored";
    // The level counts as passed all the same: F1 and the level select go on from level 2.
    EXPECT_EQ(2, archive::first_unsolved_pack_level(shown().pack));
    EXPECT_EQ(1, flow::level_progress(shown().pack).passed);
}

TEST_F(HintPlayTest, AHintSaysWhenItFindsNoWayAndKRestarts) {
    const struct {
        const char* what;
        int level;
        bool dig_and_walk_in;  // else walk right for a second
        long budget;
        const char* line;
    } cases[] = {
        {"in a hole that closes", 1, true, solver::HINT_STATES, flow::HINT_NO_WAY_TEXT},
        {"the crystal sealed away, a small budget", 2, false, 20000, flow::HINT_NOT_FOUND_TEXT},
    };
    add_level(1, rows_of(PIT_FLOOR));
    add_level(2, rows_of(SEALED));
    start();
    press(SDLK_F1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (shown().level != c.level) press(SDLK_F8);
        ASSERT_EQ(c.level, shown().level);
        if (c.dig_and_walk_in) {
            hold_ticks(SDLK_DELETE, 1);
            frames(30);
            hold_ticks(SDLK_RIGHT, 30);
        } else {
            hold_ticks(SDLK_RIGHT, 50);
        }
        frame();
        ASSERT_EQ(0, shown().game.hero_died);
        shown().hint.state_budget = c.budget;
        press(SDLK_h);
        wait_for_hint();
        EXPECT_TRUE(bottom_row_says(c.line)) << bottom_row();
        EXPECT_FALSE(shown().practice) << "no way was shown";

        press(SDLK_k);
        EXPECT_TRUE(in_mode(frame::MODE_PLAY));
        EXPECT_TRUE(shown().game.bonus_frozen) << "a new attempt";
        EXPECT_EQ(0, ticks());
    }
}

TEST_F(HintPlayTest, BackspaceGoesBackTwoSecondsAtATimeForThirtySeconds) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F1);
    press(SDLK_BACKSPACE);
    EXPECT_TRUE(bottom_row_says("NOTHING EARLIER TO GO BACK TO")) << bottom_row();
    EXPECT_FALSE(shown().practice);

    moments[0] = moment();
    hold_ticks(SDLK_RIGHT, 40 * frame::TICKS_PER_SECOND);
    // Each press comes with the frame's tick, then goes back two seconds from there.
    const int pressed_at = ticks() + 1;
    press(SDLK_BACKSPACE);
    const int expected = (pressed_at - 2 * frame::TICKS_PER_SECOND) / 10 * 10;
    EXPECT_EQ(expected, ticks());
    EXPECT_EQ(moments[expected].hash, engine::game_hash(shown().game));
    EXPECT_EQ(moments[expected].run, moment().run) << "the run is cut back to the same tick";
    EXPECT_TRUE(shown().practice);

    // As far back as 30 seconds, and no further; the controller's rewind
    // button goes back too.
    for (int i = 0; i < 10; ++i) press(SDLK_BACKSPACE);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(queue_joystick_button(true, 4));
        frame();
        ASSERT_TRUE(queue_joystick_button(false, 4));
    }
    const int oldest = 40 * frame::TICKS_PER_SECOND - frame::REWIND_REACH_TICKS;
    EXPECT_EQ(oldest, ticks());
    EXPECT_EQ(moments[oldest].hash, engine::game_hash(shown().game));
    EXPECT_EQ(moments[oldest].run, moment().run);

    // The pass from there is practice: nothing stored, and the run the game
    // recorded replays to the same pass.
    EXPECT_EQ(centred(PRACTICE_LINE), walk_out());
    EXPECT_EQ("", read_record(1));
    const int32_t final_score = shown().game.score;  // the summary's
    engine::Game replay{};
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    pack_rows(WALK_LEVEL.data(), level);
    ASSERT_TRUE(engine::unpack_level_record(replay, level, sizeof level));
    static engine::Movie run;
    engine::load_movie(run, shown().movie.bytes, engine::movie_record_length(shown().game));
    engine::prepare_level(replay, run, false, 0);
    engine::TickReport report;
    while (!engine::movie_exhausted(replay, run) && replay.level_passed == 0) {
        engine::step_game(replay, engine::next_movie_action(replay, run), report);
    }
    EXPECT_NE(0, replay.level_passed);
    EXPECT_EQ(final_score, engine::final_score(replay));
}

TEST_F(HintPlayTest, BackspaceAfterADeathBoundMoveSavesTheAttempt) {
    add_level(1, FAR_ENEMY);
    start();
    open_audio(11025);  // the death's tune plays for a second
    press(SDLK_F1);
    // Against the wall he stands, and the enemy comes for him.
    hold(SDLK_LEFT, [] { return shown().game.hero_died != 0; });
    ASSERT_TRUE(in_mode(frame::MODE_PLAY));
    const int died_at = ticks();
    ASSERT_GT(died_at, 2 * 2 * frame::TICKS_PER_SECOND);

    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    EXPECT_EQ(0, shown().game.hero_died);
    const int back_to = ticks();
    EXPECT_LE(back_to, died_at - 2 * 2 * frame::TICKS_PER_SECOND);
    EXPECT_EQ(moments[back_to].hash, engine::game_hash(shown().game));
    // The tune's end restarts nothing: the attempt goes on.
    platform::wait_sound();
    frames(2);
    EXPECT_EQ(back_to + 2, ticks());
    EXPECT_FALSE(shown().game.bonus_frozen);

    // A death that is let be ends the attempt; the next one has nothing
    // earlier to go back to.
    hold(SDLK_RIGHT, [] { return shown().game.hero_died != 0; });
    platform::wait_sound();
    frames(flow::DEATH_SHOW_FRAMES);
    ASSERT_TRUE(shown().game.bonus_frozen);
    const uint64_t fresh = engine::game_hash(shown().game);
    press(SDLK_BACKSPACE);
    EXPECT_TRUE(bottom_row_says("NOTHING EARLIER TO GO BACK TO")) << bottom_row();
    EXPECT_EQ(fresh, engine::game_hash(shown().game));
}

TEST_F(HintPlayTest, TheRewindRingAllocatesNothingPerFrame) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F1);
    hold_ticks(SDLK_RIGHT, 10);
    const long before = allocations_made();
    // Past the ring's length, so that it wraps, and back.
    push_key_down(SDLK_RIGHT);
    frames(frame::REWIND_REACH_TICKS + 100);
    push_key_up(SDLK_RIGHT);
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    const long made = allocations_made() - before;
    EXPECT_GT(ticks(), 0);
    EXPECT_TRUE(shown().practice);
    EXPECT_EQ(0, made);
}

// The way drawn for a found run: from the moment asked about on, the
// digger's middle every fourth tick and each brick he digs.
TEST(HintWay, FollowsTheRunFromTheMomentAskedAbout) {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    pack_rows(PIT_FLOOR, level);
    static engine::Game game;
    static engine::Movie none;
    ASSERT_TRUE(engine::unpack_level_record(game, level, sizeof level));
    engine::load_movie(none, nullptr, 0);
    engine::prepare_level(game, none, true, 0);
    constexpr int WALKED = 20;
    engine::TickReport report;
    for (int i = 0; i < WALKED; ++i) engine::step_game(game, engine::ACTION_RIGHT, report);

    static solver::HintResult found;
    found = solver::HintResult{};
    found.status = solver::HintStatus::FOUND;
    const uint8_t pairs[] = {WALKED, engine::ACTION_RIGHT, 1, engine::ACTION_DIG_RIGHT, 30, engine::ACTION_NONE};
    std::memcpy(found.record + engine::MOVIE_FIRST_PAIR, pairs, sizeof pairs);
    found.record_length = engine::MOVIE_FIRST_PAIR + int(sizeof pairs);
    found.start_ticks = WALKED;
    found.ticks = WALKED + 31;

    const flow::HintWay way = flow::trace_hint_way(game, found);
    EXPECT_EQ(31, way.ticks_to_pass);
    ASSERT_EQ(1, way.dig_count);
    const engine::Actor& hero = game.actors[engine::HERO];
    const engine::Position dug = engine::cell_position(way.dig_cells[0]);
    EXPECT_EQ(hero.y + engine::CELL_SIZE, dug.y) << "below his feet";
    EXPECT_GT(dug.x, hero.x) << "to his right";
    EXPECT_LE(dug.x, hero.x + 2 * engine::CELL_SIZE) << "the cell beside his";
    ASSERT_EQ(31 / flow::WAY_DOT_TICKS, way.dot_count);
    EXPECT_EQ(hero.y + engine::CELL_SIZE / 2, way.dots[0].y);
    EXPECT_NEAR(hero.x + engine::CELL_SIZE / 2, way.dots[0].x, engine::CELL_SIZE);
}

}  // namespace
