/*
 * Describes each screen as a row of function pointers and flags, which install_modes hands to the
 * frame layer. In each frame, frame_tick runs the current row's draw step before the game's tick
 * and the sprites, and its step after the picture is presented; a null in either column is
 * skipped. The flags decide whether the pointer shows, whether the loop may sleep until input, and
 * whether the game is ticked. No row sets both the sleep and the game flag: a sleeping loop would
 * hold back the game's ticks too.
 */
#include "app/mode_table.h"

#include "flow/attract.h"
#include "flow/help_screen.h"
#include "flow/hint.h"
#include "flow/key_remap.h"
#include "flow/level_select.h"
#include "flow/level_summary.h"
#include "flow/name_entry.h"
#include "flow/play.h"
#include "gfx_editor/graphics_editor.h"
#include "level_editor/editor_solver.h"
#include "level_editor/level_editor.h"

namespace app {

using frame::Mode;

// One row per screen. The try-out and the found run's replay start as play
// and attract mode show a level; their steps are the level editor's.
constexpr Mode MODE_TABLE[frame::MODE_COUNT] = {
    // id                           enter                               draw step                              step                           pointer sleep  game   game screen
    {frame::MODE_NONE,              nullptr,                            nullptr,                               nullptr,                       false,  false, false, false},
    {frame::MODE_ATTRACT,           flow::enter_attract,                nullptr,                               flow::attract_step,            false,  false, true,  true},
    {frame::MODE_MENU,              flow::enter_menu,                   nullptr,                               flow::menu_step,               true,   true,  false, true},
    {frame::MODE_LEVEL_SELECT,      flow::enter_level_select,           nullptr,                               flow::level_select_step,       true,   true,  false, true},
    {frame::MODE_PLAY,              nullptr,                            nullptr,                               flow::play_step,               false,  false, true,  true},
    {frame::MODE_SUMMARY,           nullptr,                            nullptr,                               flow::summary_step,            true,   true,  false, false},
    {frame::MODE_NAME_ENTRY,        nullptr,                            nullptr,                               flow::text_entry_step,         false,  true,  false, false},
    {frame::MODE_KEY_REMAP,         nullptr,                            nullptr,                               flow::key_remap_step,          false,  true,  false, false},
    {frame::MODE_GRAPHICS_EDITOR,   gfx_editor::enter_graphics_editor,  gfx_editor::graphics_editor_draw_step, gfx_editor::graphics_editor_step, true, false, false, false},
    {frame::MODE_LEVEL_EDITOR,      level_editor::enter_editor,         level_editor::editor_draw_step,        level_editor::editor_step,     true,   false, false, false},
    {frame::MODE_TRYOUT,            flow::start_play,                   nullptr,                               level_editor::tryout_step,     false,  false, true,  true},
    {frame::MODE_FOUND_RUN,         flow::show_prepared_level,          nullptr,                               level_editor::found_run_step,  false,  false, true,  true},
    {frame::MODE_PROGRESS_TABLE,    flow::enter_progress_table,         nullptr,                               flow::progress_table_step,     true,   true,  false, false},
    {frame::MODE_HELP,              flow::enter_help,                   nullptr,                               flow::help_step,               true,   true,  false, false},
    {frame::MODE_HINT,              flow::enter_hint,                   nullptr,                               flow::hint_step,               false,  false, false, true},
};

namespace {

// Evaluated by the compiler through the static_assert in install_modes, so a misplaced row stops
// the build. With the attract and menu rows swapped, index 1 would hold MODE_MENU, which is 2, and
// the result is false. A row left out at the end is caught as well: the array keeps MODE_COUNT
// elements, and the unfilled one has id 0 at a higher index.
constexpr bool rows_in_order() {
    for (int i = 0; i < frame::MODE_COUNT; ++i) {
        if (MODE_TABLE[i].id != i) return false;
    }
    return true;
}

}  // namespace

// start_program calls this before its first switch_mode, which needs the table to find the attract
// row. The table has static storage, so it stays valid for the whole run.
void install_modes() {
    static_assert(rows_in_order(), "each mode's row stands at its id");
    frame::install_mode_table(MODE_TABLE);
}

}  // namespace app
