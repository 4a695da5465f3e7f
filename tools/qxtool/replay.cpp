/*
 * Runs a game frame by frame without a display, fed by a movie or by a caller's list of actions.
 * select_archive picks the archive that later level and movie reads use. start_replay fills the
 * game and movie and drops any action list, so use_action_list has to come after it. Each
 * replay_frame then feeds one action to the engine, and replay_exhausted tells the calling loop
 * when to stop.
 */
#include "qxtool/replay.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "files/data_dir.h"

namespace qxtool {

namespace {

constexpr uint32_t FNV_BASIS = 0x811c9dc5u;
constexpr uint32_t FNV_PRIME = 0x01000193u;

bool file_exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool point_archive_at(const char* path) {
    // The terminating null needs a byte too, so a path of exactly PATH_CAPACITY characters is
    // refused and the archive stays as it was.
    if (std::strlen(path) >= files::PATH_CAPACITY) return false;
    archive::set_archive_path(path);
    return true;
}

}  // namespace

bool select_archive(const char* path) {
    if (path != nullptr) return point_archive_at(path);
    char candidate[files::PATH_CAPACITY];
    for (int n = 0; files::candidate_path(files::ARCHIVE_FILE_NAME, n, candidate); ++n) {
        if (file_exists(candidate)) return point_archive_at(candidate);
    }
    return false;
}

bool start_replay(Replay& replay, int level, const uint8_t* level_record, const uint8_t* movie_record,
                  int movie_length) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    // A record given by the caller is taken to be full length; only an archive read replaces this
    // count with its own.
    int got = engine::LEVEL_RECORD_BYTES;
    if (level_record == nullptr) {
        got = archive::read_level_record(level, record, sizeof record);
        level_record = record;
    }
    if (!engine::unpack_level_record(replay.game, level_record, got)) return false;
    if (movie_record == nullptr) {
        // Without a movie_record the caller's movie_length is ignored, and load_movie gets the
        // replay's own buffer as its source.
        movie_length = archive::read_level_movie(level, replay.movie.bytes, sizeof replay.movie.bytes);
        movie_record = replay.movie.bytes;
    }
    engine::load_movie(replay.movie, movie_record, movie_length);
    engine::prepare_level(replay.game, replay.movie, false, 0);
    replay.actions = nullptr;
    replay.action_count = 0;
    replay.action_next = 0;
    return true;
}

// The list is borrowed, not copied, so it must outlive the frames played from it. A null list puts
// the replay back on its movie.
void use_action_list(Replay& replay, const uint8_t* actions, int count) {
    replay.actions = actions;
    replay.action_count = count;
    replay.action_next = 0;
}

bool replay_frame(Replay& replay) {
    int action;
    if (replay.actions != nullptr) {
        // Past the end of the list the frame still runs, with action 0, and action_next stays at
        // action_count.
        action = replay.action_next < replay.action_count ? replay.actions[replay.action_next++] : 0;
    } else {
        action = engine::next_movie_action(replay.game, replay.movie);
    }
    return engine::step_game(replay.game, action, replay.report);
}

bool replay_exhausted(const Replay& replay) {
    if (replay.actions != nullptr) return replay.action_next >= replay.action_count;
    return engine::movie_exhausted(replay.game, replay.movie);
}

uint32_t grid_hash(const engine::Game& game) {
    uint32_t hash = FNV_BASIS;
    for (uint8_t code : game.play_grid) {
        // The exclusive-or comes before the multiplication, which is what makes this FNV-1a; the
        // product wraps at 32 bits, as the hash expects.
        hash ^= code;
        hash *= FNV_PRIME;
    }
    return hash;
}

}  // namespace qxtool
