#include "flow/hint.h"

#include <cstdio>

#include "flow/bottom_line.h"
#include "flow/hint_way.h"
#include "flow/pause.h"
#include "flow/play.h"
#include "flow/play_keys.h"
#include "frame/dirty_rects.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/input.h"

namespace flow {

namespace {

// The keys play acts on that also end the hint; play then acts on them.
constexpr int PLAY_ON_KEYS[] = {KEY_KILL, KEY_LEAVE, KEY_PREVIOUS_LEVEL, KEY_NEXT_LEVEL, KEY_REWIND, PAD_REWIND};

// A line on the row under the field that stays until the hint ends.
void show_hint_line(frame::ShownGame& shown, const char* text) {
    std::snprintf(shown.hint.line, sizeof shown.hint.line, "%s", text);
    shown.hint.line_covered = false;
    show_bottom_note(text, 0);
}

// A note (the volume, a screenshot) may stand over the hint's line for a
// while; the line comes back after it.
void keep_hint_line(frame::ShownGame& shown) {
    if (bottom_note_showing()) {
        shown.hint.line_covered = true;
        return;
    }
    if (!shown.hint.line_covered) return;
    shown.hint.line_covered = false;
    show_bottom_note(shown.hint.line, 0);
}

bool play_key_pressed() {
    for (int key : PLAY_ON_KEYS) {
        if (platform::key_pressed(key)) return true;
    }
    return false;
}

// Draws over the field as if the sprites had been drawn last: they go, the
// drawing is made, they come back over it.
void draw_under_sprites(const frame::ShownGame& shown, const HintWay* way) {
    frame::erase_sprites();
    if (way != nullptr) {
        draw_hint_way(*way);
    } else {
        frame::draw_play_field(shown.game, true);
    }
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    frame::request_full_update();
}

void show_answer(frame::ShownGame& shown, solver::HintStatus status) {
    if (status == solver::HintStatus::NO_WAY) {
        show_hint_line(shown, HINT_NO_WAY_TEXT);
        return;
    }
    if (status != solver::HintStatus::FOUND) {
        show_hint_line(shown, HINT_NOT_FOUND_TEXT);
        return;
    }
    const HintWay way = trace_hint_way(shown.game, frame::hint_job_result(shown.hint));
    draw_under_sprites(shown, &way);
    const int tenths = way.ticks_to_pass * 10 / frame::TICKS_PER_SECOND;
    char line[frame::STATUS_LINE_LENGTH + 1];
    std::snprintf(line, sizeof line, HINT_FOUND_TEXT, tenths / 10, tenths % 10);
    show_hint_line(shown, line);
    shown.practice = true;
}

// Back to play, the drawing gone: paused, or playing on at once.
void leave_hint(frame::ShownGame& shown, bool paused) {
    frame::stop_hint_job(shown.hint);
    draw_under_sprites(shown, nullptr);
    shown.paused = paused;
    show_bottom_rest(shown);
    frame::set_mode(frame::MODE_PLAY);
}

}  // namespace

void enter_hint(frame::ShownGame& shown) {
    shown.paused = false;
    show_hint_line(shown, HINT_SEARCHING_TEXT);
    frame::start_hint_job(shown.hint, shown.game, shown.movie);
}

void hint_step(frame::ShownGame& shown) {
    keep_hint_line(shown);
    if (platform::key_pressed(platform::KEY_ESCAPE)) {
        leave_hint(shown, true);
        return;
    }
    if (play_key_pressed()) {
        leave_hint(shown, false);
        play_step(shown);
        return;
    }
    if (move_key_pressed()) {
        leave_hint(shown, false);
        return;
    }
    if (!shown.hint.search) return;  // the answer is shown
    const solver::HintStatus status = frame::poll_hint_job(shown.hint);
    if (status == solver::HintStatus::SEARCHING) return;
    show_answer(shown, status);
    // The answer is on the screen; the search's tables go.
    frame::stop_hint_job(shown.hint);
}

}  // namespace flow
