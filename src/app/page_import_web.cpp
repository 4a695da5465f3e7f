// In a browser tab the page writes a file the player picked or dropped into
// the game's file system and queues it (web/import.js); the frame loop takes
// it in here, inside the program's own run, so that the saves it makes may
// wait for the browser's storage as every save does.
#include "app/page_import.h"

#include <emscripten.h>

#include "archive/pack_import.h"
#include "files/data_dir.h"
#include "flow/bottom_line.h"
#include "frame/mode.h"

namespace app {

namespace {

constexpr int IMPORT_NOTE_FRAMES = 200;  // 4 seconds

// The path of the first file waiting, written into `path`; false when none waits.
EM_JS(int, page_waiting_import, (char* path, int capacity), {
    var waiting = Module.waitingImport();
    if (waiting === null) return 0;
    stringToUTF8(waiting, path, capacity);
    return 1;
});

EM_JS(void, page_import_line, (const char* line), {
    Module.sayImportLine(UTF8ToString(line));
});

EM_JS(void, page_import_done, (int result), {
    Module.importDone(result);
});

const char* outcome_note(archive::ImportResult result) {
    switch (result) {
        case archive::IMPORT_PACK_ADDED: return "IMPORTED A NEW LEVEL PACK";
        case archive::IMPORT_LEVEL_ADDED: return "IMPORTED A LEVEL INTO YOUR LEVELS";
        case archive::IMPORT_RUN_MERGED: return "IMPORTED A BETTER RUN OF ONE OF YOUR LEVELS";
        case archive::IMPORT_NOTHING_NEW: return "NOTHING NEW TO IMPORT";
        case archive::IMPORT_REFUSED: return "NOT IMPORTED: THE PAGE SAYS WHY";
        case archive::IMPORT_NOT_SAVED: return "THE IMPORT COULD NOT BE SAVED: THE PAGE SAYS WHY";
    }
    return "";
}

bool changes_levels(archive::ImportResult result) {
    return result == archive::IMPORT_PACK_ADDED || result == archive::IMPORT_LEVEL_ADDED ||
           result == archive::IMPORT_RUN_MERGED;
}

// A screen that lists the packs or counts what is passed reads them again.
void show_what_came_in(frame::ShownGame& shown) {
    const frame::ModeId id = frame::current_mode_id();
    if (id == frame::MODE_MENU || id == frame::MODE_LEVEL_SELECT) frame::switch_mode(shown, id);
}

}  // namespace

void take_page_imports(frame::ShownGame& shown) {
    char path[files::PATH_CAPACITY];
    while (page_waiting_import(path, sizeof path) != 0) {
        const archive::ImportResult result = archive::import_level_file(path, page_import_line);
        if (changes_levels(result)) show_what_came_in(shown);
        if (flow::on_game_screen()) flow::show_bottom_note(outcome_note(result), IMPORT_NOTE_FRAMES);
        page_import_done(result);
    }
}

}  // namespace app

// The most the page reads of a file: one byte more than the import takes, so
// that a larger file is told as such without being read whole.
extern "C" EMSCRIPTEN_KEEPALIVE long page_import_limit() { return archive::MAX_IMPORT_FILE_BYTES + 1; }
