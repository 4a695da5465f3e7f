#include "app/status_lines.h"

#include <cstring>

namespace app {

// Both lines are copied on the first frame.
StatusLine status_lines[STATUS_LINE_COUNT] = {{{}, {}, true}, {{}, {}, true}};

void clear_status_lines() {
    for (StatusLine& line : status_lines) {
        std::memset(line.text, 0, sizeof line.text);
        std::memset(line.on_screen, 0, sizeof line.on_screen);
    }
}

}  // namespace app
