#include "flow/name_entry.h"

#include <cstdio>
#include <cstring>

#include "flow/key_wait.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/present.h"

namespace flow {

namespace {

constexpr int FIRST_PRINTABLE = 32;
constexpr int LAST_PRINTABLE = 126;
constexpr int SCREEN_COLUMNS = platform::SCREEN_WIDTH / platform::GLYPH_WIDTH;  // 80
constexpr int CURSOR_CELLS = 2;  // "#" and the blank that wipes a deleted character
constexpr int WIPE_COLUMNS = 72;

void draw_entry_line(const char* working) {
    char line[ENTRY_LINE_BYTES + CURSOR_CELLS + 1];
    std::snprintf(line, sizeof line, "%s# ", working);
    // Nothing is drawn past the right edge of the screen.
    line[SCREEN_COLUMNS] = '\0';
    platform::draw_text(line, 0, ENTRY_LINE_Y);
    platform::update_screen();
}

}  // namespace

void text_entry(char* field, int size, const char* prompt) {
    char working[ENTRY_LINE_BYTES];
    std::snprintf(working, sizeof working, "%s", prompt);
    const int prompt_length = static_cast<int>(std::strlen(working));
    // The field may hold more than fits after the prompt; the rest is cut.
    std::snprintf(working + prompt_length, sizeof working - prompt_length, "%.*s", size > 0 ? size - 1 : 0, field);
    int n = static_cast<int>(std::strlen(working)) - prompt_length;
    // The text stays within the field and the cursor within the screen.
    const int room = SCREEN_COLUMNS - CURSOR_CELLS - prompt_length;
    const int longest = size - 1 < room ? size - 1 : room;

    for (;;) {
        draw_entry_line(working);
        const int key = wait_for_key();
        if (key == platform::KEY_ESCAPE) break;
        if (key == platform::KEY_RETURN) {
            std::memcpy(field, working + prompt_length, n + 1);
            break;
        }
        if (key == platform::KEY_BACKSPACE) {
            if (n > 0) working[prompt_length + --n] = '\0';
        } else if (key >= FIRST_PRINTABLE && key <= LAST_PRINTABLE && n < longest) {
            working[prompt_length + n++] = static_cast<char>(key);
            working[prompt_length + n] = '\0';
        }
    }
    char blanks[WIPE_COLUMNS + 1];
    std::snprintf(blanks, sizeof blanks, "%-72s", "");
    platform::draw_text(blanks, 0, ENTRY_LINE_Y);
}

}  // namespace flow
