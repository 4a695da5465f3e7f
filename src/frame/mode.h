// The program's screens as values. A mode is one row of the program's mode
// table: what it does each frame and how the frame loop treats it. The frame
// loop calls the current mode once per frame; no screen runs a loop of its
// own, so every screen keeps its pointer, notes and window events going.
#pragma once

namespace frame {

struct ShownGame;

// Every screen of the program. A new screen gets a name here, its steps in
// a file of flow/ (or an editor's folder) and its row in app/mode_table.cpp.
enum ModeId {
    MODE_NONE,              // nothing runs (a test's bare frame loop)
    MODE_ATTRACT,           // the recorded runs replayed level after level
    MODE_MENU,              // the title menu
    MODE_LEVEL_SELECT,      // the levels as pictures, one chosen to play or watch
    MODE_PLAY,              // a person plays a level
    MODE_SUMMARY,           // the score of a passed level
    MODE_NAME_ENTRY,        // the player name typed under the menu
    MODE_KEY_REMAP,         // the six move keys asked for in turn
    MODE_GRAPHICS_EDITOR,   // the tiles repainted
    MODE_LEVEL_EDITOR,      // a level drawn
    MODE_TRYOUT,            // the level editor's drawing played
    MODE_FOUND_RUN,         // the run the solver found for the drawing, replayed
    MODE_PROGRESS_TABLE,    // every level of the pack with its progress, from the level select
    MODE_HELP,              // the keys of every screen, the player's own among them
    MODE_HINT,              // play held while a way on is searched for and shown
    MODE_COUNT
};

using ModeStep = void (*)(ShownGame& shown);

struct Mode {
    ModeId id;             // its row in the table
    ModeStep enter;        // draws the screen when the mode is switched to; may be null
    ModeStep draw_step;    // each frame before the game's tick (the editors' drawing); may be null
    ModeStep step;         // each frame after the display is updated: keys and moves; may be null
    bool shows_pointer;    // the game's own arrow, where the mouse does something
    bool may_sleep;        // still until input: a quiet frame lets the loop sleep until input comes
    bool runs_game;        // the shown game ticks in this mode (played or replayed)
    bool game_screen;      // the play field or the title menu: volume keys and the note row
};

// The program's table, indexed by ModeId (installed once at start).
void install_mode_table(const Mode* table);

// Makes `id` the current mode and runs its enter step.
void switch_mode(ShownGame& shown, ModeId id);

// Makes `id` the current mode without its enter step: the caller has drawn
// the screen already.
void set_mode(ModeId id);

ModeId current_mode_id();
const Mode& current_mode();

}  // namespace frame
