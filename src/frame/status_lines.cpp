#include "frame/status_lines.h"

#include <cstdio>
#include <cstring>

#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "platform/font.h"

namespace frame {

// Both lines are copied on the first frame.

void clear_status_lines() {
    for (StatusLine& line : state.status_lines) {
        std::memset(line.text, 0, sizeof line.text);
        std::memset(line.on_screen, 0, sizeof line.on_screen);
    }
}

void format_status_line(ShownGame& shown) {
    if (!shown.active || shown.status_changed == 0) return;
    const engine::Game& game = shown.game;
    // Room for the widest numbers; whatever passes the line's 72 characters
    // (a score past five digits) is cut off, never written beyond the line.
    char formatted[2 * STATUS_LINE_LENGTH] = {};
    std::snprintf(formatted, sizeof formatted, STATUS_LINE_FORMAT, shown.level, static_cast<long>(game.best_score),
                  game.best_holder, game.bonus, static_cast<long>(game.score));
    std::memcpy(state.status_lines[TOP_STATUS_LINE].text, formatted, STATUS_LINE_LENGTH);
    shown.status_changed = 0;
}

void draw_status_lines(const ShownGame& shown) {
    if (!shown.active) return;
    for (int n = 0; n < STATUS_LINE_COUNT; ++n) {
        StatusLine& line = state.status_lines[n];
        for (int i = 0; i < STATUS_LINE_LENGTH; ++i) {
            if (line.text[i] == line.on_screen[i]) continue;
            line.on_screen[i] = line.text[i];
            platform::draw_glyph(STATUS_LINE_X + platform::GLYPH_WIDTH * i, STATUS_LINE_Y[n], line.text[i]);
            line.changed = true;
        }
    }
}

}  // namespace frame
