// The whole program in a test: a scratch install with an archive the test
// writes, the start-up up to attract mode, and frames run one at a time with
// keys pushed into the media layer's queue.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/pushed_keys.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

namespace test_support {

// Level texts: 15 rows of 24 hex digits.
using LevelRows = std::vector<const char*>;

// Walk right over the object to the escape ladder, then climb out.
extern const LevelRows WALK_LEVEL;
// An enemy waits to the right of the hero, behind an object.
extern const LevelRows DEATH_LEVEL;

// The solver's run for WALK_LEVEL, stored with its final score and the
// holder "QUARRIMOX": right onto the object, then up the escape ladder.
constexpr int32_t WALK_RUN_SCORE = 29950;
constexpr int WALK_RUN_TICKS = 205;
std::vector<uint8_t> walk_run(int32_t stored_score = WALK_RUN_SCORE);

class GameSession : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Archive contents, written before start().
    void add_level(int n, const LevelRows& rows);
    void add_movie(int n, const std::vector<uint8_t>& bytes);
    // A movie that stands still for `frames` ticks and then runs out.
    static std::vector<uint8_t> idle_movie(int32_t best, int frames = 255);

    // Start-up as the program does it, up to attract mode on level 0.
    void start(int start_level = 1);

    // Sound on, with silent victory and death jingles of `jingle_bytes`
    // samples in the user directory (11025 a second). Closed at tear-down.
    void open_audio(int jingle_bytes);

    // One frame, after pushing the given key presses.
    void frame();
    void frames(int count);
    void press(int symbol, int modifiers = 0);
    // One frame for each key, in order.
    void press_all(const std::vector<FedKey>& keys);

    std::string archive_path() const { return install.user_file("levels.qxl"); }
    std::string status_line() const;
    std::string read_record(int record) const;

    ScratchInstall install;
};

}  // namespace test_support
