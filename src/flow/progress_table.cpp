/*
 * Draws one page of a pack's levels as text rows, from the cards and level names in PackCards.
 * draw_progress_table puts the heading and column titles above the rows, and draw_row turns a card
 * into strings for draw_columns. Nothing is kept between calls, so the caller holds the page
 * number and passes it in from 0.
 */
#include "flow/progress_table.h"

#include <cstdio>

#include "frame/sprites.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace flow {

namespace {

constexpr int HEADING_Y = 6;
constexpr int COLUMNS_Y = 30;
constexpr int FIRST_ROW_Y = 50;
constexpr int BACK_LINE_Y = platform::SCREEN_HEIGHT - platform::GLYPH_HEIGHT - 4;
constexpr int LINE_BYTES = 81;  // a screen's width of characters and a terminator
constexpr int NAME_COLUMN_CHARACTERS = 24;

// The row's columns; the heading uses the same widths, so that both line up.
constexpr const char* ROW_FORMAT = "%3.3s  %-*.*s  %-6.6s  %9.9s  %8.8s  %-16.16s";
constexpr const char* BACK_LINE = "PGUP PGDN PAGE   ESC BACK TO THE LEVELS";

void draw_columns(int y, const char* number, const char* name, const char* passed, const char* best,
                  const char* to_beat, const char* holder) {
    char line[LINE_BYTES];
    // The name column's width is passed twice, as the padding and as the cut, so a long name
    // cannot push the later columns aside. Widths and gaps add up to 76 characters, within the 80
    // that line holds.
    std::snprintf(line, sizeof line, ROW_FORMAT, number, NAME_COLUMN_CHARACTERS, NAME_COLUMN_CHARACTERS, name, passed,
                  best, to_beat, holder);
    platform::screen.text_y = y;
    platform::draw_centred_line(line);
}

void draw_row(const LevelCard& card, int number, const char* name, int y) {
    char best[16] = "-";
    if (card.passed) std::snprintf(best, sizeof best, "%d", static_cast<int>(card.best));
    char to_beat[16] = "-";
    // Zero or less means no run to beat: the dash stays and the holder is left blank.
    if (card.to_beat > 0) std::snprintf(to_beat, sizeof to_beat, "%d", static_cast<int>(card.to_beat));
    char number_text[12];
    std::snprintf(number_text, sizeof number_text, "%d", number);
    draw_columns(y, number_text, name, card.passed ? "YES" : "NO", best, to_beat, card.to_beat > 0 ? card.holder : "");
}

}  // namespace

int progress_table_pages(const PackCards& cards) {
    // Rounds up: 25 levels give (25 + 23) / 24 = 2 pages, 24 give 1. An empty pack gives 0, raised
    // to 1 below.
    const int pages = (cards.level_count + TABLE_ROWS_PER_PAGE - 1) / TABLE_ROWS_PER_PAGE;
    return pages > 0 ? pages : 1;
}

void draw_progress_table(const PackCards& cards, const char* pack_title, int page) {
    frame::erase_sprites();
    platform::clear_screen();
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "%s   %d OF %d PASSED   PAGE %d OF %d", pack_title, cards.passed,
                  cards.level_count, page + 1, progress_table_pages(cards));
    platform::screen.text_y = HEADING_Y;
    platform::draw_centred_line(line);
    draw_columns(COLUMNS_Y, "NO", "NAME", "PASSED", "YOUR BEST", "BEST RUN", "HOLDER");
    const int first = page * TABLE_ROWS_PER_PAGE;
    // The second test ends a short last page: with 30 levels, page 1 starts at index 24 and draws
    // 6 rows. The page must not be negative, since first indexes the cards directly.
    for (int row = 0; row < TABLE_ROWS_PER_PAGE && first + row < cards.level_count; ++row) {
        const int index = first + row;
        draw_row(cards.cards[index], index + 1, cards.notes.level_names[index],
                 FIRST_ROW_Y + row * platform::LINE_SPACING);
    }
    platform::screen.text_y = BACK_LINE_Y;
    platform::draw_centred_line(BACK_LINE);
    platform::update_screen();
}

// The clickable band reaches two pixels beyond the text above and below.
bool on_table_back_line(int y) { return y >= BACK_LINE_Y - 2 && y < BACK_LINE_Y + platform::GLYPH_HEIGHT + 2; }

}  // namespace flow
