#include "flow/bottom_line.h"

#include <cstdio>
#include <cstring>

#include "frame/dirty_rects.h"
#include "frame/shown_game.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/status_lines.h"
#include "frame/frame_state.h"
#include "platform/font.h"

namespace flow {

namespace {

constexpr const char* PAUSED_TEXT = "PAUSED - P OR A MOVE KEY GOES ON";

int note_frames = 0;

// The whole row is drawn, blanks included, so nothing of the last text stays;
// the frame copies it to the display with the bottom status line's square.
void draw_row(const char* text) {
    char row[frame::STATUS_LINE_LENGTH + 1];
    const int length = static_cast<int>(std::strlen(text));
    // Centred as the player line is, on the middle of the screen.
    const int middle = (platform::CENTRE_X - frame::STATUS_LINE_X) / platform::GLYPH_WIDTH;
    const int left = length < frame::STATUS_LINE_LENGTH ? middle - length / 2 : 0;
    std::snprintf(row, sizeof row, "%*s%-*s", left, "", frame::STATUS_LINE_LENGTH - left, text);
    platform::draw_text(row, frame::STATUS_LINE_X, frame::PLAYER_LINE_Y);
    frame::state.status_lines[frame::BOTTOM_STATUS_LINE].changed = true;
}

}  // namespace

void draw_lower_row(const char* text, int width) {
    char row[LOWER_ROW_CHARACTERS + 1];
    width = width < LOWER_ROW_CHARACTERS ? width : LOWER_ROW_CHARACTERS;
    const int length = static_cast<int>(std::strlen(text));
    const int inset = length < width ? (width - length) / 2 : 0;
    std::snprintf(row, sizeof row, "%*s%-*.*s", inset, "", width - inset, width - inset, text);
    const int left = platform::CENTRE_X - platform::GLYPH_WIDTH * (width / 2);
    platform::draw_text(row, left, LOWER_ROW_Y);
    const int square_top = LOWER_ROW_Y - (frame::DIRTY_RECT_SIZE - platform::GLYPH_HEIGHT) / 2;
    const int first = left / frame::DIRTY_RECT_SIZE * frame::DIRTY_RECT_SIZE;
    for (int x = first; x < left + width * platform::GLYPH_WIDTH; x += frame::DIRTY_RECT_SIZE) {
        frame::push_dirty(x, square_top);
    }
}

bool on_game_screen() { return frame::current_mode().game_screen; }

bool bottom_note_showing() { return note_frames > 0; }

void show_bottom_note(const char* text, int frames) {
    draw_row(text);
    note_frames = frames;
}

void show_bottom_rest(const frame::ShownGame& shown) {
    note_frames = 0;
    if (shown.paused) {
        draw_row(PAUSED_TEXT);
        return;
    }
    draw_row("");
    if (shown.active) frame::draw_player_line();
}

void bottom_line_step(const frame::ShownGame& shown) {
    if (note_frames == 0) return;
    // Another screen (an editor) owns the row now: the note is simply gone.
    if (!on_game_screen()) {
        note_frames = 0;
        return;
    }
    note_frames -= 1;
    if (note_frames == 0) show_bottom_rest(shown);
}

}  // namespace flow
