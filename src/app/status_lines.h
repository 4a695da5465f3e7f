// The two 72-character status lines at the top and bottom of the play field.
#pragma once

namespace app {

constexpr int STATUS_LINE_LENGTH = 72;
constexpr int STATUS_LINE_COUNT = 2;  // 0 top (game status), 1 bottom (stays blank)

struct StatusLine {
    char text[STATUS_LINE_LENGTH];       // what should be shown
    char on_screen[STATUS_LINE_LENGTH];  // what the surface shows now
    bool changed;                        // copy the line's rectangle this frame
};

extern StatusLine status_lines[STATUS_LINE_COUNT];

// Empties both lines and their on-screen copies (level preparation).
void clear_status_lines();

}  // namespace app
