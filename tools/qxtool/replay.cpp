#include "qxtool/replay.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/game_frame.h"
#include "engine/game_state.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"
#include "files/data_dir.h"

namespace qxtool {

namespace {

constexpr uint32_t FNV_BASIS = 0x811c9dc5u;
constexpr uint32_t FNV_PRIME = 0x01000193u;
constexpr int32_t NO_TRAPPING_POINTS = 20000;
constexpr int32_t NO_KILLING_POINTS = 10000;

const uint8_t* action_list = nullptr;
int action_count = 0;
int action_next = 0;

int next_listed_action() { return action_next < action_count ? action_list[action_next++] : 0; }

bool file_exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool point_archive_at(const char* path) {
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

void use_action_list(const uint8_t* actions, int count) {
    action_list = actions;
    action_count = count;
    action_next = 0;
    engine::replay_action_source = actions != nullptr ? next_listed_action : engine::next_movie_action;
}

bool start_replay(int level, const uint8_t* level_record) {
    engine::build_engine_tables();
    engine::current_level = level;
    engine::live_play = false;
    const bool decoded = level_record != nullptr
                             ? engine::unpack_level_record(level_record, engine::LEVEL_RECORD_BYTES)
                             : engine::decode_level(level);
    if (!decoded) return false;
    engine::prepare_level();
    engine::game_active = true;
    action_next = 0;
    return true;
}

bool replay_frame() { return engine::game_frame(); }

bool replay_exhausted() {
    if (action_list != nullptr) return action_next >= action_count;
    return engine::movie_exhausted();
}

uint32_t grid_hash() {
    uint32_t hash = FNV_BASIS;
    for (uint8_t code : engine::play_grid) {
        hash ^= code;
        hash *= FNV_PRIME;
    }
    return hash;
}

int32_t summary_score() {
    using namespace engine;
    int32_t total = score + 100 * bonus;
    if (!(penalty_flags & TRAPPED_ENEMY)) {
        total += NO_TRAPPING_POINTS;
    } else if (!(penalty_flags & KILLED_ENEMY)) {
        total += NO_KILLING_POINTS;
    }
    return total;
}

}  // namespace qxtool
