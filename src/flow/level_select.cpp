#include "flow/level_select.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "archive/best_scores.h"
#include "archive/demo_runs.h"
#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "archive/pack_notes.h"
#include "engine/level_record.h"
#include "engine/movie.h"
#include "engine/tiles.h"
#include "files/config.h"
#include "flow/attract.h"
#include "flow/play.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/sprites.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/screen.h"

namespace flow {

namespace {

constexpr int MAX_LEVELS = 256;  // the archive's records hold levels 1 to 256

// A page: 4 x 3 cards, each a level drawn at a quarter of the play field's
// scale over two lines of text.
constexpr int CARD_COLUMNS = 4;
constexpr int CARD_ROWS = 3;
constexpr int CARDS_PER_PAGE = CARD_COLUMNS * CARD_ROWS;
constexpr int THUMB_STEP = 4;  // every 4th pixel of a tile
constexpr int THUMB_CELL = platform::TILE_SIZE / THUMB_STEP;
constexpr int THUMB_WIDTH = THUMB_CELL * engine::LEVEL_COLUMNS;  // 144
constexpr int THUMB_HEIGHT = THUMB_CELL * engine::LEVEL_ROWS;    // 90
constexpr int CARD_WIDTH = platform::SCREEN_WIDTH / CARD_COLUMNS;  // 160
constexpr int CARD_HEIGHT = 128;
constexpr int CARD_TEXT_CHARACTERS = CARD_WIDTH / platform::GLYPH_WIDTH - 1;
constexpr int THUMB_INSET_X = (CARD_WIDTH - THUMB_WIDTH) / 2;
constexpr int THUMB_INSET_Y = 4;
constexpr int CARD_TEXT_Y = THUMB_INSET_Y + THUMB_HEIGHT + 4;
constexpr int CARD_LINE_SPACING = platform::GLYPH_HEIGHT + 2;
constexpr int CURSOR_FRAME = 2;  // the cursor's frame around a card, in pixels

constexpr int HEADING_Y = 6;
constexpr int PAGE_TOP = 24;
constexpr int DETAILS_Y = PAGE_TOP + CARD_ROWS * CARD_HEIGHT;
constexpr int KEYS_Y = platform::SCREEN_HEIGHT - platform::GLYPH_HEIGHT - 4;

constexpr int KEY_WATCH = 'w';
constexpr int LINE_BYTES = 81;  // a screen's width of characters and a terminator

// What the select shows of one level, read once when the screen opens.
struct LevelCard {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    bool passed;
    int32_t best;                                // the player's best, 0 without a run
    int32_t to_beat;                             // the best run's score, 0 without one
    char holder[engine::MOVIE_HOLDER_BYTES];     // the best run's holder
    uint16_t holds;                              // bit c set when the level uses tile code c
};

LevelCard cards[MAX_LEVELS];
archive::PackNotes notes;  // the levels' names
int level_count = 0;
int cursor = 0;         // index into cards
int last_pointer_x = -1;  // the pointer moves the cursor only when it moves
int last_pointer_y = -1;
bool back_from_watching = false;  // the cursor stays on the level watched

int read_level_count() {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    int count = 0;
    while (count < MAX_LEVELS &&
           archive::read_level_record(count + 1, record, sizeof record) == engine::LEVEL_RECORD_BYTES) {
        count += 1;
    }
    return count;
}

// The score and holder of the run the demonstration shows for the level.
void read_run_to_beat(int level, LevelCard& card) {
    static uint8_t run[engine::MOVIE_BUFFER_BYTES];
    const int length = archive::read_demonstration_run(level, run, sizeof run);
    const engine::MovieHeader header = engine::read_movie_header(run, length > 0 ? length : 0);
    card.to_beat = length > 0 ? header.score : 0;
    engine::copy_holder_name(card.holder, header);
}

void read_card(int level, LevelCard& card) {
    if (archive::read_level_record(level, card.record, sizeof card.record) != engine::LEVEL_RECORD_BYTES) {
        std::memset(card.record, 0, sizeof card.record);
    }
    card.holds = 0;
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            card.holds |= static_cast<uint16_t>(1u << engine::record_code(card.record, row, column));
        }
    }
    archive::BestRecord best;
    card.passed = archive::read_best_record(level, &best);
    card.best = card.passed ? best.score : 0;
    read_run_to_beat(level, card);
}

void read_cards() {
    archive::read_pack_notes(archive::archive_path(), &notes);
    level_count = read_level_count();
    for (int i = 0; i < level_count; ++i) read_card(i + 1, cards[i]);
}

