/*
 * Keeps a played level as a header followed by pairs of a repeat count and an action, and hands
 * the actions back one call at a time. load_movie fills the buffer, start_movie puts the cursor on
 * the first pair, and then either record_movie_action or next_movie_action moves it along. The
 * bytes live in Movie but the cursor and the used part of a pair live in Game, so the two objects
 * must stay matched. A recording overwrites the pairs of the movie that was loaded into the same
 * buffer.
 */
#include "engine/movie.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/game.h"

namespace engine {

namespace {

constexpr int32_t BUILTIN_BEST = 43450;
constexpr char BUILTIN_HOLDER[] = "QUARRIMOX";
constexpr uint8_t BUILTIN_CYCLE = 1;
constexpr int BUILTIN_PAIRS = 138;

// One run of a repeated action: {102, 3} answers 102 successive calls with action 3.
struct Pair {
    uint8_t count;
    uint8_t action;
};

constexpr Pair builtin_pairs[BUILTIN_PAIRS] = {
    {102, 3}, {16, 2},  {1, 0},   {5, 3},   {44, 2},  {82, 0},  {46, 1},  {105, 4}, {8, 5},   {25, 4},
    {7, 5},   {25, 4},  {5, 5},   {5, 0},   {46, 3},  {4, 0},   {6, 5},   {3, 0},   {24, 4},  {7, 5},
    {6, 0},   {24, 3},  {6, 0},   {9, 5},   {8, 0},   {32, 3},  {14, 0},  {205, 4}, {29, 1},  {13, 3},
    {6, 1},   {51, 3},  {13, 4},  {8, 5},   {46, 4},  {69, 1},  {85, 3},  {3, 0},   {6, 4},   {31, 0},
    {33, 3},  {16, 6},  {24, 3},  {7, 6},   {3, 3},   {5, 0},   {21, 4},  {15, 6},  {37, 4},  {37, 0},
    {49, 2},  {56, 4},  {19, 3},  {7, 1},   {7, 3},   {7, 1},   {13, 3},  {6, 1},   {16, 3},  {6, 1},
    {13, 3},  {8, 1},   {11, 3},  {9, 1},   {13, 3},  {12, 1},  {120, 4}, {12, 1},  {5, 0},   {4, 1},
    {40, 0},  {66, 1},  {190, 3}, {8, 6},   {26, 3},  {6, 6},   {1, 3},   {4, 0},   {39, 4},  {8, 5},
    {7, 0},   {41, 3},  {46, 0},  {40, 3},  {1, 0},   {38, 4},  {27, 2},  {17, 3},  {5, 2},   {80, 3},
    {102, 1}, {22, 0},  {5, 2},   {1, 0},   {38, 4},  {7, 6},   {5, 0},   {25, 3},  {7, 6},   {39, 3},
    {49, 1},  {35, 4},  {16, 0},  {7, 2},   {45, 0},  {34, 3},  {68, 1},  {145, 4}, {23, 0},  {139, 3},
    {142, 0}, {42, 2},  {34, 0},  {41, 1},  {177, 4}, {6, 5},   {5, 4},   {8, 0},   {13, 4},  {7, 5},
    {26, 4},  {7, 5},   {6, 0},   {46, 3},  {5, 0},   {6, 5},   {3, 0},   {24, 4},  {7, 5},   {6, 0},
    {39, 3},  {8, 6},   {2, 3},   {3, 0},   {168, 4}, {82, 1},  {131, 3}, {25, 1},
};

// Stops the build when the table and the declared size disagree: 138 pairs take 276 bytes after
// the header.
static_assert(MOVIE_FIRST_PAIR + 2 * BUILTIN_PAIRS == BUILTIN_MOVIE_BYTES);

constexpr int SCORE_BYTES = 4;  // little-endian

// Writes the score low byte first: 43450 is hexadecimal A9BA and is stored as BA A9 00 00. The
// unsigned copy keeps the shifts well defined for a negative score too.
constexpr void put_header(uint8_t* record, const MovieHeader& header) {
    const uint32_t value = static_cast<uint32_t>(header.score);
    for (int i = 0; i < SCORE_BYTES; ++i) record[MOVIE_SCORE_OFFSET + i] = static_cast<uint8_t>(value >> (8 * i));
    for (int i = 0; i < MOVIE_HOLDER_BYTES; ++i) record[MOVIE_NAME_OFFSET + i] = static_cast<uint8_t>(header.holder[i]);
    record[MOVIE_CYCLE_OFFSET] = header.cycle;
}

constexpr std::array<uint8_t, BUILTIN_MOVIE_BYTES> pack_builtin_movie() {
    std::array<uint8_t, BUILTIN_MOVIE_BYTES> record{};
    MovieHeader header{BUILTIN_BEST, {}, BUILTIN_CYCLE};
    // The holder starts zeroed and the terminator is not copied, so the rest of the field stays
    // zero.
    for (int i = 0; BUILTIN_HOLDER[i] != 0; ++i) header.holder[i] = BUILTIN_HOLDER[i];
    put_header(record.data(), header);
    for (int i = 0; i < BUILTIN_PAIRS; ++i) {
        record[MOVIE_FIRST_PAIR + 2 * i] = builtin_pairs[i].count;
        record[MOVIE_FIRST_PAIR + 2 * i + 1] = builtin_pairs[i].action;
    }
    return record;
}

constexpr std::array<uint8_t, BUILTIN_MOVIE_BYTES> builtin_movie = pack_builtin_movie();

}  // namespace

const uint8_t* const builtin_movie_record = builtin_movie.data();

MovieHeader read_movie_header(const uint8_t* record, int length) {
    // Zeroed first, so a null or cut-off record reads as zeros wherever its header bytes are
    // absent.
    uint8_t bytes[MOVIE_FIRST_PAIR] = {};
    if (record != nullptr && length > 0) std::memcpy(bytes, record, std::min(length, MOVIE_FIRST_PAIR));
    MovieHeader header{};
    uint32_t score = 0;
    // Takes the highest byte first to undo put_header: BA A9 00 00 becomes 43450 again.
    for (int i = SCORE_BYTES - 1; i >= 0; --i) score = score << 8 | bytes[MOVIE_SCORE_OFFSET + i];
    header.score = static_cast<int32_t>(score);
    std::memcpy(header.holder, bytes + MOVIE_NAME_OFFSET, MOVIE_HOLDER_BYTES);
    header.cycle = bytes[MOVIE_CYCLE_OFFSET];
    return header;
}

void write_movie_header(uint8_t* record, const MovieHeader& header) { put_header(record, header); }

void copy_holder_name(char (&name)[MOVIE_HOLDER_BYTES], const MovieHeader& header) {
    // The last byte of the field is left out and set to zero, so a name that fills the whole field
    // still ends.
    std::memcpy(name, header.holder, MOVIE_HOLDER_BYTES - 1);
    name[MOVIE_HOLDER_BYTES - 1] = 0;
}

void load_movie(Movie& movie, const uint8_t* record, int length) {
    // A null record or a negative length gives an empty movie, and a longer record is cut to the
    // buffer.
    movie.length = record != nullptr ? std::clamp(length, 0, MOVIE_BUFFER_BYTES) : 0;
    // memmove allows a record that overlaps the buffer; one that already starts there needs no
    // copy.
    if (movie.length > 0 && record != movie.bytes) std::memmove(movie.bytes, record, movie.length);
    // Clears what an earlier, longer movie left behind the new end.
    std::memset(movie.bytes + movie.length, 0, MOVIE_BUFFER_BYTES - movie.length);
}

void start_movie(Game& game, Movie& movie, bool recording) {
    const MovieHeader header = read_movie_header(movie.bytes, movie.length);
    // Applies to recordings too, so a person plays against the stored best score. An empty movie
    // leaves the caller's value.
    if (movie.length > 0) game.best_score = header.score;
    game.movie_cursor = MOVIE_FIRST_PAIR;
    game.movie_pair_taken = 0;
    if (recording) {
        // The recording starts at the game's cycle; its score and holder are
        // written when it is saved.
        movie.bytes[MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(game.tick_cycle);
        movie.bytes[game.movie_cursor] = 0;  // no pair yet
        return;
    }
    if (movie.length > 0) {
        copy_holder_name(game.best_holder, header);
        game.tick_cycle = header.cycle;
    }
}

void record_movie_action(Game& game, Movie& movie, int action) {
    int& cursor = game.movie_cursor;
    uint8_t& count = movie.bytes[cursor];
    uint8_t& recorded = movie.bytes[cursor + 1];
    // A zero count marks the first pair as unused, as start_movie left it. After that the cursor
    // stays on the open pair until the action changes or its count is full.
    if (count == 0) {
        count = 1;
        recorded = static_cast<uint8_t>(action);
    } else if (recorded == action && count < MOVIE_MAX_COUNT) {
        count += 1;
    } else if (cursor + 4 <= MOVIE_BUFFER_BYTES) {
        // The new pair takes the bytes at the old cursor + 2 and + 3, hence the test for room up
        // to + 4.
        cursor += 2;
        movie.bytes[cursor] = 1;
        movie.bytes[cursor + 1] = static_cast<uint8_t>(action);
    }
    // A full buffer drops the action: the movie stops growing.
}

int next_movie_action(Game& game, const Movie& movie) {
    // Action 0 can also be a recorded one, so a caller must ask movie_exhausted to recognise the
    // end.
    if (movie_exhausted(game, movie)) return 0;
    const int action = movie.bytes[game.movie_cursor + 1];
    // The pair's count runs down in 8 bits: a count of 0 plays its action 256 times.
    game.movie_pair_taken += 1;
    // With a count of 3 the differences run 2, 1, 0, and the third call moves on to the next pair.
    if (static_cast<uint8_t>(movie.bytes[game.movie_cursor] - game.movie_pair_taken) == 0) {
        game.movie_cursor += 2;
        game.movie_pair_taken = 0;
    }
    return action;
}

// A pair needs both its bytes, so a single byte left at the end is not played.
bool movie_exhausted(const Game& game, const Movie& movie) { return game.movie_cursor + 1 >= movie.length; }

// While recording, the cursor points at the pair still open, whose two bytes belong to the record:
// with three pairs it stands at MOVIE_FIRST_PAIR + 4 and the length is MOVIE_FIRST_PAIR + 6.
int movie_record_length(const Game& game) { return game.movie_cursor + 2; }

}  // namespace engine
