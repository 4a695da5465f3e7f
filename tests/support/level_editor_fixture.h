// The level editor through the real frame loop: opened on a drawing, and
// given keystrokes as a person types them.
#pragma once
#include <cstring>

#include "engine/level.h"
#include "frame/shown_game.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "support/frame_fixture.h"
#include "support/screen_text.h"

namespace test_support {

class LevelEditorFixture : public FrameTest {
protected:
    // The frame loop with the test tiles and the test font.
    void SetUp() override {
        FrameTest::SetUp();
        install_test_tiles();
        install_test_font();
    }

    // The drawing kept between visits, as if drawn earlier; then the editor.
    static void open_with(const char* const rows[15]) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        pack_rows(rows, record);
        ASSERT_TRUE(engine::unpack_level_record(shown().game, record, engine::LEVEL_RECORD_BYTES));
        std::memcpy(level_editor::editor.editor_grid, shown().game.play_grid, sizeof level_editor::editor.editor_grid);
        frame::switch_mode(shown(), frame::MODE_LEVEL_EDITOR);
        frame();
    }

    // A keystroke in one frame; the next frame shows what it changed on the top line.
    static void key(int symbol, int modifiers = KMOD_NONE) {
        ASSERT_TRUE(queue_keystroke(symbol, modifiers));
        frame();
        frame();
    }
};

}  // namespace test_support
