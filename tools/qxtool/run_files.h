// The shipped demonstration runs as the sources keep them: one movie record
// per level, "NN.movie" (NN the level number, two digits at least) in one
// folder.
#pragma once
#include <cstdint>

#include "engine/movie.h"

namespace qxtool {

struct RunFile {
    uint8_t bytes[engine::MOVIE_BUFFER_BYTES];
    int length;  // 0 when the level has no run
};

// Reads the runs of levels 1..level_count from `dir`. A level without a file
// gets length 0 and a note on standard error, and so does a file that names no
// level of the pack; a run that cannot be read or is longer than a movie
// record is an error (false, with a message).
bool read_run_files(const char* dir, int level_count, RunFile* runs);

}  // namespace qxtool
