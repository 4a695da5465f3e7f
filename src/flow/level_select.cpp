#include "flow/level_select.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "archive/level_archive.h"
#include "archive/pack_share.h"
#include "engine/level_record.h"
#include "engine/tiles.h"
#include "files/config.h"
#include "files/error_log.h"
#include "flow/archive_check.h"
#include "flow/bottom_line.h"
#include "flow/level_select_cards.h"
#include "flow/play.h"
#include "flow/progress_table.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/sprites.h"
#include "platform/draw.h"
#include "platform/file_offer.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace flow {

namespace {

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
constexpr int CARD_HEIGHT = 124;
// The character taken off makes up for the inset the text starts at, (160 - 144) / 2 = 8 pixels.
// With glyphs 8 pixels wide that leaves 19 characters, ending at the card's right edge.
constexpr int CARD_TEXT_CHARACTERS = CARD_WIDTH / platform::GLYPH_WIDTH - 1;
constexpr int THUMB_INSET_X = (CARD_WIDTH - THUMB_WIDTH) / 2;
constexpr int THUMB_INSET_Y = 4;
constexpr int CARD_TEXT_Y = THUMB_INSET_Y + THUMB_HEIGHT + 4;
constexpr int CARD_LINE_SPACING = platform::GLYPH_HEIGHT + 2;
constexpr int CURSOR_FRAME = 2;  // the cursor's frame around a card, in pixels

// The pack strip on top, the page, three lines of details, the note row
// (frame::PLAYER_LINE_Y, where notes such as the export's appear), the keys.
constexpr int STRIP_Y = 6;
constexpr int PAGE_TOP = 24;
constexpr int LINE_GAP = 2;  // between the last cards' text and the details
constexpr int DETAILS_Y = PAGE_TOP + CARD_ROWS * CARD_HEIGHT + LINE_GAP;
constexpr int KEYS_Y = platform::SCREEN_HEIGHT - platform::GLYPH_HEIGHT - 4;
constexpr int LINE_HIT_MARGIN = 2;  // a click this far above or below a line's text still counts
static_assert(DETAILS_Y + 2 * platform::LINE_SPACING + platform::GLYPH_HEIGHT <= frame::PLAYER_LINE_Y);

constexpr int KEY_WATCH = 'w';
constexpr int KEY_EXPORT = 'e';
constexpr int KEY_PREVIOUS_PACK = '[';
constexpr int KEY_NEXT_PACK = ']';
constexpr int LINE_BYTES = 81;  // a screen's width of characters and a terminator
constexpr int EXPORT_NOTE_FRAMES = 250;  // five seconds: a file name to read
constexpr const char* EXPORT_FOLDER = ".";

// The bottom line's words; a click on one acts as its key.
struct KeyWord {
    const char* text;
    int key;
};
constexpr KeyWord KEY_WORDS[] = {
    {"ENTER PLAY", platform::KEY_RETURN}, {"W WATCH", KEY_WATCH},           {"TAB PACK", platform::KEY_TAB},
    {"E EXPORT", KEY_EXPORT},             {"T TABLE", KEY_PROGRESS_TABLE}, {"ESC BACK", platform::KEY_ESCAPE},
};
constexpr const char* KEY_WORD_GAP = "  ";

// The level select's state: the packs found when it opened, the shown
// pack's levels, the cursor and the table's page.
struct LevelSelect {
    archive::PackCatalogue catalogue;
    int pack;  // index into the catalogue: the shown game's pack
    PackCards levels;
    int cursor;               // index into levels.cards
    int last_pointer_x;  // the pointer moves the cursor only when it moves
    int last_pointer_y;
    bool keep_cursor;  // coming back from watching or from the table
    bool watching;     // attract mode shows one level's run for the select
    int table_page;
};

LevelSelect screen;

int page_of(int index) { return index / CARDS_PER_PAGE; }
int page_count() { return (screen.levels.level_count + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE; }
int card_left(int slot) { return (slot % CARD_COLUMNS) * CARD_WIDTH; }
int card_top(int slot) { return PAGE_TOP + (slot / CARD_COLUMNS) * CARD_HEIGHT; }
const archive::LevelPack& shown_pack() { return screen.catalogue.packs[screen.pack]; }

// The catalogue's place of the shown game's pack. The game's own archive is
// added when the catalogue does not list it (it lies elsewhere than the user
// directory); a pack that is no longer there gives way to the first pack.
int find_shown_pack(const archive::LevelPack& pack) {
    archive::PackCatalogue& catalogue = screen.catalogue;
    for (int i = 0; i < catalogue.count; ++i) {
        if (archive::same_pack(catalogue.packs[i], pack)) return i;
    }
    if (pack.path[0] != '\0') return catalogue.count > 0 ? 0 : -1;
    if (catalogue.count == archive::MAX_PACKS ||
        !archive::describe_pack(archive::PACK_PLAYER, archive::archive_path(), &catalogue.packs[catalogue.count])) {
        return -1;
    }
    return catalogue.count++;
}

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
    // One byte is kept back for the terminator, since memcpy adds none when the text is cut.
    const size_t length = std::min(std::strlen(text), sizeof line - 1);
    std::memcpy(line, text, length);
    line[length] = '\0';
    platform::draw_text(line, left + THUMB_INSET_X, y);
}

void draw_card(int index, int slot) {
    const LevelCard& card = screen.levels.cards[index];
    const int left = card_left(slot);
    const int top = card_top(slot);
    draw_thumbnail(card, left + THUMB_INSET_X, top + THUMB_INSET_Y);
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "%d %s", index + 1, screen.levels.notes.level_names[index]);
    draw_card_line(line, left, top + CARD_TEXT_Y);
    describe_card_progress(card, line, sizeof line);
    draw_card_line(line, left, top + CARD_TEXT_Y + CARD_LINE_SPACING);
}

