// The table of progress: every level of the shown pack on pages of rows, with
// its number, name, whether the player has passed it, the player's best, and
// the best run to beat with its holder. Page keys turn the pages; Escape (or
// a click on the bottom line) goes back to the level select.
#pragma once

#include "flow/level_select_cards.h"

namespace flow {

constexpr int KEY_PROGRESS_TABLE = 't';
constexpr int TABLE_ROWS_PER_PAGE = 24;

int progress_table_pages(const PackCards& cards);

// Clears the screen and draws page `page` (from 0) of the table.
void draw_progress_table(const PackCards& cards, const char* pack_title, int page);

// Whether a click at screen row y falls on the table's bottom line (the way
// back).
bool on_table_back_line(int y);

}  // namespace flow
