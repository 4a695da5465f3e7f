#include "flow/death_show.h"

#include "engine/actor.h"
#include "flow/attempt_start.h"
#include "flow/bottom_line.h"
#include "flow/jingle.h"
#include "flow/play.h"
#include "frame/frame_state.h"
#include "frame/play_sprites.h"
#include "platform/sound.h"

namespace flow {

namespace {

// Long enough for any tune: the restart takes the note away.
constexpr int CAUGHT_NOTE_FRAMES = 10 * DEATH_SHOW_FRAMES;

// The note goes with the show, so the new attempt has its player line.
void restart_after_death(frame::ShownGame& shown) {
    show_bottom_rest(shown);
    restart_level(shown);
}

}  // namespace

void start_death_show(frame::ShownGame& shown) {
    hold_over_moves();
    show_bottom_note(CAUGHT_TEXT, CAUGHT_NOTE_FRAMES);
    start_jingle(shown, platform::SOUND_DEATH, restart_after_death, DEATH_SHOW_FRAMES);
}

// A hidden digger is taken off the surface with the next frame's sprites
// and not drawn again until he shows.
void death_show_step(frame::ShownGame& shown) {
    if (shown.game.hero_died == 0) return;
    frame::SpriteSlot* digger = frame::play_sprite(engine::HERO);
    if (digger == nullptr) return;
    const bool shown_now = frame::state.frame_counter / DEATH_FLASH_FRAMES % 2 == 0;
    digger->flags = shown_now ? digger->flags | frame::SPRITE_VISIBLE : digger->flags & ~frame::SPRITE_VISIBLE;
}

}  // namespace flow