void draw_cursor_frame(int colour) {
    const int slot = screen.cursor % CARDS_PER_PAGE;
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
        // snprintf returns the length it wanted, not what fitted, so `used` can pass `capacity`
        // after a cut. Stopping here keeps the next pointer and size valid. BARS and FALSE BRICKS
        // together bring `used` to 4 + 14 = 18.
        if (!engine::in_set(card.holds, f.code) || used >= capacity) continue;
        used += std::snprintf(out + used, capacity - used, "%s%s", used > 0 ? ", " : "", f.name);
    }
}

void draw_details() {
    const LevelCard& card = screen.levels.cards[screen.cursor];
    char line[LINE_BYTES];
    const char* name = screen.levels.notes.level_names[screen.cursor];
    std::snprintf(line, sizeof line, "LEVEL %d%s%s", screen.cursor + 1, name[0] != '\0' ? " " : "", name);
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

// "< PACK 2 OF 3: TITLE   5 OF 14 PASSED >"
void draw_pack_strip() {
    // The longest title still fits the screen; the room beyond is for the
    // numbers, whose width the compiler cannot know.
    char line[LINE_BYTES + archive::NOTE_TEXT_CAPACITY];
    std::snprintf(line, sizeof line, "< PACK %d OF %d: %s   %d OF %d PASSED >", screen.pack + 1,
                  screen.catalogue.count, shown_pack().title, screen.levels.passed, screen.levels.level_count);
    platform::screen.text_y = STRIP_Y;
    platform::draw_centred_line(line);
}

// The key words, then the page; the words' columns, for clicks.
int format_key_line(char* out, int capacity, int word_columns[][2]) {
    int used = 0;
    for (size_t i = 0; i < sizeof KEY_WORDS / sizeof KEY_WORDS[0]; ++i) {
        const int start = used + (i > 0 ? static_cast<int>(std::strlen(KEY_WORD_GAP)) : 0);
        used += std::snprintf(out + used, capacity - used, "%s%s", i > 0 ? KEY_WORD_GAP : "", KEY_WORDS[i].text);
        word_columns[i][0] = start;
        word_columns[i][1] = used;
    }
    used += std::snprintf(out + used, capacity - used, "   PAGE %d OF %d", page_of(screen.cursor) + 1, page_count());
    return used;
}

void draw_page() {
    frame::erase_sprites();
    platform::clear_screen();
    draw_pack_strip();
    const int first = page_of(screen.cursor) * CARDS_PER_PAGE;
    for (int slot = 0; slot < CARDS_PER_PAGE && first + slot < screen.levels.level_count; ++slot) {
        draw_card(first + slot, slot);
    }
    draw_cursor_frame(platform::COLOUR_BRIGHTEST);
    draw_details();
    char line[LINE_BYTES];
    int columns[sizeof KEY_WORDS / sizeof KEY_WORDS[0]][2];
    format_key_line(line, sizeof line, columns);
    platform::screen.text_y = KEYS_Y;
    platform::draw_centred_line(line);
    platform::update_screen();
}

void move_cursor(int to) {
    if (to < 0 || to >= screen.levels.level_count || to == screen.cursor) return;
    screen.cursor = to;
    draw_page();
}

// Shows the pack at the catalogue's place `index`: it becomes the pack the
// game plays, and the cursor goes to its first level not passed.
void show_pack(frame::ShownGame& shown, int index, bool keep_cursor) {
    screen.pack = index;
    shown.pack = shown_pack();
    read_pack_cards(shown.pack, screen.levels);
    const int count = screen.levels.level_count;
    if (!keep_cursor || screen.cursor >= count) {
        const int first_open = archive::first_unsolved_pack_level(shown.pack) - 1;
        screen.cursor = std::max(0, std::min(first_open, count - 1));
    }
}

void switch_pack(frame::ShownGame& shown, int step) {
    const int count = screen.catalogue.count;
    if (count < 2) return;
    show_pack(shown, (screen.pack + step + count) % count, false);
    draw_page();
}

bool on_line(int y, int line_y) { return y >= line_y - LINE_HIT_MARGIN && y < line_y + platform::GLYPH_HEIGHT + LINE_HIT_MARGIN; }

// The card under the screen position, or -1.
int card_at(int x, int y) {
    if (y < PAGE_TOP || y >= PAGE_TOP + CARD_ROWS * CARD_HEIGHT || x < 0 || x >= platform::SCREEN_WIDTH) return -1;
    const int slot = ((y - PAGE_TOP) / CARD_HEIGHT) * CARD_COLUMNS + x / CARD_WIDTH;
    const int index = page_of(screen.cursor) * CARDS_PER_PAGE + slot;
    return index < screen.levels.level_count ? index : -1;
}

// The key of the bottom line's word at x, or 0.
int key_word_at(int x) {
    char line[LINE_BYTES];
    int columns[sizeof KEY_WORDS / sizeof KEY_WORDS[0]][2];
    const int length = format_key_line(line, sizeof line, columns);
    const int left = platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2);
    const int column = (x - left) / platform::GLYPH_WIDTH;
    if (x < left) return 0;
    for (size_t i = 0; i < sizeof KEY_WORDS / sizeof KEY_WORDS[0]; ++i) {
        if (column >= columns[i][0] && column < columns[i][1]) return KEY_WORDS[i].key;
    }
    return 0;
}

