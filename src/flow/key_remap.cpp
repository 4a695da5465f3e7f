#include "flow/key_remap.h"

#include <cstdio>

#include "files/config.h"
#include "files/data_dir.h"
#include "flow/play_keys.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/key_names.h"
#include "platform/present.h"
#include "platform/video.h"

namespace flow {

namespace {

constexpr int HEADER_Y = 40;
constexpr int LINE_BYTES = 96;
constexpr int LINE_COLUMNS = 80;

// One row: its prompt and the two Settings members it sets. The member pointers let drawing,
// swapping and storing use the same code for every row; the row number is the index into the
// table.
struct Binding {
    const char* prompt;
    int files::Settings::*key;
    int files::Settings::*pad;
};

constexpr Binding bindings[REMAP_ROWS] = {
    {"key for moving up", &files::Settings::upkey, &files::Settings::padup},
    {"key for moving down", &files::Settings::downkey, &files::Settings::paddown},
    {"key for moving left", &files::Settings::leftkey, &files::Settings::padleft},
    {"key for moving right", &files::Settings::rightkey, &files::Settings::padright},
    {"key for digging left", &files::Settings::digleftkey, &files::Settings::paddigleft},
    {"key for digging right", &files::Settings::digrightkey, &files::Settings::paddigright},
};

// The line in full width, so that a shorter name wipes a longer one.
void draw_line(int y, const char* text) {
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "%-*.*s", LINE_COLUMNS, LINE_COLUMNS, text);
    platform::draw_text(line, 0, y);
}

void draw_row(int row, bool answered) {
    char line[LINE_BYTES] = {};
    if (answered) {
        char key[platform::KEY_NAME_BYTES];
        char pad[platform::KEY_NAME_BYTES];
        platform::key_name(files::settings.*bindings[row].key, key);
        platform::key_name(files::settings.*bindings[row].pad, pad);
        std::snprintf(line, sizeof line, "Press %s:%s / %s", bindings[row].prompt, key, pad);
    } else {
        std::snprintf(line, sizeof line, "Press %s:", bindings[row].prompt);
    }
    draw_line(REMAP_FIRST_ROW_Y + REMAP_ROW_HEIGHT * row, line);
}

void show_message(const char* text) {
    draw_line(REMAP_MESSAGE_Y, text);
    platform::update_screen();
}

void refuse(int code, const char* reason) {
    char name[platform::KEY_NAME_BYTES];
    platform::key_name(code, name);
    char message[LINE_BYTES];
    std::snprintf(message, sizeof message, "%s %s - press another key", name, reason);
    show_message(message);
}

// Binds `code` to the row; a row that had it gets the row's old one, so no
// key ever stands for two moves. True when another row changed.
bool bind(int row, int code) {
    int files::Settings::*field = platform::is_pad_code(code) ? bindings[row].pad : bindings[row].key;
    // Saved before anything is overwritten, since a row that gives up `code` receives it. With up
    // on A and down on B, answering B for up leaves up on B and down on A.
    const int old = files::settings.*field;
    bool swapped = false;
    for (int r = 0; r < REMAP_ROWS; ++r) {
        int files::Settings::*other = platform::is_pad_code(code) ? bindings[r].pad : bindings[r].key;
        if (r == row || files::settings.*other != code) continue;
        files::settings.*other = old;
        swapped = true;
        // Rows above already stand on the screen with their old name. In a full remap the rows
        // below are drawn when their turn comes.
        if (r < row) draw_row(r, true);
    }
    files::settings.*field = code;
    return swapped;
}

enum class Answer { WAITING, TAKEN, KEPT };

// The batch's keys in order: modifiers wait for the key they come with, a
// key play uses is refused, the first other key is the answer.
Answer take_batch(int row, int keys) {
    int modifier = 0;
    for (int i = 0; i < keys; ++i) {
        const int code = platform::pressed_key(i);
        if (code == platform::KEY_ESCAPE) return Answer::KEPT;
        if (platform::is_modifier(code)) {
            modifier = code;
        } else if (code == platform::KEY_UNLISTED) {
            refuse(code, "is not known to the game");
            return Answer::WAITING;
        } else if (used_by_play(code)) {
            refuse(code, "is used by the game");
            return Answer::WAITING;
        } else {
            show_message(bind(row, code) ? "swapped with the key it was bound to" : "");
            return Answer::TAKEN;
        }
    }
    refuse(modifier, "cannot be used on its own");
    return Answer::WAITING;
}

// The questions under way: the row asked now, the last to ask, whether the
// configuration is written at the end, and who hears the end.
struct RemapTask {
    int row;
    int last_row;
    bool write;
    RemapDone done;
};

RemapTask task;

void ask_row(int row) {
    draw_row(row, false);
    platform::update_screen();
}

bool write_configuration() {
    char path[files::PATH_CAPACITY];
    return files::user_file_path(files::CONFIG_FILE_NAME, path) && files::write_config(path);
}

}  // namespace

void start_key_remap(RemapDone done) {
    platform::clear_screen();
    draw_line(HEADER_Y, "A key, or a button of the game controller, for each move. Escape keeps one.");
    task = RemapTask{0, REMAP_ROWS - 1, true, done};
    ask_row(0);
}

void start_key_question(int row, RemapDone done) {
    task = RemapTask{row, row, false, done};
    ask_row(row);
}

void key_remap_step(frame::ShownGame& shown) {
    const int keys = platform::pressed_count();
    if (keys == 0 || take_batch(task.row, keys) == Answer::WAITING) return;
    draw_row(task.row, true);
    platform::update_screen();
    if (task.row < task.last_row) {
        ask_row(++task.row);
        return;
    }
    // The callback comes last and the task is not read after it, so it can start another question.
    // A single question reports true, because nothing had to be written.
    task.done(shown, !task.write || write_configuration());
}

}  // namespace flow