int page_of(int index) { return index / CARDS_PER_PAGE; }
int page_count() { return (level_count + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE; }
int card_left(int slot) { return (slot % CARD_COLUMNS) * CARD_WIDTH; }
int card_top(int slot) { return PAGE_TOP + (slot / CARD_COLUMNS) * CARD_HEIGHT; }

// The level's cells shrunk to a quarter: every 4th pixel of each cell's tile.
void draw_thumbnail(const LevelCard& card, int left, int top) {
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            const int code = engine::record_code(card.record, row, column);
            const uint8_t* tile = platform::screen.tile_bank[frame::cell_tile(code, engine::level_cell(row, column))];
            for (int y = 0; y < THUMB_CELL; ++y) {
                uint8_t* line = platform::screen_row(top + row * THUMB_CELL + y) + left + column * THUMB_CELL;
                const uint8_t* source = tile + platform::TILE_SIZE * (y * THUMB_STEP);
                for (int x = 0; x < THUMB_CELL; ++x) line[x] = source[x * THUMB_STEP];
            }
        }
    }
}

// Text cut to the card's width.
void draw_card_line(const char* text, int left, int y) {
    char line[CARD_TEXT_CHARACTERS + 1];
    const size_t length = std::min(std::strlen(text), sizeof line - 1);
    std::memcpy(line, text, length);
    line[length] = '\0';
    platform::draw_text(line, left + THUMB_INSET_X, y);
}

void draw_card(int index, int slot) {
    const LevelCard& card = cards[index];
    const int left = card_left(slot);
    const int top = card_top(slot);
    draw_thumbnail(card, left + THUMB_INSET_X, top + THUMB_INSET_Y);
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "%d %s", index + 1, notes.level_names[index]);
    draw_card_line(line, left, top + CARD_TEXT_Y);
    if (card.passed) {
        std::snprintf(line, sizeof line, "PASSED %d", static_cast<int>(card.best));
    } else if (card.to_beat > 0) {
        std::snprintf(line, sizeof line, "TO BEAT %d", static_cast<int>(card.to_beat));
    } else {
        line[0] = '\0';
    }
    draw_card_line(line, left, top + CARD_TEXT_Y + CARD_LINE_SPACING);
}

void draw_cursor_frame(int colour) {
    const int slot = cursor % CARDS_PER_PAGE;
    platform::draw_rect(card_left(slot) + THUMB_INSET_X - CURSOR_FRAME, card_top(slot) + THUMB_INSET_Y - CURSOR_FRAME,
                        THUMB_WIDTH + 2 * CURSOR_FRAME, THUMB_HEIGHT + 2 * CURSOR_FRAME, colour);
}

// What sets the level apart, named after the tiles it holds.
void describe_holdings(const LevelCard& card, char* out, int capacity) {
    const struct {
        uint8_t code;
        const char* name;
    } features[] = {
        {engine::BAR, "BARS"},
        {engine::TRAP_BRICK, "FALSE BRICKS"},
        {engine::HIDDEN_ENEMY, "SLEEPING GOLEMS"},
        {engine::FLASHING_OBJECT, "GLOWING CRYSTALS"},
    };
    int used = 0;
    out[0] = '\0';
    for (const auto& f : features) {
        if (!engine::in_set(card.holds, f.code) || used >= capacity) continue;
        used += std::snprintf(out + used, capacity - used, "%s%s", used > 0 ? ", " : "", f.name);
    }
}

void draw_details() {
    const LevelCard& card = cards[cursor];
    char line[LINE_BYTES];
    const char* name = notes.level_names[cursor];
    std::snprintf(line, sizeof line, "LEVEL %d%s%s", cursor + 1, name[0] != '\0' ? " " : "", name);
    platform::screen.text_y = DETAILS_Y;
    platform::draw_centred_line(line);
    char holdings[LINE_BYTES];
    describe_holdings(card, holdings, sizeof holdings);
    platform::draw_centred_line(holdings);
    if (card.to_beat > 0) {
        std::snprintf(line, sizeof line, "YOUR BEST %d   BEST RUN %d BY %s", static_cast<int>(card.best),
                      static_cast<int>(card.to_beat), card.holder);
    } else {
        std::snprintf(line, sizeof line, "YOUR BEST %d   NO RUN TO WATCH", static_cast<int>(card.best));
    }
    platform::draw_centred_line(line);
}

