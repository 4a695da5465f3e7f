/*
 * Draws a centred line of text and blinks it with a frame counter, redrawing only when it turns on
 * or off.
 */
#include "flow/attract_prompt.h"

#include <cstdio>
#include <cstring>

#include "frame/dirty_rects.h"
#include "platform/font.h"

namespace flow {

namespace {

constexpr int PROMPT_BYTES = 48;

int prompt_frames = 0;

// The row's squares go to the display with the frame's other changes.
void draw_prompt(bool shown) {
    const int length = static_cast<int>(std::strlen(PROMPT_TEXT));
    const int left = platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2);
    char text[PROMPT_BYTES];
    // When hidden, an empty string is padded to the prompt's 36 characters, so blanks overwrite
    // the old letters.
    std::snprintf(text, sizeof text, "%-*s", length, shown ? PROMPT_TEXT : "");
    platform::draw_text(text, left, PROMPT_Y);
    const int square_top = PROMPT_Y - (frame::DIRTY_RECT_SIZE - platform::GLYPH_HEIGHT) / 2;
    // Rounded down to a multiple of the square size, so the first square covers the text's left
    // edge.
    const int first = left / frame::DIRTY_RECT_SIZE * frame::DIRTY_RECT_SIZE;
    for (int x = first; x < left + length * platform::GLYPH_WIDTH; x += frame::DIRTY_RECT_SIZE) {
        frame::push_dirty(x, square_top);
    }
}

}  // namespace

void start_attract_prompt() {
    prompt_frames = 0;
    draw_prompt(true);
}

void attract_prompt_step() {
    // Runs 0 to 59 and wraps: shown from 0, blank from 30.
    prompt_frames = (prompt_frames + 1) % (2 * PROMPT_BLINK_FRAMES);
    if (prompt_frames == 0) draw_prompt(true);
    if (prompt_frames == PROMPT_BLINK_FRAMES) draw_prompt(false);
}

}  // namespace flow
