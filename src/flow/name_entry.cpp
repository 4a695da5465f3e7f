#include "flow/name_entry.h"

#include <cstdio>
#include <cstring>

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
constexpr int NOTE_CELLS = 4;
constexpr const char* FULL_NOTE = "FULL";  // after the cursor once the text is as long as it may be
constexpr const char* NO_NOTE = "    ";

enum class Outcome { EDITING, ACCEPTED, CANCELLED };

struct Entry {
    char working[ENTRY_LINE_BYTES];  // the prompt, then the text
    int prompt_length;
    int n;        // characters of text
    int longest;  // what the field and the screen hold
};

// Shown only when the font can draw it: anything else would show as a box.
bool typeable(int key) {
    return key >= FIRST_PRINTABLE && key <= LAST_PRINTABLE &&
           platform::glyph_of(static_cast<char>(key)) != platform::MISSING_GLYPH;
}

// The line with its cursor; a full text says so after the cursor, and the
// blanks after it wipe that note again once a character is taken back.
void draw_entry_line(const Entry& e) {
    char line[ENTRY_LINE_BYTES + CURSOR_CELLS + NOTE_CELLS + 1];
    std::snprintf(line, sizeof line, "%s# %s", e.working, e.n >= e.longest ? FULL_NOTE : NO_NOTE);
    // Nothing is drawn past the right edge of the screen.
    if (std::strlen(line) > static_cast<size_t>(SCREEN_COLUMNS)) line[SCREEN_COLUMNS] = '\0';
    platform::draw_text(line, 0, ENTRY_LINE_Y);
    platform::update_screen();
}

Outcome apply_key(Entry& e, int key) {
    if (key == platform::KEY_ESCAPE) return Outcome::CANCELLED;
    if (key == platform::KEY_RETURN) return Outcome::ACCEPTED;
    if (key == platform::KEY_BACKSPACE) {
        if (e.n > 0) e.working[e.prompt_length + --e.n] = '\0';
    } else if (typeable(key) && e.n < e.longest) {
        e.working[e.prompt_length + e.n++] = static_cast<char>(key);
        e.working[e.prompt_length + e.n] = '\0';
    }
    return Outcome::EDITING;
}

// The entry under way: its text, the field it came from and who hears the end.
struct EntryTask {
    Entry entry;
    char* field;
    EntryDone done;
};

EntryTask task;

void wipe_entry_line() {
    char blanks[WIPE_COLUMNS + 1];
    std::snprintf(blanks, sizeof blanks, "%-72s", "");
    platform::draw_text(blanks, 0, ENTRY_LINE_Y);
}

}  // namespace

void start_text_entry(char* field, int size, const char* prompt, EntryDone done) {
    Entry& e = task.entry;
    e = Entry{};
    std::snprintf(e.working, sizeof e.working, "%s", prompt);
    e.prompt_length = static_cast<int>(std::strlen(e.working));
    // The field may hold more than fits after the prompt; the rest is cut.
    std::snprintf(e.working + e.prompt_length, sizeof e.working - e.prompt_length, "%.*s", size > 0 ? size - 1 : 0,
                  field);
    e.n = static_cast<int>(std::strlen(e.working)) - e.prompt_length;
    // The text stays within the field and the cursor and its note within the screen.
    const int room = SCREEN_COLUMNS - CURSOR_CELLS - NOTE_CELLS - e.prompt_length;
    e.longest = size - 1 < room ? size - 1 : room;
    task.field = field;
    task.done = done;
    draw_entry_line(e);
}

void text_entry_step(frame::ShownGame& shown) {
    Entry& e = task.entry;
    const int keys = platform::pressed_count();
    if (keys == 0) return;
    Outcome outcome = Outcome::EDITING;
    // Every key of the frame in the order typed, each with its own Shift.
    for (int i = 0; i < keys && outcome == Outcome::EDITING; ++i) outcome = apply_key(e, platform::pressed_key(i));
    if (outcome == Outcome::EDITING) {
        draw_entry_line(e);
        return;
    }
    if (outcome == Outcome::ACCEPTED) std::memcpy(task.field, e.working + e.prompt_length, e.n + 1);
    wipe_entry_line();
    task.done(shown, outcome == Outcome::ACCEPTED);
}

}  // namespace flow
