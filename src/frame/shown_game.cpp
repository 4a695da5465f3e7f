#include "frame/shown_game.h"

#include "archive/demo_runs.h"
#include "archive/level_records.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/tick_report.h"
#include "frame/frame_state.h"
#include "frame/game_changes.h"
#include "frame/play_sprites.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/sound.h"

namespace frame {

engine::Game game;
engine::Movie movie;
bool game_active = false;
bool live_play = false;
int current_level = 0;
int status_changed = 0;

namespace {

int no_action() { return engine::ACTION_NONE; }

engine::TickReport report;

}  // namespace

ActionSource live_action_source = no_action;

bool decode_level(int level) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    const int got = archive::read_level_record(level, record, sizeof record);
    return engine::unpack_level_record(game, record, got);
}

void prepare_level() {
    // A person plays against the level's own best; a replay shows the run
    // attract mode demonstrates, which may be a shipped one.
    const int got = live_play ? archive::read_level_movie(current_level, movie.bytes, sizeof movie.bytes)
                              : archive::read_demonstration_run(current_level, movie.bytes, sizeof movie.bytes);
    prepare_level_with_run(movie.bytes, got);
}

void prepare_level_with_run(const uint8_t* record, int length) {
    engine::load_movie(movie, record, length);
    engine::prepare_level(game, movie, live_play, frame_counter);
    status_changed = 1;
    clear_status_lines();
    give_level_sprites(game);
}

bool game_frame() {
    if (!game_active) return false;
    const int action = live_play ? live_action_source() : engine::next_movie_action(game, movie);
    const bool stepped = engine::game_frame(game, action, report);
    if (stepped && live_play) engine::record_movie_action(game, movie, action);
    show_changes(game, report);
    if (report.status_changed) status_changed += 1;
    return stepped;
}

void stop_play() {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    erase_sprites();
    release_play_sprites();
    game_active = false;
    engine::restore_level_grid(game);
}

}  // namespace frame
