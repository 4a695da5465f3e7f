/*
 * Takes the game on screen through its life: decode, start, step, rewind, stop. The grid must be
 * decoded and live_play set before a run starts, since starting loads a movie that either supplies
 * a replay's actions or receives a person's. Each step hands the action to the engine and the
 * engine's report to show_changes. Surface, sprite slots and rewind ring must stay in step with
 * the game, so the order of calls matters throughout.
 */
#include "frame/shown_game.h"

#include "archive/demo_runs.h"
#include "archive/level_packs.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "frame/frame_state.h"
#include "frame/game_changes.h"
#include "frame/dirty_rects.h"
#include "frame/play_field.h"
#include "frame/play_sprites.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/sound.h"

namespace frame {

bool decode_level(ShownGame& shown, int level) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    const int got = archive::read_pack_level(shown.pack, level, record, sizeof record);
    return engine::unpack_level_record(shown.game, record, got);
}

void start_level_run(ShownGame& shown) {
    // A person plays against the level's own best; a replay shows the run
    // attract mode demonstrates, which may be a shipped one.
    uint8_t* bytes = shown.movie.bytes;
    // The run is read straight into the movie's own buffer, so load_movie is then given a source
    // that is also its destination.
    const int got = shown.live_play
                        ? archive::read_pack_best_run(shown.pack, shown.level, bytes, sizeof shown.movie.bytes)
                        : archive::read_demonstration_run(shown.pack, shown.level, bytes, sizeof shown.movie.bytes);
    start_level_run_with(shown, bytes, got);
}

void start_level_run_with(ShownGame& shown, const uint8_t* record, int length) {
    engine::load_movie(shown.movie, record, length);
    engine::prepare_level(shown.game, shown.movie, shown.live_play, state.frame_counter);
    shown.practice = false;
    // Comes after prepare_level because the ring's first snapshot copies the prepared game and its
    // movie.
    if (shown.live_play) start_rewind_ring(shown.rewind, shown.game, shown.movie);
    shown.status_changed = 1;
    clear_status_lines();
    give_level_sprites(shown.game);
}

bool step_shown_game(ShownGame& shown) {
    if (!shown.active) return false;
    int action = engine::ACTION_NONE;
    if (!shown.live_play) {
        action = engine::next_movie_action(shown.game, shown.movie);
    } else if (shown.action_source != nullptr) {
        action = shown.action_source();
    }
    const bool stepped = engine::step_game(shown.game, action, shown.report);
    if (stepped && shown.live_play) {
        engine::record_movie_action(shown.game, shown.movie, action);
        // Follows record_movie_action, so a snapshot's pair already includes this tick.
        note_recorded_tick(shown.rewind, shown.game, shown.movie);
    }
    show_changes(shown.game, shown.report);
    if (shown.report.status_changed) shown.status_changed += 1;
    return stepped;
}

bool rewind_shown_game(ShownGame& shown, int ticks) {
    if (!shown.live_play || !rewind_ring_back(shown.rewind, ticks, shown.game, shown.movie)) return false;
    shown.practice = true;
    // The moment left behind may have been falling or digging.
    platform::request_sound(platform::SOUND_STOP + platform::SOUND_FALL);
    platform::request_sound(platform::SOUND_STOP + platform::SOUND_DIG);
    // Must come before draw_play_field: the saved backgrounds belong to the old field and would
    // overwrite the new one.
    erase_sprites();
    release_play_sprites();
    give_game_sprites(shown.game);
    draw_play_field(shown.game, true);
    update_play_sprites(shown.game);
    // Saved before draw_sprites, otherwise the sprites' own pixels would be kept as background.
    save_sprite_backgrounds();
    draw_sprites();
    shown.status_changed += 1;
    // The field was drawn straight onto the surface, so listed squares alone would not bring it to
    // the display.
    request_full_update();
    return true;
}

void stop_play(ShownGame& shown) {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    // Erasing clears the drawn bit and releasing the visible one; with both gone the slots are
    // free for the next level.
    erase_sprites();
    release_play_sprites();
    shown.active = false;
    shown.paused = false;
    engine::restore_level_grid(shown.game);
}

}  // namespace frame
