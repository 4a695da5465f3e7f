#include "app/frame_tick.h"

#include <algorithm>
#include <cstdio>

#include "app/page_import.h"
#include "app/program_state.h"
#include "app/window_choice.h"
#include "flow/bottom_line.h"
#include "flow/game_hold.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "picture/picture_writer.h"
#include "picture/screenshot.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_tables.h"
#include "platform/present.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace app {

ProgramState program;

namespace {

constexpr int SCREENSHOT_NOTE_FRAMES = 100;  // 2 seconds
constexpr int SCREENSHOT_NOTE_BYTES = 64;
constexpr const char* SCREENSHOT_SAVED_NOTE = "SCREENSHOT SAVED AS %s";
constexpr const char* SCREENSHOT_FAILED_NOTE = "THE SCREENSHOT COULD NOT BE SAVED: SEE ERROR.LOG";

// Alt+c: the screen as it is, then, where the screen has a row for notes,
// where the picture went.
void take_screenshot() {
    const picture::Screenshot shot = picture::save_screenshot();
    if (!flow::on_game_screen()) return;
    char note[SCREENSHOT_NOTE_BYTES];
    if (shot.result == picture::PICTURE_WRITTEN) {
        std::snprintf(note, sizeof note, SCREENSHOT_SAVED_NOTE, shot.png_name);
    } else {
        std::snprintf(note, sizeof note, "%s", SCREENSHOT_FAILED_NOTE);
    }
    flow::show_bottom_note(note, SCREENSHOT_NOTE_FRAMES);
}

// A still screen (the title menu, a question) changes only when the player
// acts. Once a frame there has shown nothing new, no sound plays and no note
// waits to be taken away, the program sleeps until input comes instead of
// waking for every tick.
bool waits_for_input() {
    return program.last_frame_quiet && frame::current_mode().may_sleep && !platform::sound_busy() &&
           !flow::bottom_note_showing();
}

int pointer_origin_x() { return frame::state.pointer.x - POINTER_HALF; }
int pointer_origin_y() { return frame::state.pointer.y - POINTER_HALF; }

bool quit_pressed() {
    const bool asked = platform::key_pressed(platform::KEY_ALT_Q) || platform::key_pressed(platform::KEY_ALT_X) ||
                       platform::input.report.quit_requested;
    return asked && platform::quit_request_accepted();
}

// Pumps input until the timer's tick has arrived. The desktop sleeps until
// the tick is due; the handheld polls.
bool wait_for_tick() {
    do {
#ifdef QUARRIMOX_HANDHELD
        platform::post_due_tick();
        platform::pump_events();
#else
        platform::wait_and_pump_events();
#endif
        if (quit_pressed()) return false;
    } while (!platform::input.report.tick_arrived);
    return true;
}

// Alt+Return on the desktop: window and full screen swap, the new display
// gets every pixel, and the next start opens the same way.
void toggle_window_mode() {
    if (!platform::key_pressed(platform::KEY_ALT_RETURN)) return;
    if (!platform::toggle_fullscreen()) return;
    frame::request_full_update();
    remember_fullscreen(platform::is_fullscreen());
}

void update_pointer() {
    frame::state.pointer.buttons =
        (platform::mouse_held(platform::MOUSE_LEFT) ? 1 : 0) | (platform::mouse_held(platform::MOUSE_RIGHT) ? 2 : 0);
    frame::state.pointer.clicks = (platform::mouse_clicked(platform::MOUSE_LEFT) ? 1 : 0) |
                                  (platform::mouse_clicked(platform::MOUSE_RIGHT) ? 2 : 0);
    frame::state.pointer.x = std::clamp(platform::mouse_x(), POINTER_MIN_X, POINTER_MAX_X);
    frame::state.pointer.y = std::clamp(platform::mouse_y(), POINTER_MIN_Y, POINTER_MAX_Y);
}

// The game's own arrow shows only where the mouse does something (the two
// editors) and only while the pointer is inside the window: elsewhere it
// would sit on the play field, or stay stuck at the edge it left by.
bool pointer_shown() { return platform::mouse_inside() && frame::current_mode().shows_pointer; }

void draw_pointer() {
    platform::save_under(pointer_origin_x(), pointer_origin_y(), platform::POINTER_SAVE_AREA);
    platform::draw_tile(pointer_origin_x(), pointer_origin_y(), POINTER_TILE);
    frame::push_dirty(pointer_origin_x(), pointer_origin_y());
}

void remove_pointer() {
    platform::restore_under(pointer_origin_x(), pointer_origin_y(), platform::POINTER_SAVE_AREA);
    frame::push_dirty(pointer_origin_x(), pointer_origin_y());
}

}  // namespace

int frame_tick() {
    frame::state.frame_counter += 1;
    platform::input.report.tick_arrived = false;
    platform::begin_frame_input();
    // The ticks slept through count as frames that changed nothing.
    if (waits_for_input()) frame::state.frame_counter += static_cast<uint8_t>(platform::wait_for_input());
    if (!wait_for_tick()) return FRAME_QUIT;
    const int updates_before = platform::display_updates();
    toggle_window_mode();
    update_pointer();

    frame::erase_sprites();
    const frame::Mode& mode = frame::current_mode();
    // The mode's drawing (the editors') comes before the game's tick.
    if (mode.draw_step != nullptr) mode.draw_step(program.shown);
    // Paused, or between levels while a jingle plays: the game stands still.
    const bool held = flow::hold_game(program.shown);
    const bool ticks = mode.runs_game && program.shown.active && !held;
    if (ticks) frame::step_shown_game(program.shown);
    if (mode.runs_game) {
        frame::format_status_line(program.shown);
        frame::draw_status_lines(program.shown);
    }
    if (ticks) frame::update_play_sprites(program.shown.game);
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    const bool pointer = pointer_shown();
    if (pointer) draw_pointer();
    frame::present_frame();
    if (pointer) remove_pointer();

    // The step of the mode current now: a drawing step may have switched it.
    if (const frame::ModeStep step = frame::current_mode().step) step(program.shown);
    if (platform::key_pressed(platform::KEY_ALT_C)) take_screenshot();
    take_page_imports(program.shown);
    // Menus and editors run no game: the sound output rests there once quiet.
    if (!program.shown.active) platform::rest_audio();
    program.last_frame_quiet = platform::display_updates() == updates_before;
    return FRAME_GO_ON;
}

bool start_timer() { return platform::start_frame_timer(); }

void stop_timer() { platform::stop_frame_timer(); }

bool timer_running() { return platform::frame_timer_running(); }

frame::ShownGame& shown_game() { return program.shown; }

}  // namespace app
