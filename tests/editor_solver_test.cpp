// Alt+S in the level editor, through the real frame loop: the solver works on
// a thread of its own while frames go on, the top line tells how it went, and
// a found run replaces the try-out on Space until the drawing changes.
#include "level_editor/editor_solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>

#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/tiles.h"
#include "flow/attract.h"
#include "frame/shown_game.h"
#include "level_editor/editor_screen.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "support/frame_fixture.h"
#include "support/level_editor_fixture.h"
#include "support/game_session.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;
using level_editor::editor;

namespace {

// The only object sits in solid blocks that no dig opens.
const char* const SEALED[15] = {
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000222000000006",
    "000000000000272000000006", "090000000000222000000006", "111111111111111111111111",
};

constexpr auto PATIENCE = std::chrono::seconds(90);  // a busy machine solves slowly

class EditorSolverTest : public LevelEditorFixture {
protected:
    void SetUp() override {
        LevelEditorFixture::SetUp();
        write_file(install.dir().file("levels.qxl"), std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(install.dir().file("levels.qxl").c_str());
        level_editor::editor_init();
        shown().level = 1;
        shown().live_play = false;
        shown().action_source = [] { return int{engine::ACTION_NONE}; };  // a try-out stands still
    }
    void TearDown() override {
        level_editor::stop_solving();
        editor.search.seconds = level_editor::SOLVE_SECONDS;
        FrameTest::TearDown();
    }

    // The top line without the spaces that centre it.
    static std::string top_line() {
        const std::string line = screen_text(32, level_editor::TOP_LINE_Y, 72);
        const size_t first = line.find_first_not_of(' ');
        return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    // Frames until the top line starts with `start`; the search thread gets
    // the processor between them.
    static bool wait_for_line(const std::string& start) {
        const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
        while (std::chrono::steady_clock::now() < give_up) {
            if (top_line().rfind(start, 0) == 0) return true;
            frame();
            std::this_thread::yield();
        }
        return false;
    }

    ScratchInstall install;
};

TEST_F(EditorSolverTest, AltSFindsARunThatSpaceReplaysUntilTheDrawingChanges) {
    open_with(WALK_LEVEL.data());
    key(SDLK_s, KMOD_LALT);
    EXPECT_EQ(0u, top_line().rfind("SOLVING ", 0)) << top_line();
    // The search runs on its own thread: by the first progress line it may have taken the crystal.
    const std::regex progress(" STATES, [01] OF 1 CRYSTALS TAKEN - ESC STOPS");
    EXPECT_TRUE(std::regex_search(top_line(), progress)) << top_line();
    // The editor goes on meanwhile.
    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_LEFT, level_editor::palette_x(engine::LADDER) + 5,
                                   level_editor::PALETTE_Y + 5));
    frame();
    EXPECT_EQ(engine::LADDER, editor.selected_tile);

    ASSERT_TRUE(wait_for_line("SOLVABLE: A RUN OF ")) << top_line();
    const int ticks = std::stoi(top_line().substr(std::strlen("SOLVABLE: A RUN OF ")));
    EXPECT_EQ("SOLVABLE: A RUN OF " + std::to_string(ticks) + " TICKS FOUND", top_line());

    // Space replays the run, as the demonstration would, to its pass.
    key(SDLK_SPACE);
    EXPECT_EQ(frame::MODE_FOUND_RUN, frame::current_mode_id());
    EXPECT_FALSE(shown().live_play);
    EXPECT_EQ("QUARRIMOX", screen_text(32 + 8 * 29, 24, 9));
    int frames_run = 1;  // the frame after the keystroke ran the first tick
    while (in_mode(frame::MODE_FOUND_RUN) && frames_run < 5000) {
        frame();
        ++frames_run;
    }
    EXPECT_EQ(ticks, frames_run);
    EXPECT_NE(0, shown().game.level_passed);
    ASSERT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    uint8_t walk[engine::LEVEL_RECORD_BYTES];
    pack_rows(WALK_LEVEL.data(), walk);
    uint8_t drawing[engine::GRID_CELLS];
    std::memcpy(drawing, shown().game.play_grid, sizeof drawing);
    engine::unpack_level_record(shown().game, walk, engine::LEVEL_RECORD_BYTES);
    EXPECT_EQ(0, std::memcmp(drawing, shown().game.play_grid, sizeof drawing)) << "the drawing is back";

    // Once the drawing changes, Space tries it out again.
    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_LEFT, level_editor::FIELD_LEFT + 24 * 12 + 5,
                                   level_editor::FIELD_TOP + 24 * 5 + 5));
    frame();
    ASSERT_TRUE(queue_mouse_button(false, platform::MOUSE_LEFT, level_editor::FIELD_LEFT + 24 * 12 + 5,
                                   level_editor::FIELD_TOP + 24 * 5 + 5));
    frame();
    EXPECT_TRUE(editor.level_modified);
    key(SDLK_SPACE);
    EXPECT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    EXPECT_TRUE(shown().live_play);
}

TEST_F(EditorSolverTest, EscapeStopsTheSearchAndOnlyThenLeavesTheEditor) {
    open_with(SEALED);
    key(SDLK_s, KMOD_LALT);
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    ASSERT_TRUE(wait_for_line("SEARCH STOPPED")) << top_line();
    key(SDLK_SPACE);  // nothing was found: the try-out
    EXPECT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
}

// The verdict holds the top line until the next key, however long that takes.
TEST_F(EditorSolverTest, ASearchThatRunsOutOfTimeSaysSoUntilTheNextKey) {
    editor.search.seconds = 1;
    open_with(SEALED);
    key(SDLK_s, KMOD_LALT);
    ASSERT_TRUE(wait_for_line("NO RUN FOUND IN 1 S")) << top_line();
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    frames(1000);
    EXPECT_EQ("NO RUN FOUND IN 1 S", top_line());
    key(SDLK_RIGHT);
    EXPECT_EQ(0u, top_line().rfind("LEV 0002 ", 0)) << top_line();
}

TEST_F(EditorSolverTest, ADrawingTheRulesRefuseIsNotSearched) {
    frame::switch_mode(shown(), frame::MODE_LEVEL_EDITOR);  // the empty drawing: no hero
    frame();
    key(SDLK_s, KMOD_LALT);
    EXPECT_EQ("LEVEL MUST HAVE EXACTLY 1 DIGGER", top_line());
    frames(60);
    EXPECT_EQ("LEVEL MUST HAVE EXACTLY 1 DIGGER", top_line()) << "no progress line follows";
}

}  // namespace
