/*
 * Tracks two things from the start of an attempt: which bound keys were already down, and whether
 * the line of keys is waiting, on screen or gone. Both live in one file-wide state, so a new
 * attempt must reset them. begin_attempt only decides that the line is due; attempt_start_step,
 * run each frame, draws it while bonus_frozen is set and blanks it afterwards.
 */
#include "flow/attempt_start.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "archive/practice_passes.h"
#include "files/config.h"
#include "flow/bottom_line.h"
#include "flow/level_select.h"
#include "flow/move_bindings.h"
#include "flow/play_keys.h"
#include "frame/mode.h"
#include "platform/input.h"
#include "platform/key_names.h"

namespace flow {

namespace {

enum class KeyLine { NONE, DUE, SHOWN };

struct AttemptStart {
    uint32_t held_over;  // bit 2m: move m's key, bit 2m + 1: its controller button
    KeyLine key_line;
};

AttemptStart attempt = {0, KeyLine::NONE};

// Bit 5, for example, is move 2's controller button: 5 / 2 = 2, and the odd remainder picks pad.
// The settings are read at each call.
int binding_code(int bit) {
    const MoveBinding& move = MOVE_BINDINGS[bit / 2];
    return files::settings.*(bit % 2 == 0 ? move.key : move.pad);
}

// held_over has 32 bits, so MOVE_COUNT can be 16 at most.
constexpr int BINDING_BITS = 2 * MOVE_COUNT;

void forget_let_go() {
    for (int bit = 0; bit < BINDING_BITS; ++bit) {
        const int code = binding_code(bit);
        // A key pressed anew this frame reads as held too, so the press has to be tested as well.
        if (!platform::key_held(code) || platform::key_pressed(code)) attempt.held_over &= ~(1u << bit);
    }
}

void show_key_line(bool shown) {
    char line[KEY_LINE_BYTES];
    format_key_line(line, sizeof line);
    draw_lower_row(shown ? line : "", static_cast<int>(std::strlen(line)));
}

}  // namespace

void format_key_line(char* out, int size) {
    char names[MOVE_COUNT][platform::KEY_NAME_BYTES];
    for (int m = 0; m < MOVE_COUNT; ++m) platform::key_name(files::settings.*MOVE_BINDINGS[m].key, names[m]);
    char pause[platform::KEY_NAME_BYTES];
    char restart[platform::KEY_NAME_BYTES];
    platform::key_name(KEY_PAUSE_PLAY, pause);
    platform::key_name(KEY_KILL, restart);
    std::snprintf(out, static_cast<size_t>(size), "%s/%s/%s/%s MOVE   %s/%s DIG   %s PAUSE   %s RESTART", names[0],
                  names[1], names[2], names[3], names[4], names[5], pause, restart);
}

void hold_over_moves() {
    attempt.held_over = 0;
    for (int bit = 0; bit < BINDING_BITS; ++bit) {
        if (platform::key_held(binding_code(bit))) attempt.held_over |= 1u << bit;
    }
}

bool fresh_key_held(int code) {
    if (!platform::key_held(code)) return false;
    for (int bit = 0; bit < BINDING_BITS; ++bit) {
        if ((attempt.held_over & (1u << bit)) == 0 || binding_code(bit) != code) continue;
        if (!platform::key_pressed(code)) return false;
        // The loop goes on after this, since two moves bound to the same code have a bit each.
        attempt.held_over &= ~(1u << bit);
    }
    return true;
}

void begin_attempt(const frame::ShownGame& shown) {
    if (frame::current_mode_id() == frame::MODE_TRYOUT || !shown.live_play) return;
    // A passed level 1 ends both; only then is the whole archive not asked.
    archive::PracticePasses passes;
    archive::read_practice_passes(shown.pack, &passes);
    const bool level_one_passed = archive::pack_level_passed(shown.pack, passes, 1);
    // With no level passed the line is due on level 3 too; with only level 2 passed it is due on
    // level 1 alone.
    const bool due = !level_one_passed && (shown.level == 1 || level_progress(shown.pack).passed == 0);
    // The old line is blanked before the state is overwritten, since under NONE the step would
    // never take it away.
    if (attempt.key_line == KeyLine::SHOWN) show_key_line(false);
    attempt.key_line = due ? KeyLine::DUE : KeyLine::NONE;
}

void attempt_start_step(const frame::ShownGame& shown) {
    forget_let_go();
    if (attempt.key_line == KeyLine::DUE && shown.game.bonus_frozen) {
        show_key_line(true);
        attempt.key_line = KeyLine::SHOWN;
    } else if (attempt.key_line != KeyLine::NONE && !shown.game.bonus_frozen) {
        show_key_line(false);
        attempt.key_line = KeyLine::NONE;
    }
}

}  // namespace flow
