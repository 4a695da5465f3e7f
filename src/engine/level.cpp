#include "engine/level.h"

#include <array>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/enemies.h"
#include "engine/game_state.h"
#include "engine/holes.h"
#include "engine/movie.h"
#include "engine/objects.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"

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

constexpr int hex_digit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

constexpr std::array<uint8_t, LEVEL_RECORD_BYTES> pack_builtin_level() {
    std::array<uint8_t, LEVEL_RECORD_BYTES> record{};
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int k = 0; k < LEVEL_COLUMNS / 2; ++k) {
            record[12 * r + k] = static_cast<uint8_t>(hex_digit(builtin_level_rows[r][2 * k]) * 16 +
                                                      hex_digit(builtin_level_rows[r][2 * k + 1]));
        }
    }
    return record;
}

constexpr int TILES_PER_VARIANT = 12;  // variant v of code c is background tile c + 12v
constexpr int SHADOW_TILE_BASE = 48;   // plus 1 above, 2 above-left, 4 left
constexpr int BONUS_TILE = 76;
constexpr uint8_t FACE_LEFT = ACTION_LEFT;
constexpr uint8_t FACE_RIGHT = ACTION_RIGHT;
constexpr int LAST_RIGHT_FACING_COLUMN = 13;  // grid columns 0..13 face right
constexpr int START_BONUS = 100;

// The hero keeps his place when a level has no start for him; before any
// level that place is nowhere, so he is put in the top-left level cell
// instead of probing cells outside the grid.
bool inside_level_field(const Actor& a) {
    const Position first = cell_position(level_cell(0, 0));
    const Position last = cell_position(level_cell(LEVEL_ROWS - 1, LEVEL_COLUMNS - 1));
    return a.x >= first.x && a.x <= last.x && a.y >= first.y && a.y <= last.y;
}

void place_enemy(int cell, uint8_t facing) {
    // The array holds six enemies; a level with more starts keeps the first six.
    if (enemy_count >= MAX_ACTORS - 1) return;
    enemy_count += 1;
    Actor& e = actors[enemy_count];
    const Position p = cell_position(cell);
    e = Actor{};
    e.x = p.x;
    e.y = p.y;
    e.state = facing;
    e.map_bit = static_cast<uint8_t>(HERO_MAP_BIT >> enemy_count);
    actor_map[cell] |= e.map_bit;
    e.sprite = frame::alloc_sprite();
}

void place_hero(int cell, uint8_t facing) {
    Actor& h = actors[HERO];
    const Position p = cell_position(cell);
    h = Actor{};
    h.x = p.x;
    h.y = p.y;
    h.ride_dir = -1;
    h.state = facing;
    h.map_bit = HERO_MAP_BIT;
    actor_map[cell] = HERO_MAP_BIT;
}

}  // namespace

const std::array<uint8_t, LEVEL_RECORD_BYTES> builtin_level_record = pack_builtin_level();

bool unpack_level_record(const uint8_t* record, int length) {
    if (length != LEVEL_RECORD_BYTES) return false;
    std::memset(play_grid, BORDER, sizeof play_grid);
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int k = 0; k < LEVEL_COLUMNS / 2; ++k) {
            const uint8_t byte = record[12 * r + k];
            const int cell = GRID_COLUMNS * (r + 1) + 2 + 2 * k;
            play_grid[cell] = byte >> 4;
            play_grid[cell + 1] = byte & 15;
        }
    }
    return true;
}

bool decode_level(int level) {
    if (level == 0) return unpack_level_record(builtin_level_record.data(), LEVEL_RECORD_BYTES);
    uint8_t record[LEVEL_RECORD_BYTES];
    const int got = archive::archive_read_record(2 * (level - 1), record, LEVEL_RECORD_BYTES);
    return unpack_level_record(record, got);
}

void prepare_level() {
    if (live_play) tick_cycle = frame::frame_counter % 24;

    bonus = START_BONUS;
    score = 0;
    bonus_ticks = 0;
    status_changed = 1;
    best_score = 0;
    std::memset(best_holder, 0, sizeof best_holder);

    load_movie();

    frame::clear_status_lines();
    bonus_frozen = true;
    level_passed = 0;
    hero_died = 0;
    penalty_flags = 0;
    free_holes();
    enemy_count = 0;
    objects_left = 0;
    hidden_count = 0;
    int flashing[MAX_FLASHING_OBJECTS];
    int flashing_count = 0;

    for (int i = 0; i < GRID_CELLS; ++i) {
        actor_map[i] = 0;
        level_copy[i] = play_grid[i];
        const uint8_t facing = i % GRID_COLUMNS <= LAST_RIGHT_FACING_COLUMN ? FACE_RIGHT : FACE_LEFT;
        switch (play_grid[i]) {
        case ESCAPE_LADDER:
            play_grid[i] = EMPTY;
            break;
        case ENEMY_START:
            place_enemy(i, facing);
            play_grid[i] = EMPTY;
            break;
        case HERO_START:
            place_hero(i, facing);
            play_grid[i] = EMPTY;
            break;
        case HIDDEN_ENEMY:
            if (hidden_count < MAX_HIDDEN_CELLS) hidden_cells[hidden_count++] = i;
            play_grid[i] = BRICK;
            break;
        case FLASHING_OBJECT:
            if (flashing_count < MAX_FLASHING_OBJECTS) flashing[flashing_count++] = i;
            play_grid[i] = OBJECT;
            break;
        default:
            break;
        }
        if (play_grid[i] == OBJECT) objects_left += 1;
    }
    if (!inside_level_field(actors[HERO])) {
        const Position p = cell_position(level_cell(0, 0));
        actors[HERO].x = p.x;
        actors[HERO].y = p.y;
    }

    actors[HERO].sprite = frame::alloc_sprite();
    enemy_step_index = enemy_count - 1;

    rebuild_column_masks();
    mark_hero_masks_stale();

    if (flashing_count > 0) {
        flash_cell = flashing[tick_cycle % flashing_count];
        flash_sprite = frame::alloc_sprite();
        const Position p = cell_position(flash_cell);
        flash_sprite->x = p.x;
        flash_sprite->y = p.y;
        flash_phase = 0;
    } else {
        flash_cell = NO_CELL;
    }
}

void draw_cell(int cell) {
    const int code = play_grid[cell];
    if (code == BORDER) return;
    const int variant = cell_variant_table[cell];
    const Position p = cell_position(cell);
    frame::push_dirty(p.x, p.y);
    platform::draw_tile(p.x, p.y, TILES_PER_VARIANT * variant);
    const int shadow = (shadow_casting_tiles[play_grid[cell - GRID_COLUMNS]] ? 1 : 0) +
                       (shadow_casting_tiles[play_grid[cell - GRID_COLUMNS - 1]] ? 2 : 0) +
                       (shadow_casting_tiles[play_grid[cell - 1]] ? 4 : 0);
    if (shadow != 0) platform::draw_tile(p.x, p.y, SHADOW_TILE_BASE + shadow);
    if (code == EMPTY) return;
    platform::draw_tile(p.x, p.y, code == BONUS ? BONUS_TILE : code + TILES_PER_VARIANT * variant);
}

}  // namespace engine
