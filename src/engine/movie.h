// The movie buffer: the best run of the level being played or replayed, as
// (count, action) pairs behind a 21-byte header.
#pragma once
#include <cstdint>

namespace engine {

constexpr int MOVIE_BUFFER_BYTES = 4116;
constexpr int MOVIE_SCORE_OFFSET = 0;   // 32-bit little-endian
constexpr int MOVIE_NAME_OFFSET = 4;    // 16 bytes
constexpr int MOVIE_CYCLE_OFFSET = 20;  // tick_cycle at the start of the run
constexpr int MOVIE_FIRST_PAIR = 21;    // count 1..255, then action 0..6
constexpr int MOVIE_MAX_COUNT = 255;
constexpr int BUILTIN_MOVIE_BYTES = 297;

extern uint8_t movie_buffer[MOVIE_BUFFER_BYTES];
extern int movie_cursor;  // offset of the current pair's count
extern int movie_length;  // bytes of the loaded record

// Level 0's movie (138 pairs, best 43450).
extern const uint8_t* const builtin_movie_record;

// Makes the next load_movie take this record instead of the level's own
// (tools replaying a movie file or an action list). Length is clamped to the
// buffer; a null record cancels.
void use_movie_record(const uint8_t* record, int length);

// Step 3 of level preparation: loads the current level's movie, takes its
// best score and, for a replay, its holder and start cycle; for a person's
// play starts an empty recording.
void load_movie();

// Appends one tick's action to the recording.
void record_movie_action(int action);

// The next recorded action; 0 once the pairs are used up.
int next_movie_action();

// No complete pair is left to play.
bool movie_exhausted();

// Bytes to save for the recording so far, the current pair included.
int movie_record_length();

// Puts the final score and the player's name into the header before saving.
void set_movie_best(int32_t best, const char* name);

}  // namespace engine
