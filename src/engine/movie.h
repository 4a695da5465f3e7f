// Movies: the best run of a level as (count, action) pairs behind a 21-byte
// header, replayed action by action or recorded from a person's play.
#pragma once
#include <cstdint>

namespace engine {

struct Game;

constexpr int MOVIE_BUFFER_BYTES = 4116;
constexpr int MOVIE_SCORE_OFFSET = 0;   // 32-bit little-endian
constexpr int MOVIE_NAME_OFFSET = 4;    // 16 bytes
constexpr int MOVIE_CYCLE_OFFSET = 20;  // tick_cycle at the start of the run
constexpr int MOVIE_FIRST_PAIR = 21;    // count 1..255, then action 0..6
constexpr int MOVIE_MAX_COUNT = 255;
constexpr int BUILTIN_MOVIE_BYTES = 297;

// A movie record as loaded from the archive (or being recorded). It stays
// beside the Game rather than in it: a snapshot of a game then copies a few
// kilobytes less, and a replay only reads it.
struct Movie {
    uint8_t bytes[MOVIE_BUFFER_BYTES];
    int length;  // bytes of the loaded record; 0 without one
};

constexpr int MOVIE_HOLDER_BYTES = 16;

// The header of a movie record: the run's final score, its holder and the
// tick cycle the run starts at. Every reader and writer of a record's header
// goes through read_movie_header and write_movie_header.
struct MovieHeader {
    int32_t score;
    // The holder's name field whole, as the player name's field was when the
    // score was made: it need not end, and bytes after its end are kept.
    char holder[MOVIE_HOLDER_BYTES];
    uint8_t cycle;
};

// The header of a record of `length` bytes; what the record lacks reads as zero.
MovieHeader read_movie_header(const uint8_t* record, int length);

// Writes the header into the record's first MOVIE_FIRST_PAIR bytes.
void write_movie_header(uint8_t* record, const MovieHeader& header);

// The holder's name as text: at most 15 characters, always terminated.
void copy_holder_name(char (&name)[MOVIE_HOLDER_BYTES], const MovieHeader& header);

// Level 0's movie (138 pairs, best 43450).
extern const uint8_t* const builtin_movie_record;

// Fills the movie from a record of `length` bytes (clamped to the buffer; a
// record already read into movie.bytes stays where it is). A short or missing
// record (length 0 or negative) leaves zeros, never an earlier level's bytes.
void load_movie(Movie& movie, const uint8_t* record, int length);

// Level preparation's use of the loaded movie: its best score and, for a
// replay, its holder and start cycle; for a person's play an empty recording
// that starts at the game's tick_cycle.
void start_movie(Game& game, Movie& movie, bool recording);

// Appends one tick's action to the recording.
void record_movie_action(Game& game, Movie& movie, int action);

// The next recorded action; 0 once the pairs are used up.
int next_movie_action(Game& game, const Movie& movie);

// No complete pair is left to play.
bool movie_exhausted(const Game& game, const Movie& movie);

// Bytes to save for the recording so far, the current pair included.
int movie_record_length(const Game& game);

}  // namespace engine
