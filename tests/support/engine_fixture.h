// A play field built from hex rows for engine tests, and a way to feed the
// game one action at a time.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/actor.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"
#include "frame/game_changes.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "support/test_game.h"
#include "support/shown.h"

namespace test_support {

constexpr const char* EMPTY_ROW = "000000000000000000000000";

// Fifteen rows of a level; they read as the row array load() takes.
struct FieldRows {
    const char* rows[15];
    operator const char* const*() const { return rows; }
};

// Thirteen empty rows above the level's rows 13 (`actors`) and 14 (`floor`).
constexpr FieldRows floor_field(const char* actors, const char* floor) {
    FieldRows field{};
    for (int r = 0; r < 13; ++r) field.rows[r] = EMPTY_ROW;
    field.rows[13] = actors;
    field.rows[14] = floor;
    return field;
}

// Fifteen rows of 24 hex digits into a level record.
inline void pack_rows(const char* const rows[15], uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (int r = 0; r < 15; ++r) {
        for (int k = 0; k < 12; ++k) {
            record[12 * r + k] = static_cast<uint8_t>(digit(rows[r][2 * k]) * 16 + digit(rows[r][2 * k + 1]));
        }
    }
}

// The rows as the game on screen, started for a person's play (level 0's
// best run loaded, a recording begun).
inline void start_shown_play(const char* const rows[15]) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    pack_rows(rows, record);
    ASSERT_TRUE(engine::unpack_level_record(shown().game, record, engine::LEVEL_RECORD_BYTES));
    shown().level = 0;
    shown().live_play = true;
    frame::start_level_run(shown());
    shown().active = true;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = engine::Game{};
        engine::clear_report(report);
    }

    // Decodes the rows, prepares them for a replay that starts with `cycle`,
    // and starts play; `started` skips the wait for the first action.
    void load(const char* const rows[15], int cycle = 0, bool started = true) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        pack_rows(rows, record);
        ASSERT_TRUE(engine::unpack_level_record(game, record, engine::LEVEL_RECORD_BYTES));
        uint8_t header[engine::MOVIE_FIRST_PAIR] = {};
        header[engine::MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(cycle);
        engine::load_movie(movie, header, sizeof header);
        engine::prepare_level(game, movie, false, 0);
        game.bonus_frozen = !started;
        frame::release_play_sprites();
        frame::give_level_sprites(game);
    }

    // Runs whole frames (game tick, holes, bonus) with one action.
    void frames(int action, int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::step_game(game, action, report);
            frame::show_changes(game, report);
        }
    }

    static engine::Actor& hero() { return game.actors[engine::HERO]; }
    static int level_cell(int row, int column) { return engine::level_cell(row, column); }
    static engine::Position level_position(int row, int column) {
        return engine::cell_position(engine::level_cell(row, column));
    }
    // Puts the hero at a pixel position, keeping the actor map in step.
    static void put_hero(int x, int y) {
        for (uint8_t& bits : game.actor_map) bits &= static_cast<uint8_t>(~engine::HERO_MAP_BIT);
        hero().x = x;
        hero().y = y;
        game.actor_map[engine::cell_of(x, y)] |= engine::HERO_MAP_BIT;
    }
};

}  // namespace test_support