void draw_page() {
    frame::erase_sprites();
    platform::clear_screen();
    char line[LINE_BYTES];
    const LevelProgress progress = level_progress();
    std::snprintf(line, sizeof line, "CHOOSE A LEVEL   %d OF %d PASSED   PAGE %d OF %d", progress.passed,
                  progress.levels, page_of(cursor) + 1, page_count());
    platform::screen.text_y = HEADING_Y;
    platform::draw_centred_line(line);
    const int first = page_of(cursor) * CARDS_PER_PAGE;
    for (int slot = 0; slot < CARDS_PER_PAGE && first + slot < level_count; ++slot) draw_card(first + slot, slot);
    draw_cursor_frame(platform::COLOUR_BRIGHTEST);
    draw_details();
    platform::screen.text_y = KEYS_Y;
    platform::draw_centred_line("ARROWS MOVE  ENTER PLAY  W WATCH  PGUP PGDN PAGE  ESC BACK");
    platform::update_screen();
}

void move_cursor(int to) {
    if (to < 0 || to >= level_count || to == cursor) return;
    cursor = to;
    draw_page();
}

// The card under the screen position, or -1.
int card_at(int x, int y) {
    if (y < PAGE_TOP || y >= PAGE_TOP + CARD_ROWS * CARD_HEIGHT || x < 0 || x >= platform::SCREEN_WIDTH) return -1;
    const int slot = ((y - PAGE_TOP) / CARD_HEIGHT) * CARD_COLUMNS + x / CARD_WIDTH;
    const int index = page_of(cursor) * CARDS_PER_PAGE + slot;
    return index < level_count ? index : -1;
}

void play_chosen(frame::ShownGame& shown) {
    frame::set_mode(frame::MODE_PLAY);
    select_level(shown, cursor + 1);
    start_play(shown);
}

// The pointer: hovering moves the cursor, a click plays the level clicked.
bool pointer_step(frame::ShownGame& shown) {
    const bool moved = frame::state.pointer.x != last_pointer_x || frame::state.pointer.y != last_pointer_y;
    last_pointer_x = frame::state.pointer.x;
    last_pointer_y = frame::state.pointer.y;
    const int under = card_at(frame::state.pointer.x, frame::state.pointer.y);
    if (under < 0) return false;
    if ((frame::state.pointer.clicks & 1) != 0) {
        cursor = under;
        play_chosen(shown);
        return true;
    }
    if (moved) move_cursor(under);
    return false;
}

bool pressed_any(std::initializer_list<int> codes) {
    for (const int code : codes) {
        if (platform::key_pressed(code)) return true;
    }
    return false;
}

}  // namespace

LevelProgress level_progress() {
    const int levels = read_level_count();
    int passed = 0;
    for (int level = 1; level <= levels; ++level) passed += archive::level_solved(level) ? 1 : 0;
    return LevelProgress{levels, passed};
}

void enter_level_select(frame::ShownGame& shown) {
    if (shown.active) frame::stop_play(shown);
    read_cards();
    if (level_count == 0) {
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    if (!back_from_watching || cursor >= level_count) {
        const int first_open = archive::first_unsolved_level() - 1;
        cursor = first_open < level_count ? first_open : level_count - 1;
    }
    back_from_watching = false;
    last_pointer_x = frame::state.pointer.x;
    last_pointer_y = frame::state.pointer.y;
    draw_page();
}

void level_select_step(frame::ShownGame& shown) {
    using namespace platform;
    if (pointer_step(shown)) return;
    if (pressed_any({KEY_RETURN, files::settings.padstart})) {
        play_chosen(shown);
        return;
    }
    if (key_pressed(KEY_WATCH)) {
        if (cards[cursor].to_beat > 0) {
            back_from_watching = true;
            watch_level(shown, cursor + 1);
        }
        return;
    }
    if (key_pressed(KEY_ESCAPE)) {
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    if (pressed_any({KEY_LEFT, KEY_PAD_LEFT})) move_cursor(cursor - 1);
    if (pressed_any({KEY_RIGHT, KEY_PAD_RIGHT})) move_cursor(cursor + 1);
    if (pressed_any({KEY_UP, KEY_PAD_UP})) move_cursor(cursor - CARD_COLUMNS);
    if (pressed_any({KEY_DOWN, KEY_PAD_DOWN})) move_cursor(cursor + CARD_COLUMNS);
    if (key_pressed(KEY_PAGE_UP)) move_cursor(cursor >= CARDS_PER_PAGE ? cursor - CARDS_PER_PAGE : 0);
    if (key_pressed(KEY_PAGE_DOWN)) {
        move_cursor(cursor + CARDS_PER_PAGE < level_count ? cursor + CARDS_PER_PAGE : level_count - 1);
    }
}

}  // namespace flow
