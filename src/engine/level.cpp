/*
 * Turns a packed level record into a grid ready for play. Unpacking frames the codes with BORDER;
 * preparation then walks the grid once, saves each code, and swaps the start marks for plain cells
 * while it places actors and collects objects and hidden cells. Preparation uses the marks up, so
 * it needs a freshly unpacked or restored grid each time. The movie has to be loaded beforehand,
 * as its header can supply the tick cycle that picks the flashing object.
 */
#include "engine/level.h"

#include <array>
#include <cstring>

#include "engine/actor.h"
#include "engine/enemies.h"
#include "engine/game.h"
#include "engine/holes.h"
#include "engine/level_record.h"
#include "engine/movie.h"
#include "engine/objects.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"

namespace engine {

namespace {

// Level 0, one hexadecimal digit per cell, top row first.
constexpr const char* builtin_level_rows[LEVEL_ROWS] = {
    "044444070006600070444440", "3000001a0006600011000003", "304440000906608080844403",
    "310001111112211111100013", "300000011111111110000003", "3100000b1111111170000013",
    "30007000b111111b00070003", "3111a00000111100000a1113", "300000000001100000000003",
    "307000044400004440007003", "311111100031130001111113", "311111100311113001111113",
    "300000003111111300000003", "300000031111111130000003", "300070311111111113070003",
};

// Expects lower-case digits: 'b' gives 98 - 97 + 10 = 11.
constexpr int hex_digit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

constexpr std::array<uint8_t, LEVEL_RECORD_BYTES> pack_builtin_level() {
    std::array<uint8_t, LEVEL_RECORD_BYTES> record{};
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) set_record_code(record.data(), r, c, hex_digit(builtin_level_rows[r][c]));
    }
    return record;
}

constexpr uint8_t FACE_LEFT = ACTION_LEFT;
constexpr uint8_t FACE_RIGHT = ACTION_RIGHT;
constexpr int LAST_RIGHT_FACING_COLUMN = 13;  // grid columns 0..13 face right
constexpr int TICK_CYCLE_LENGTH = 24;

// The hero keeps his place when a level has no start for him; before any
// level that place is nowhere, so he is put in the top-left level cell
// instead of probing cells outside the grid.
bool inside_level_field(const Actor& a) {
    const Position first = cell_position(level_cell(0, 0));
    const Position last = cell_position(level_cell(LEVEL_ROWS - 1, LEVEL_COLUMNS - 1));
    return a.x >= first.x && a.x <= last.x && a.y >= first.y && a.y <= last.y;
}

void place_enemy(Game& game, int cell, uint8_t facing) {
    // The array holds six enemies; a level with more starts keeps the first six.
    if (game.enemy_count >= MAX_ACTORS - 1) return;
    // Raised before use, so enemies take slots 1 upwards in grid order, and the same number
    // selects the map bit.
    game.enemy_count += 1;
    Actor& e = game.actors[game.enemy_count];
    const Position p = cell_position(cell);
    e = Actor{};
    e.x = p.x;
    e.y = p.y;
    e.state = facing;
    e.map_bit = static_cast<uint8_t>(HERO_MAP_BIT >> game.enemy_count);
    game.actor_map[cell] |= e.map_bit;
}

void place_hero(Game& game, int cell, uint8_t facing) {
    Actor& h = game.actors[HERO];
    const Position p = cell_position(cell);
    h = Actor{};
    h.x = p.x;
    h.y = p.y;
    // No action has the value -1, so the riding grace in hero_step cannot match until a ride has
    // stored a real direction.
    h.ride_dir = -1;
    h.state = facing;
    h.map_bit = HERO_MAP_BIT;
    game.actor_map[cell] = HERO_MAP_BIT;
}

}  // namespace

// Constant-initialised through constexpr functions, so it is ready before any run-time initialiser
// could read it.
const std::array<uint8_t, LEVEL_RECORD_BYTES> builtin_level_record = pack_builtin_level();

bool unpack_level_record(Game& game, const uint8_t* record, int length) {
    if (length != LEVEL_RECORD_BYTES) return false;
    // The loop below overwrites just the level cells, which leaves this fill standing as the
    // frame.
    std::memset(game.play_grid, BORDER, sizeof game.play_grid);
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) {
            game.play_grid[level_cell(r, c)] = static_cast<uint8_t>(record_code(record, r, c));
        }
    }
    return true;
}

void prepare_level(Game& game, Movie& movie, bool recording, int cycle) {
    // Set before start_movie, which writes it into a recording. For a replay start_movie takes the
    // cycle from the movie instead.
    if (recording) game.tick_cycle = cycle % TICK_CYCLE_LENGTH;

    game.bonus = START_BONUS;
    game.score = 0;
    game.bonus_ticks = 0;
    game.best_score = 0;
    std::memset(game.best_holder, 0, sizeof game.best_holder);

    // Has to follow the resets above, since it fills in the best score, and on a replay the
    // holder, from a movie that has bytes.
    start_movie(game, movie, recording);

    game.bonus_frozen = true;
    game.level_passed = 0;
    game.hero_died = 0;
    game.penalty_flags = 0;
    free_holes(game);
    game.enemy_count = 0;
    game.objects_left = 0;
    game.hidden_count = 0;
    int flashing[MAX_FLASHING_OBJECTS];
    int flashing_count = 0;

    for (int i = 0; i < GRID_CELLS; ++i) {
        uint8_t& code = game.play_grid[i];
        game.actor_map[i] = 0;
        // Saved before the switch rewrites the code, so that restore_level_grid brings the start
        // marks back for another preparation.
        game.level_copy[i] = code;
        const uint8_t facing = i % GRID_COLUMNS <= LAST_RIGHT_FACING_COLUMN ? FACE_RIGHT : FACE_LEFT;
        switch (code) {
        case ESCAPE_LADDER:
            code = EMPTY;
            break;
        case ENEMY_START:
            place_enemy(game, i, facing);
            code = EMPTY;
            break;
        case HERO_START:
            place_hero(game, i, facing);
            code = EMPTY;
            break;
        case HIDDEN_ENEMY:
            // A hidden cell beyond the limit still becomes brick, but a dig there releases nobody
            // because the list does not hold it.
            if (game.hidden_count < MAX_HIDDEN_CELLS) game.hidden_cells[game.hidden_count++] = i;
            code = BRICK;
            break;
        case FLASHING_OBJECT:
            if (flashing_count < MAX_FLASHING_OBJECTS) flashing[flashing_count++] = i;
            code = OBJECT;
            break;
        default:
            break;
        }
        // Tested after the switch, so flashing objects count as well. The count must match what
        // pick_up takes away, or the exit would not open at zero.
        if (code == OBJECT) game.objects_left += 1;
    }
    Actor& hero = game.actors[HERO];
    if (!inside_level_field(hero)) {
        const Position p = cell_position(level_cell(0, 0));
        hero.x = p.x;
        hero.y = p.y;
    }

    // Three enemies give 2 and none gives -1; release_hidden_enemy later raises the index and the
    // count together.
    game.enemy_step_index = game.enemy_count - 1;
    rebuild_column_masks(game);
    // The cycle is settled by now, so a replay picks the same object as its recording. With three
    // candidates and cycle 7, 7 % 3 = 1 takes the second in grid order.
    game.flash_cell = flashing_count > 0 ? flashing[game.tick_cycle % flashing_count] : NO_CELL;
}

// Brings back the grid alone; actors, counts and score wait for prepare_level.
void restore_level_grid(Game& game) { std::memcpy(game.play_grid, game.level_copy, sizeof game.play_grid); }

}  // namespace engine
