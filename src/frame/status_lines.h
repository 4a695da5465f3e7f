// The two 72-character status lines at the top and bottom of the play field.
#pragma once

namespace frame {

struct ShownGame;

constexpr int STATUS_LINE_LENGTH = 72;
constexpr int STATUS_LINE_COUNT = 2;  // 0 top (game status), 1 bottom (stays blank)
constexpr int TOP_STATUS_LINE = 0;
constexpr int BOTTOM_STATUS_LINE = 1;
constexpr int STATUS_LINE_X = 32;
constexpr int STATUS_LINE_Y[STATUS_LINE_COUNT] = {24, 444};
constexpr int STATUS_LINE_WIDTH = 8 * STATUS_LINE_LENGTH;  // one glyph per character
constexpr int STATUS_LINE_HEIGHT = 12;

// The top line's text from the level, the best score and its holder, the bonus
// and the score. A holder of at most 15 characters gives exactly 72.
constexpr const char* STATUS_LINE_FORMAT = "LEVEL %04d       BEST %05ld  %-18sBONUS %03d00   SCORE %05ld";

struct StatusLine {
    char text[STATUS_LINE_LENGTH];       // what should be shown
    char on_screen[STATUS_LINE_LENGTH];  // what the surface shows now
    bool changed;                        // copy the line's rectangle this frame
};

// Empties both lines and their on-screen copies (level preparation).
void clear_status_lines();

// While a level is played or replayed and the game status has changed: the
// top line's text formatted afresh, and the change noted as handled.
void format_status_line(ShownGame& shown);

// While a level is played or replayed: every character that differs from the
// surface is drawn, and its line marked for copying to the display.
void draw_status_lines(const ShownGame& shown);

}  // namespace frame