void play_chosen(frame::ShownGame& shown) {
    if (!select_level(shown, screen.cursor + 1)) {
        show_archive_unreadable();
        return;
    }
    frame::set_mode(frame::MODE_PLAY);
    start_play(shown);
}

void watch_chosen(frame::ShownGame& shown) {
    if (screen.levels.cards[screen.cursor].to_beat <= 0) return;
    screen.keep_cursor = true;
    screen.watching = true;
    shown.level = screen.cursor + 1;
    frame::switch_mode(shown, frame::MODE_ATTRACT);
}

void open_table(frame::ShownGame& shown) {
    screen.keep_cursor = true;
    screen.table_page = page_of(screen.cursor) * CARDS_PER_PAGE / TABLE_ROWS_PER_PAGE;
    frame::switch_mode(shown, frame::MODE_PROGRESS_TABLE);
}

// E: the level under the cursor with the player's best run as a file to
// share, in the working folder, or offered as a download in the browser.
void export_chosen(const frame::ShownGame& shown) {
    const int level = screen.cursor + 1;
    char written[files::PATH_CAPACITY];
    const archive::ShareResult result = archive::export_pack_level(shown.pack, level, EXPORT_FOLDER, written);
    char note[LINE_BYTES + files::PATH_CAPACITY];
    if (result.write != archive::WRITE_DONE) {
        files::error_log("could not write level %d to share into %s: %s\n", level, EXPORT_FOLDER,
                         archive::describe_write_result(result.write));
        std::snprintf(note, sizeof note, "LEVEL %d COULD NOT BE WRITTEN: SEE ERROR.LOG", level);
        show_bottom_note(note, EXPORT_NOTE_FRAMES);
        return;
    }
    const char* slash = std::strrchr(written, '/');
    const char* file_name = slash != nullptr ? slash + 1 : written;
    const char* with = result.run_kept ? "WITH YOUR BEST RUN" : "WITHOUT A RUN";
    if (!platform::offers_downloads()) {
        std::snprintf(note, sizeof note, "LEVEL %d %s: %s IN THE WORKING FOLDER", level, with, file_name);
    } else if (platform::offer_file_to_user(written, file_name)) {
        std::snprintf(note, sizeof note, "LEVEL %d %s: %s OFFERED AS A DOWNLOAD", level, with, file_name);
    } else {
        std::snprintf(note, sizeof note, "LEVEL %d COULD NOT BE OFFERED AS A DOWNLOAD", level);
    }
    show_bottom_note(note, EXPORT_NOTE_FRAMES);
}

bool pressed_any(std::initializer_list<int> codes) {
    for (const int code : codes) {
        if (platform::key_pressed(code)) return true;
    }
    return false;
}

// What a key (or a click on its word) does; false for a key the select has
// no use for.
bool act_on_key(frame::ShownGame& shown, int key) {
    switch (key) {
    case platform::KEY_RETURN:
        play_chosen(shown);
        return true;
    case KEY_WATCH:
        watch_chosen(shown);
        return true;
    case platform::KEY_TAB:
    case KEY_NEXT_PACK:
        switch_pack(shown, 1);
        return true;
    case KEY_PREVIOUS_PACK:
        switch_pack(shown, -1);
        return true;
    case KEY_EXPORT:
        export_chosen(shown);
        return true;
    case KEY_PROGRESS_TABLE:
        open_table(shown);
        return true;
    case platform::KEY_ESCAPE:
        frame::switch_mode(shown, frame::MODE_MENU);
        return true;
    default:
        return false;
    }
}

// The pointer: hovering moves the cursor; a click plays the level clicked,
// switches the pack (the strip's left half back, its right half on), or
// acts as the bottom line's word clicked.
bool pointer_step(frame::ShownGame& shown) {
    const bool moved = frame::state.pointer.x != screen.last_pointer_x || frame::state.pointer.y != screen.last_pointer_y;
    screen.last_pointer_x = frame::state.pointer.x;
    screen.last_pointer_y = frame::state.pointer.y;
    const bool clicked = (frame::state.pointer.clicks & 1) != 0;
    if (clicked && on_line(frame::state.pointer.y, STRIP_Y)) {
        switch_pack(shown, frame::state.pointer.x < platform::CENTRE_X ? -1 : 1);
        return true;
    }
    if (clicked && on_line(frame::state.pointer.y, KEYS_Y)) return act_on_key(shown, key_word_at(frame::state.pointer.x));
    const int under = card_at(frame::state.pointer.x, frame::state.pointer.y);
    if (under < 0) return false;
    if (clicked) {
        screen.cursor = under;
        play_chosen(shown);
        return true;
    }
    if (moved) move_cursor(under);
    return false;
}

}  // namespace

LevelProgress level_progress(const archive::LevelPack& pack) {
    const int levels = std::max(archive::count_pack_levels(pack), 0);
    archive::PracticePasses passes;
    archive::read_practice_passes(pack, &passes);
    int passed = 0;
    for (int level = 1; level <= levels; ++level) passed += archive::pack_level_passed(pack, passes, level) ? 1 : 0;
    return LevelProgress{levels, passed};
}

void enter_level_select(frame::ShownGame& shown) {
    if (shown.active) frame::stop_play(shown);
    screen.watching = false;
    archive::find_level_packs(&screen.catalogue);
    const int index = find_shown_pack(shown.pack);
    if (index < 0) {
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    show_pack(shown, index, screen.keep_cursor);
    screen.keep_cursor = false;
    if (screen.levels.level_count == 0) {
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    screen.last_pointer_x = frame::state.pointer.x;
    screen.last_pointer_y = frame::state.pointer.y;
    draw_page();
}

void level_select_step(frame::ShownGame& shown) {
    using namespace platform;
    if (pointer_step(shown)) return;
    if (pressed_any({KEY_RETURN, files::settings.padstart})) {
        play_chosen(shown);
        return;
    }
    if (key_pressed(files::settings.paddigleft)) {
        switch_pack(shown, -1);
        return;
    }
    if (key_pressed(files::settings.paddigright)) {
        switch_pack(shown, 1);
        return;
    }
    for (const int key : {KEY_WATCH, int{KEY_TAB}, KEY_NEXT_PACK, KEY_PREVIOUS_PACK, KEY_EXPORT, KEY_PROGRESS_TABLE,
                          int{KEY_ESCAPE}}) {
        if (key_pressed(key) && act_on_key(shown, key)) return;
    }
    const int cursor = screen.cursor;
    const int count = screen.levels.level_count;
    if (pressed_any({KEY_LEFT, KEY_PAD_LEFT})) move_cursor(cursor - 1);
    if (pressed_any({KEY_RIGHT, KEY_PAD_RIGHT})) move_cursor(cursor + 1);
    if (pressed_any({KEY_UP, KEY_PAD_UP})) move_cursor(cursor - CARD_COLUMNS);
    if (pressed_any({KEY_DOWN, KEY_PAD_DOWN})) move_cursor(cursor + CARD_COLUMNS);
    if (key_pressed(KEY_PAGE_UP)) move_cursor(cursor >= CARDS_PER_PAGE ? cursor - CARDS_PER_PAGE : 0);
    if (key_pressed(KEY_PAGE_DOWN)) move_cursor(cursor + CARDS_PER_PAGE < count ? cursor + CARDS_PER_PAGE : count - 1);
}

void enter_progress_table(frame::ShownGame& shown) {
    // The table shows the pack as it is now: a best stored since the select
    // opened is in it.
    read_pack_cards(shown.pack, screen.levels);
    screen.table_page = std::min(screen.table_page, progress_table_pages(screen.levels) - 1);
    draw_progress_table(screen.levels, shown_pack().title, screen.table_page);
}

void progress_table_step(frame::ShownGame& shown) {
    using namespace platform;
    const bool clicked_back = (frame::state.pointer.clicks & 1) != 0 && on_table_back_line(frame::state.pointer.y);
    if (key_pressed(KEY_ESCAPE) || key_pressed(KEY_PROGRESS_TABLE) || clicked_back) {
        frame::switch_mode(shown, frame::MODE_LEVEL_SELECT);
        return;
    }
    const int pages = progress_table_pages(screen.levels);
    int page = screen.table_page;
    if (pressed_any({KEY_PAGE_UP, KEY_UP, KEY_LEFT, KEY_PAD_UP, KEY_PAD_LEFT})) page = std::max(page - 1, 0);
    if (pressed_any({KEY_PAGE_DOWN, KEY_DOWN, KEY_RIGHT, KEY_PAD_DOWN, KEY_PAD_RIGHT})) page = std::min(page + 1, pages - 1);
    if (page == screen.table_page) return;
    screen.table_page = page;
    draw_progress_table(screen.levels, shown_pack().title, page);
}

bool watching_level_run() { return screen.watching; }

}  // namespace flow
