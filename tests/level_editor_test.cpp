// The level editor driven through the real frame loop: keys, mouse moves and
// clicks and the timer's ticks are pushed into the media layer's queue, and
// the screen, the play grid and the archive file are read back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/live_action.h"
#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "flow/attract.h"
#include "flow/play.h"
#include "frame/cell_looks.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "level_editor/editor_screen.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "level_editor/level_encoding.h"
#include "platform/palette.h"
#include "support/fault_injection.h"
#include "support/frame_fixture.h"
#include "support/level_editor_fixture.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;
using level_editor::editor;

namespace {

// SetUp makes these two indices the palette's black and white and gives the rest one equal grey,
// so an outline in the brightest colour must come out as 250.
constexpr int DARK = 0;
constexpr int BRIGHT = 250;

// A level the editor accepts: the hero on a floor of bricks.
const char* const VALID[15] = {
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000900000000000000000000", "111111111111111111111111",
};

// A record packs two cells into a byte, so the 24 columns of a row take 12 bytes.
std::vector<uint8_t> record_of(const char* const rows[15]) {
    std::vector<uint8_t> record(engine::LEVEL_RECORD_BYTES);
    pack_rows(rows, record.data());
    return record;
}

// The valid level with one extra brick at (5, n), so each level is told apart.
std::vector<uint8_t> numbered_level(int n) {
    // The even column of a pair is the high half of the byte. For n = 2 that is byte 61 with 0x10,
    // for n = 3 byte 61 with 0x01. Setting bits is enough because row 5 of VALID is empty; n has
    // to stay below 24 to remain in that row.
    std::vector<uint8_t> record = record_of(VALID);
    record[12 * 5 + n / 2] |= static_cast<uint8_t>(n % 2 == 0 ? 0x10 : 0x01);
    return record;
}

// Index into the play grid, which has a border ring around the 15 x 24 field, so it is not simply
// 24 * row + column.
int cell(int row, int column) { return engine::level_cell(row, column); }
// A point inside the cell, off its centre so that the pointer's square never
// coincides with a cell's square.
int cell_x(int column) { return level_editor::FIELD_LEFT + 24 * column + 15; }
int cell_y(int row) { return level_editor::FIELD_TOP + 24 * row + 15; }
// The remainder keeps tile colours within 100 to 249, apart from DARK, BRIGHT and the junk colour
// 7 that one test paints.
int colour_of_tile(int tile) { return 100 + tile % 150; }  // as install_test_tiles paints them
// Which look of its tile a cell is drawn with; looks lie 12 tiles apart, so the expected tile is
// the cell's value plus 12 times this.
int variant(int row, int column) { return frame::cell_look(cell(row, column)); }

// Adds to the editor fixture a palette with known extremes and a small archive in a scratch
// directory: three levels, of which the first two have a best run and the third has none.
class EditorTest : public LevelEditorFixture {
protected:
    void SetUp() override {
        LevelEditorFixture::SetUp();
        uint8_t rgb[platform::PALETTE_BYTES];
        std::memset(rgb, 100, sizeof rgb);
        std::memset(rgb + 3 * DARK, 0, 3);
        std::memset(rgb + 3 * BRIGHT, 255, 3);
        platform::set_palette(rgb);

        // The length is given because the text contains zero bytes, at which a plain C string
        // would end. These eight bytes are an archive without entries.
        write_file(archive_file(), std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(archive_file().c_str());
        // A level n and its best run sit side by side, at records 2(n - 1) and 2n - 1. Level 2
        // therefore has records 2 and 3, and level 3 has record 4 with nothing after it.
        for (int n = 1; n <= 3; ++n) write_record(2 * (n - 1), numbered_level(n));
        // The first two bytes, low byte first, are 0x2710, the best score of 10000 that the
        // try-out test expects to see.
        for (int n = 1; n <= 2; ++n) write_record(2 * n - 1, std::vector<uint8_t>{0x10, 0x27, 0, 0, 'a', 0, 5, 0});

        // Leaves the kept drawing empty, which the tests that enter by F3 rely on, since they do
        // not hand the editor a drawing of their own.
        level_editor::editor_init();
        shown().level = 1;
        shown().live_play = false;
    }
    void TearDown() override {
        // The shown game outlives a test, so a source of actions installed by one must not go on
        // steering the next.
        shown().action_source = nullptr;
        FrameTest::TearDown();
    }

    std::string archive_file() const { return install.dir().file("levels.qxl"); }
    // A failed ASSERT in a helper leaves the helper, not the test, so the failure is recorded and
    // the test runs on. The same holds for button and move, which then also skip their frame.
    static void write_record(int k, const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(0, archive::archive_write_record(k, bytes.data(), static_cast<int>(bytes.size())));
    }
    // A missing record and a failed read both come back as an empty vector, so callers test for
    // absence with empty().
    static std::vector<uint8_t> read_record(int k) {
        std::vector<uint8_t> bytes(5000);
        const int n = archive::archive_read_record(k, bytes.data(), static_cast<int>(bytes.size()));
        bytes.resize(n > 0 ? n : 0);
        return bytes;
    }

    // Queues one change and runs one frame, so a press and a release made by two calls fall in
    // separate frames. Tests of quicker clicks queue both events themselves.
    static void button(bool down, int b, int x, int y) {
        ASSERT_TRUE(queue_mouse_button(down, b, x, y));
        frame();
    }
    static void move(int x, int y) {
        ASSERT_TRUE(queue_mouse_motion(x, y));
        frame();
    }

    static std::string top_line() { return screen_text(32, level_editor::TOP_LINE_Y, 72); }
    // With a four-digit level the text is 71 characters and one blank is added, so the comparison
    // covers the full width and catches remains of a longer message. Text beyond 72 would make the
    // unsigned subtraction wrap.
    static std::string level_line(int level) {
        char line[80];
        std::snprintf(line, sizeof line, "LEV %04d L=LOAD W=SAVE SPC=TRY ALT-S=SOLVE 0-9=TILE RCLICK=ERASE U=UNDO", level);
        return line + std::string(72 - std::strlen(line), ' ');
    }
    // Messages are shown in capitals and centred on 72 characters, an odd blank going to the
    // right: "level saved" has 11, so 30 blanks stand before it and 31 after. The text may not
    // exceed 72.
    static std::string message_line(const std::string& text) {
        std::string upper;
        for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string left((72 - text.size()) / 2, ' ');
        return left + upper + std::string(72 - left.size() - text.size(), ' ');
    }
    // Copies the whole grid, ring included, so that comparing two copies also notices damage to
    // the border.
    static std::vector<uint8_t> grid() {
        return std::vector<uint8_t>(shown().game.play_grid, shown().game.play_grid + engine::GRID_CELLS);
    }
    // Unpacks the record over the live grid to get a ring like the real one, compares, and then
    // copies the old grid back. Without that last step a mere question would replace the drawing
    // under test.
    static bool grid_is(const std::vector<uint8_t>& record) {
        uint8_t saved[engine::GRID_CELLS];
        std::memcpy(saved, shown().game.play_grid, sizeof saved);
        engine::unpack_level_record(shown().game, record.data(), engine::LEVEL_RECORD_BYTES);
        const bool same = std::memcmp(saved, shown().game.play_grid, sizeof saved) == 0;
        std::memcpy(shown().game.play_grid, saved, sizeof saved);
        return same;
    }

    ScratchInstall install;
};

TEST_F(EditorTest, ScreenShowsFieldLevelLineAndPaletteWithItsOutline) {
    open_with(VALID);
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    // First the top line says what is shown: the drawing kept from the last
    // visit, not level 1; then the level line comes back.
    EXPECT_EQ(message_line("kept drawing - l loads level 0001"), top_line());
    // Choosing the tile that is already selected changes nothing else, so this key press serves
    // just to release the top line from its message.
    key('1');  // bricks, already chosen
    EXPECT_EQ(level_line(1), top_line());
    EXPECT_EQ(colour_of_tile(engine::HERO_START + 12 * variant(13, 3)), pixel(cell_x(3), cell_y(13)));
    EXPECT_EQ(colour_of_tile(72), pixel(8, 36));  // the frame's corner
    // Palette tiles are 24 pixels square, 32 apart, from (129, 451); adding 12 samples the middle.
    // Brick, tile 1, is read at (173, 463), clear of the outline around it.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(colour_of_tile(i), pixel(129 + 32 * i + 12, 451 + 12)) << i;
    // Brick is selected: its outline of 26 x 26 in the brightest index.
    for (const auto& [x, y] : {std::pair{160, 450}, {185, 450}, {160, 475}, {185, 475}}) EXPECT_EQ(BRIGHT, pixel(x, y));
    // The corner of slot 0 stays dark, so the outline belongs to the selected slot alone.
    EXPECT_EQ(0, pixel(128, 450));
}

TEST_F(EditorTest, PaintingACellRedrawsItAndTheThreeNeighboursItShades) {
    open_with(VALID);
    // Junk on the cell and its neighbours shows which of them are drawn again.
    for (int r = 4; r <= 6; ++r) {
        // Colour 7 lies below the tile colours, which start at 100, so finding it later proves the
        // square was left untouched.
        for (int c = 4; c <= 6; ++c) platform::fill_square(32 + 24 * c, 60 + 24 * r, 24, 7);
    }
    button(true, platform::MOUSE_LEFT, cell_x(5), cell_y(5));

    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(5, 5)]);
    EXPECT_TRUE(editor.level_modified);
    EXPECT_EQ(colour_of_tile(engine::BRICK + 12 * variant(5, 5)), pixel(cell_x(5), cell_y(5)));
    // A brick shades the empty cells to its right and below. Their look is tile 48 plus 4, 1 or 2,
    // according to where the brick lies as seen from them.
    EXPECT_EQ(colour_of_tile(48 + 4), pixel(cell_x(6), cell_y(5)));  // brick on its left
    EXPECT_EQ(colour_of_tile(48 + 1), pixel(cell_x(5), cell_y(6)));  // brick above
    EXPECT_EQ(colour_of_tile(48 + 2), pixel(cell_x(6), cell_y(6)));  // brick above-left
    // The cells to the left, above and above-left take no shade from the new brick, so they must
    // keep their junk and not be drawn needlessly.
    EXPECT_EQ(7, pixel(cell_x(4), cell_y(5)));
    EXPECT_EQ(7, pixel(cell_x(5), cell_y(4)));
    EXPECT_EQ(7, pixel(cell_x(4), cell_y(4)));
    // All four squares reached the display in the painting frame.
    int copied = 0;
    for (int i = 0; i < frame::state.presented.count; ++i) {
        for (const auto& [r, c] : {std::pair{5, 5}, {5, 6}, {6, 5}, {6, 6}}) {
            copied +=
                frame::state.presented.rects[i].x == 32 + 24 * c && frame::state.presented.rects[i].y == 60 + 24 * r;
        }
    }
    // Rectangles are matched by their exact top left corner, so the count of 4 also needs the
    // squares to be presented one by one; a single merged rectangle would match once.
    EXPECT_EQ(4, copied);

    // Held and dragged, the left button goes on painting; the right erases.
    move(cell_x(7), cell_y(5));
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(5, 7)]);
    button(false, platform::MOUSE_LEFT, cell_x(7), cell_y(5));
    button(true, platform::MOUSE_RIGHT, cell_x(5), cell_y(5));
    EXPECT_EQ(engine::EMPTY, shown().game.play_grid[cell(5, 5)]);
    // Erasing works on the cell under the pointer; the brick that the earlier drag left two
    // columns away stays.
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(5, 7)]);
}

// The editor draws its own pointer while the mouse is in the window, and
// none once it has left, rather than one stuck at the edge it left by.
TEST_F(EditorTest, ThePointerShowsOnlyWhileTheMouseIsInTheWindow) {
    open_with(VALID);
    // The pointer's square is centred on the mouse, 12 pixels to each side, so it is looked for at
    // the corner (x - 12, y - 12) among the rectangles of the last frame.
    auto pointer_copied = [](int x, int y) {
        for (int i = 0; i < frame::state.presented.count; ++i) {
            if (frame::state.presented.rects[i].x == x - 12 && frame::state.presented.rects[i].y == y - 12) return true;
        }
        return false;
    };
    move(301, 201);
    EXPECT_TRUE(pointer_copied(301, 201));
    move(627, 467);
    EXPECT_TRUE(pointer_copied(627, 467));
    ASSERT_TRUE(queue_window_focus(false, SDL_APPMOUSEFOCUS));
    frame();  // the last frame's square is put back
    frame();
    EXPECT_FALSE(pointer_copied(627, 467));
    // With the pointer gone and nothing edited, an idle frame has nothing at all to copy to the
    // display.
    EXPECT_EQ(0, frame::state.presented.count);
    ASSERT_TRUE(queue_window_focus(true, SDL_APPMOUSEFOCUS));
    frame();
    // No motion event came with the return, so the pointer has to reappear at the last known
    // position.
    EXPECT_TRUE(pointer_copied(627, 467));
}

TEST_F(EditorTest, DragFromThePaletteSelectsButPaintsNothing) {
    open_with(VALID);
    const int ladder_x = 128 + 32 * engine::LADDER + 5;
    // The button goes down on the palette and is not released in this test, so the moves that
    // follow are one long drag that began outside the field.
    button(true, platform::MOUSE_LEFT, ladder_x, 455);
    EXPECT_EQ(engine::LADDER, editor.selected_tile);
    EXPECT_EQ(BRIGHT, pixel(128 + 32 * engine::LADDER, 450));
    EXPECT_EQ(DARK, pixel(128 + 32 * engine::BRICK, 450));  // the old outline is gone
    // Nine cells of column 8 are crossed, from row 10 up to row 2, all empty in VALID; a stroke
    // that wrongly began here would leave ladders in them.
    for (int r = 10; r >= 2; --r) move(cell_x(8), cell_y(r));
    EXPECT_TRUE(grid_is(record_of(VALID)));
    EXPECT_FALSE(editor.level_modified);
}

TEST_F(EditorTest, DragThatLeavesTheFieldStopsUntilItComesBack) {
    open_with(VALID);
    // The field covers y from 60 to 419, 15 rows of 24 pixels, so the later points at 430 and 58
    // lie just outside it. The button stays down throughout.
    button(true, platform::MOUSE_LEFT, cell_x(2), cell_y(2));
    move(cell_x(3), cell_y(2));
    move(cell_x(3), 430);                 // below the field
    move(128 + 32 * engine::LADDER + 5, 455);  // over the palette: no click, no selection
    move(cell_x(3), 58);                  // above it
    // Back inside with the button still held, the stroke goes on without a new press.
    move(cell_x(3), cell_y(3));
    EXPECT_EQ(engine::BRICK, editor.selected_tile);
    std::vector<int> painted;
    for (int i = 0; i < engine::GRID_CELLS; ++i) {
        // The floor of VALID is brick too, so cells from row 14 on are left out. The scan goes
        // upward by index, which fixes the order of the expected list.
        if (shown().game.play_grid[i] == engine::BRICK && i < cell(14, 0)) painted.push_back(i);
    }
    EXPECT_EQ((std::vector<int>{cell(2, 2), cell(2, 3), cell(3, 3)}), painted);
}

// A tap shorter than a frame (key down and up in the same batch) still
// selects, every time.
TEST_F(EditorTest, QuickTapsOfPaletteKeysEachSelect) {
    open_with(VALID);
    for (int i = 0; i < 5; ++i) {
        // Both events arrive before the frame looks at the keyboard, so the key is already up
        // again by then. Reading just the held state would miss it; the repeats check that an
        // earlier tap leaves nothing behind to block a later one.
        ASSERT_TRUE(queue_keystroke('2'));
        frame();
        EXPECT_EQ(engine::SOLID, editor.selected_tile) << i;
        ASSERT_TRUE(queue_keystroke('3'));
        frame();
        EXPECT_EQ(engine::LADDER, editor.selected_tile) << i;
    }
}

// A click whose press and release fall in one frame (a touchpad's tap)
// paints as a one-frame press.
TEST_F(EditorTest, AClickWithinOneFramePaints) {
    open_with(VALID);
    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_LEFT, cell_x(6), cell_y(4)));
    ASSERT_TRUE(queue_mouse_button(false, platform::MOUSE_LEFT, cell_x(6), cell_y(4)));
    frame();
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(4, 6)]);
    EXPECT_TRUE(editor.level_modified);
    // The right button gets the same treatment, and erasing the brick just painted shows that its
    // tap was seen as well.
    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_RIGHT, cell_x(6), cell_y(4)));
    ASSERT_TRUE(queue_mouse_button(false, platform::MOUSE_RIGHT, cell_x(6), cell_y(4)));
    frame();
    EXPECT_EQ(engine::EMPTY, shown().game.play_grid[cell(4, 6)]);
}

TEST_F(EditorTest, PaletteKeysSelectTheLastPressedInTheirOrder) {
    open_with(VALID);
    ASSERT_TRUE(queue_key(true, '`'));
    frame();
    EXPECT_EQ(engine::EMPTY, editor.selected_tile);
    // Both keys go down in one frame, '-' first. It still wins over '7' because its slot, 11,
    // comes later in the palette: the order of the slots decides, not the order of arrival.
    ASSERT_TRUE(queue_key(true, '-'));
    ASSERT_TRUE(queue_key(true, '7'));
    frame();
    EXPECT_EQ(engine::FLASHING_OBJECT, editor.selected_tile);
    EXPECT_EQ(BRIGHT, pixel(128 + 32 * 11, 450));
    EXPECT_EQ(DARK, pixel(128, 450));
    // The old keys are let go in the same frame as '0' goes down. A key already taken in an
    // earlier frame no longer competes, so slot 10 is chosen although '-' has the higher slot.
    for (int k : {'`', '-', '7'}) ASSERT_TRUE(queue_key(false, k));
    ASSERT_TRUE(queue_key(true, '0'));
    frame();
    ASSERT_TRUE(queue_key(false, '0'));
    EXPECT_EQ(engine::HIDDEN_ENEMY, editor.selected_tile);
}

TEST_F(EditorTest, AltFFillsInsideTheRingWithoutCountingAsPainting) {
    open_with(VALID);
    ASSERT_TRUE(queue_key(true, '4'));
    frame();
    ASSERT_TRUE(queue_key(false, '4'));
    key('f', KMOD_LALT);
    // The fill replaces all 360 cells, the hero and the floor included.
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 24; ++c) ASSERT_EQ(engine::BAR, shown().game.play_grid[cell(r, c)]);
    }
    // The cells 1 and 28 places before the field's first one belong to the ring, which a fill
    // running over the edge would overwrite.
    EXPECT_EQ(engine::BORDER, shown().game.play_grid[cell(0, 0) - 1]);
    EXPECT_EQ(engine::BORDER, shown().game.play_grid[cell(0, 0) - 28]);
    // A fill leaves the flag clear, and this is what lets the bracket key below load a level
    // without being held back.
    EXPECT_FALSE(editor.level_modified);
    EXPECT_EQ(colour_of_tile(engine::BAR + 12 * variant(7, 7)), pixel(cell_x(7), cell_y(7)));
    // Not painting, so "]" still loads.
    key(']');
    EXPECT_EQ(2, shown().level);
    EXPECT_TRUE(grid_is(numbered_level(2)));
}

// Each action is one step to undo: a stroke over several cells, a click, a
// fill, a load. Undo walks back through them with the field redrawn, also
// after a try-out; redo walks forward again.
TEST_F(EditorTest, UndoTakesBackWholeActionsAndRedoBringsThemBack) {
    open_with(VALID);
    // Entry k is the grid after k actions: 0 as opened, 1 the stroke, 2 the erasing, 3 the fill, 4
    // the load. Undo and redo are checked by walking this list.
    std::vector<std::vector<uint8_t>> states{grid()};
    // Three cells are painted under one press, so the whole stroke has to come back with a single
    // undo.
    button(true, platform::MOUSE_LEFT, cell_x(2), cell_y(2));
    move(cell_x(3), cell_y(2));
    move(cell_x(4), cell_y(2));
    button(false, platform::MOUSE_LEFT, cell_x(4), cell_y(2));
    states.push_back(grid());
    button(true, platform::MOUSE_RIGHT, cell_x(3), cell_y(2));
    button(false, platform::MOUSE_RIGHT, cell_x(3), cell_y(2));
    states.push_back(grid());
    key('4');
    key('f', KMOD_LALT);
    // Taken before the push, so it is the index the filled grid is about to get, 3.
    const int filled = static_cast<int>(states.size());
    states.push_back(grid());
    key('l', KMOD_LALT);
    ASSERT_TRUE(grid_is(numbered_level(1)));
    states.push_back(grid());
    // The try-out plays on the same grid; the history has to survive it and must not gain a step
    // from it.
    key(' ');
    ASSERT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    key(SDLK_ESCAPE);
    ASSERT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());

    // There are five states and the grid is at the last, so the walk starts at index 3 and takes
    // four undos to reach 0.
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
        key('u');
        ASSERT_EQ(states[i], grid()) << i;
        if (i == filled) {
            EXPECT_EQ(colour_of_tile(engine::BAR + 12 * variant(7, 7)), pixel(cell_x(7), cell_y(7)));
        }
    }
    EXPECT_EQ(colour_of_tile(engine::EMPTY + 12 * variant(7, 7)), pixel(cell_x(7), cell_y(7)));
    EXPECT_TRUE(editor.level_modified) << "the load is undone: \"l\" asks before loading over this";
    // A fifth undo finds the history empty: it has to say so and leave the drawing alone.
    key('u');
    EXPECT_EQ(message_line("nothing to undo"), top_line());
    EXPECT_EQ(states[0], grid());
    for (size_t i = 1; i < states.size(); ++i) {
        key(SDLK_u, KMOD_LSHIFT);
        ASSERT_EQ(states[i], grid()) << i;
    }
    key(SDLK_u, KMOD_LSHIFT);
    EXPECT_EQ(message_line("nothing to redo"), top_line());
}

// The latest UNDO_STEPS actions can be undone and older ones fall off; an
// action after an undo drops what could have been redone.
TEST_F(EditorTest, UndoKeepsTheLatestStepsAndANewActionDropsTheRedo) {
    open_with(VALID);
    std::vector<std::vector<uint8_t>> states{grid()};
    // One click more than the history can hold. Each goes to a new cell, left to right from the
    // top row, because painting a brick over a brick would give two equal states.
    for (int i = 0; i <= level_editor::UNDO_STEPS; ++i) {
        button(true, platform::MOUSE_LEFT, cell_x(i % 24), cell_y(i / 24));
        button(false, platform::MOUSE_LEFT, cell_x(i % 24), cell_y(i / 24));
        states.push_back(grid());
    }
    // From the last state, UNDO_STEPS + 1, this many undos lead back to state 1; state 0 can no
    // longer be reached.
    for (int i = 0; i < level_editor::UNDO_STEPS; ++i) key('u');
    EXPECT_EQ(states[1], grid()) << "the first click has fallen off";
    key('u');
    EXPECT_EQ(message_line("nothing to undo"), top_line());
    EXPECT_EQ(states[1], grid());

    // Two redos lead from state 1 to state 3, leaving later steps that could still be redone when
    // the new click comes.
    key(SDLK_u, KMOD_LSHIFT);
    key(SDLK_u, KMOD_LSHIFT);
    ASSERT_EQ(states[3], grid());
    button(true, platform::MOUSE_LEFT, cell_x(10), cell_y(10));
    button(false, platform::MOUSE_LEFT, cell_x(10), cell_y(10));
    const std::vector<uint8_t> changed = grid();
    // The click at (10, 10) started a new branch, so the old later states are gone and redo must
    // not bring one back over it.
    key(SDLK_u, KMOD_LSHIFT);
    EXPECT_EQ(message_line("nothing to redo"), top_line());
    EXPECT_EQ(changed, grid());
    // The new click itself is an ordinary step and leads back to the state it was made on.
    key('u');
    EXPECT_EQ(states[3], grid());
}

TEST_F(EditorTest, LevelNumberKeys) {
    open_with(VALID);
    key(SDLK_RIGHT);
    EXPECT_EQ(2, shown().level);
    EXPECT_EQ(level_line(2), top_line());
    EXPECT_TRUE(grid_is(record_of(VALID)));  // arrows load nothing
    // The first press goes from 2 to 1 and the second stops there, since the number does not go
    // below 1 by this key.
    key(SDLK_LEFT);
    key(SDLK_LEFT);
    EXPECT_EQ(1, shown().level);
    key('[');  // stays at 1 and loads it
    EXPECT_EQ(1, shown().level);
    EXPECT_TRUE(grid_is(numbered_level(1)));
    key(']');
    EXPECT_EQ(2, shown().level);
    EXPECT_TRUE(grid_is(numbered_level(2)));
    EXPECT_EQ(level_line(2), top_line());
    // Level 2 has its extra brick at (5, 2), so this pixel shows that loading also redrew the
    // field.
    EXPECT_EQ(colour_of_tile(engine::BRICK + 12 * variant(5, 2)), pixel(cell_x(2), cell_y(5)));

    // After painting the bracket keys do nothing and "l" asks for Alt+L.
    button(true, platform::MOUSE_LEFT, cell_x(9), cell_y(9));
    button(false, platform::MOUSE_LEFT, cell_x(9), cell_y(9));
    key(']');
    key('[');
    EXPECT_EQ(2, shown().level);
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(9, 9)]);
    key('l');
    EXPECT_EQ(message_line("use alt-l to load over current level"), top_line());
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(9, 9)]);
    key('l', KMOD_LALT);
    EXPECT_TRUE(grid_is(numbered_level(2)));
    EXPECT_FALSE(editor.level_modified);

    // A level that cannot be read leaves the drawing as it was.
    button(true, platform::MOUSE_LEFT, cell_x(9), cell_y(9));
    // From level 2 five steps lead to 7, while the archive ends at level 3. The arrows work on a
    // changed drawing too, as they touch nothing but the number.
    for (int i = 0; i < 5; ++i) key(SDLK_RIGHT);
    key('l', KMOD_LALT);
    EXPECT_EQ(7, shown().level);
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(9, 9)]);
    // A failed load must not clear the flag, or the next plain "l" could replace the unsaved work
    // without asking.
    EXPECT_TRUE(editor.level_modified);
}

// A message holds the top line until a key is pressed after it: not Shift on
// its own, and not the key that brought it. A key that brings a message of
// its own puts it in place of the old one without the level line between.
TEST_F(EditorTest, AMessageHoldsTheTopLineUntilTheNextKey) {
    open_with(VALID);
    // Level 1 exists in the archive, so a plain "w" brings the question and no save.
    key('w');
    const std::string asked = message_line("use alt-w to overwrite existing level");
    EXPECT_EQ(asked, top_line());
    // A long wait without keys shows that the message does not run out with time.
    frames(500);
    EXPECT_EQ(asked, top_line());
    key(SDLK_LSHIFT);
    EXPECT_EQ(asked, top_line());
    // Queued by hand and followed by single frames, to look at the screen between the key being
    // taken and its message being drawn.
    ASSERT_TRUE(queue_keystroke('u'));
    frame();
    EXPECT_EQ(asked, top_line()) << "the old message until the new one is drawn";
    frame();
    EXPECT_EQ(message_line("nothing to undo"), top_line());
    // The key that ends a message is not swallowed: it restores the level line and selects its
    // tile as usual.
    key('2');
    EXPECT_EQ(level_line(1), top_line());
    EXPECT_EQ(engine::SOLID, editor.selected_tile);
}

TEST(LevelValidation, FirstBrokenRuleGivesItsMessage) {
    struct Case {
        const char* name;
        const char* rows[15];
        // A null pointer stands for a level that passes all the rules.
        const char* message;
    };
    // The first case breaks every rule at once, with two heroes, six enemies and a full top row
    // among its faults, and so fixes which rule is looked at first. The refused cases after it
    // break one rule each; the accepted ones mark the limits, such as an enemy or the hero
    // counting as a gap in the top row.
    const Case cases[] = {
        {"two heroes beat every other fault",
         {"111111111111111111111111", "988888800b0a000000000000", "900000000000000000000000", "0", "0", "0", "0", "0",
          "0", "0", "0", "0", "0", "0", "6"},
         "level must have exactly 1 digger"},
        {"no hero", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "level must have exactly 1 digger"},
        {"six enemies", {"0", "98888880", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "level cannot have more than 5 golems"},
        {"two flashing objects", {"0", "9bb", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "level must have exactly 0 or 3 glowing crystals"},
        {"one hidden enemy", {"0", "9a", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "level must have exactly 0 or 3 sleeping golems"},
        {"escape ladder, no object", {"6", "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "if you have escape ladders, you must have at least 1 crystal"},
        {"escape ladders with flashing objects only",
         {"6", "9bbb", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, nullptr},
        {"top row of bricks", {"111111111111111111111111", "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "there must be at least 1 empty space on the top row"},
        {"top row of bricks and one enemy",
         {"111111111118111111111111", "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, nullptr},
        {"top row of bricks and the hero",
         {"111111111111911111111111", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, nullptr},
    };
    for (const Case& c : cases) {
        // Short rows are padded with empty cells.
        std::string padded[15];
        // These pointers lead into the padded strings, which therefore have to live as long and
        // stay unchanged until the record is packed.
        const char* rows[15];
        for (int r = 0; r < 15; ++r) {
            padded[r] = std::string(c.rows[r]) + std::string(24 - std::strlen(c.rows[r]), '0');
            rows[r] = padded[r].c_str();
        }
        const std::vector<uint8_t> record = record_of(rows);
        // Stops here if the record is not accepted, since validation would otherwise judge the
        // grid of the case before.
        ASSERT_TRUE(engine::unpack_level_record(shown().game, record.data(), engine::LEVEL_RECORD_BYTES));
        const char* got = level_editor::validate_level(shown().game);
        // Compares text, and takes two null pointers as equal, so accepted levels need no separate
        // check.
        EXPECT_STREQ(c.message, got) << c.name;
    }
}

TEST_F(EditorTest, SpaceOnABrokenLevelShowsTheRuleAndStays) {
    const char* rows[15];
    // Copies just the pointers, so the top row can be swapped for a broken one while VALID stays
    // as it is.
    for (int r = 0; r < 15; ++r) rows[r] = VALID[r];
    rows[0] = "111111111111111111111111";
    open_with(rows);
    key(' ');
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    EXPECT_EQ(message_line("there must be at least 1 empty space on the top row"), top_line());
}

TEST_F(EditorTest, SavingLevelZeroIsRefused) {
    shown().level = 0;
    // Entered through attract mode and F3, not with open_with, so that the editor comes up with
    // its empty drawing.
    frame::switch_mode(shown(), frame::MODE_ATTRACT);
    frames(3);
    key(SDLK_F3);
    ASSERT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    ASSERT_EQ(0, shown().level);
    const std::string before = read_file(archive_file());
    key('w', KMOD_LALT);
    EXPECT_EQ(message_line("level must have exactly 1 digger"), top_line());  // the empty drawing
    const std::vector<uint8_t> record = record_of(VALID);
    // Puts a valid level straight into the play grid. Saving takes what the grid holds, so the
    // rules now pass and the level number becomes the reason for refusal.
    engine::unpack_level_record(shown().game, record.data(), engine::LEVEL_RECORD_BYTES);
    key('w', KMOD_LALT);
    EXPECT_EQ(message_line("cannot write level 0"), top_line());
    EXPECT_EQ(before, read_file(archive_file()));
}

TEST_F(EditorTest, SavingOverAnExistingLevelWantsAltWAndDeletesItsBest) {
    shown().level = 2;
    open_with(VALID);
    button(true, platform::MOUSE_LEFT, cell_x(20), cell_y(10));
    const std::string before = read_file(archive_file());
    key('w');
    EXPECT_EQ(message_line("use alt-w to overwrite existing level"), top_line());
    EXPECT_EQ(before, read_file(archive_file()));
    // Confirms that level 2 has a best run before the save, without which its removal below would
    // prove nothing.
    ASSERT_TRUE(archive::level_solved(2));

    key('w', KMOD_LALT);
    EXPECT_EQ(message_line("level saved"), top_line());
    std::vector<uint8_t> expected = record_of(VALID);
    // Row 10 starts at byte 120 and column 20 is the high half of its byte 10, so byte 130 becomes
    // 0x10.
    expected[12 * 10 + 10] = 0x10;  // the brick at (10, 20)
    EXPECT_EQ(expected, read_record(2));
    EXPECT_EQ(numbered_level(1), read_record(0));  // others untouched
    EXPECT_EQ(numbered_level(3), read_record(4));
    // Record 3 held the best run of level 2. It belonged to the old layout, so it goes when the
    // layout is replaced.
    EXPECT_TRUE(read_record(3).empty());
    archive::BestRecord best;
    EXPECT_FALSE(archive::read_best_record(2, &best));
    // A read that finds no run still leaves a score of 0 in the caller's record.
    EXPECT_EQ(0, best.score);
    // Saved, the drawing is what the archive holds: "l" loads without asking.
    EXPECT_FALSE(editor.level_modified);
    key('l');
    EXPECT_EQ(level_line(2), top_line()) << "no question asked";
    // Packs the grid as it is after the load and compares it with what was saved, closing the
    // circle from drawing to archive and back.
    EXPECT_EQ(expected, [] {
        std::vector<uint8_t> record(engine::LEVEL_RECORD_BYTES);
        level_editor::encode_level(shown().game, record.data());
        return record;
    }());
    // Having lost its run, level 2 counts as unsolved again, so the search may not go past it.
    flow::select_level(shown(), archive::first_unsolved_level());
    EXPECT_LE(shown().level, 2);
}

TEST_F(EditorTest, SavingBeyondTheEndGrowsTheArchive) {
    shown().level = 3;
    open_with(VALID);
    // Three steps from level 3 lead to 6, whose record is 10. Nothing is stored there yet, so a
    // plain "w" saves without a question.
    for (int i = 0; i < 3; ++i) key(SDLK_RIGHT);
    key('w');
    EXPECT_EQ(message_line("level saved"), top_line());
    EXPECT_EQ(record_of(VALID), read_record(10));
    const std::string file = read_file(archive_file());
    // Level 6 uses records 10 and 11, so the count in the header is 12 though record 11 is empty.
    EXPECT_EQ(12, static_cast<uint8_t>(file[7]));  // entries up to the new level's movie
    // The best run of level 3 and the levels 4 and 5, with theirs, now lie inside the archive and
    // must read as absent.
    for (int k = 5; k <= 9; ++k) EXPECT_TRUE(read_record(k).empty()) << k;
}

TEST_F(EditorTest, FailedSavesLeaveTheArchiveAlone) {
    shown().level = 5;
    open_with(VALID);
    // The header is spoiled after the editor has opened, so the save itself has to notice that
    // this is no archive and keep from writing over it.
    write_file(archive_file(), "XXXX\0\0\0\0");
    key('w');
    EXPECT_EQ(message_line("could not write level"), top_line());
    EXPECT_EQ("XXXX", read_file(archive_file()).substr(0, 4));

    // A save that fails at its last step keeps both the old level and its best run.
    shown().level = 2;
    // The first half ruined the file, so the archive is built again, with a run for level 2 that
    // the failed save could lose.
    write_file(archive_file(), std::string("QRMX\0\0\0\0", 8));
    for (int n = 1; n <= 3; ++n) write_record(2 * (n - 1), numbered_level(n));
    write_record(3, {0x10, 0x27, 0, 0, 'a', 0, 5, 0});
    const std::string before = read_file(archive_file());
    {
        // The injected fault lasts as long as this object, so the block confines the failing
        // rename to this save.
        FaultInjection no_rename(Fault::RENAME, 1);
        key('w', KMOD_LALT);
    }
    EXPECT_EQ(message_line("could not write level"), top_line());
    EXPECT_EQ(before, read_file(archive_file()));

    for (int i = 0; i < 303; ++i) key(SDLK_RIGHT);  // level 305: beyond what the archive can hold
    // Starting from a bare header makes any growth of the file visible in the comparison below.
    write_file(archive_file(), std::string("QRMX\0\0\0\0", 8));
    key('w');
    EXPECT_EQ(message_line("could not write level"), top_line());
    EXPECT_EQ(std::string("QRMX\0\0\0\0", 8), read_file(archive_file()));
}

TEST_F(EditorTest, TryOutLeftWithEscapeReturnsToTheSameDrawing) {
    open_with(VALID);
    // A brick on the hero's own row makes the drawing differ from every stored level and marks it
    // as changed.
    button(true, platform::MOUSE_LEFT, cell_x(12), cell_y(13));
    button(false, platform::MOUSE_LEFT, cell_x(12), cell_y(13));
    // A byte copy of the grid with the hero at his start; play moves him, and coming back has to
    // restore exactly this.
    uint8_t drawing[engine::GRID_CELLS];
    std::memcpy(drawing, shown().game.play_grid, sizeof drawing);
    key(' ');
    ASSERT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    EXPECT_TRUE(shown().active);
    EXPECT_TRUE(shown().live_play);
    EXPECT_EQ(engine::EMPTY, shown().game.play_grid[cell(13, 3)]);  // the hero has left his start
    EXPECT_EQ(10000, shown().game.best_score);  // level 1's stored best, not the drawing's
    frames(5);
    // This key leaves the try-out running; Escape is what ends it.
    key('k');
    EXPECT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    EXPECT_FALSE(shown().active);
    EXPECT_EQ(0, std::memcmp(drawing, shown().game.play_grid, sizeof drawing));
    EXPECT_EQ(level_line(1), top_line());
    // Trying a drawing out does not save it, so it still counts as changed.
    EXPECT_TRUE(editor.level_modified);
}

TEST_F(EditorTest, PassedTryOutReturnsToTheDrawingAndStoresNothing) {
    // The hero steps right onto a ladder in the top row and climbs out.
    const char* rows[15] = {"093000000000000000000000", "222222222222222222222222", "0", "0", "0", "0", "0", "0",
                            "0", "0", "0", "0", "0", "0", "0"};
    std::string padded[15];
    for (int r = 0; r < 15; ++r) {
        // The padded text is built from the short row before the pointer is turned to it, so the
        // old text is still there to be read.
        padded[r] = std::string(rows[r]) + std::string(24 - std::strlen(rows[r]), '0');
        rows[r] = padded[r].c_str();
    }
    shown().level = 3;
    open_with(rows);
    // Lets the controller steer the hero during the try-out.
    app::install_live_action();
    const std::string before = read_file(archive_file());
    key(' ');
    ASSERT_EQ(frame::MODE_TRYOUT, frame::current_mode_id());
    platform::input.joystick_layout = platform::JoystickLayout::HANDHELD;  // the device's buttons
    ASSERT_TRUE(queue_joystick_button(true, 6));  // right
    const int ladder_x = engine::cell_position(cell(0, 2)).x;
    // The limit of 20 frames turns a hero who does not move into a failure instead of an endless
    // loop.
    for (int i = 0; i < 20 && shown().game.actors[0].x < ladder_x; ++i) frame();
    // He must stand exactly at the ladder's column, neither short of it nor past it, before up is
    // pressed.
    ASSERT_EQ(ladder_x, shown().game.actors[0].x);
    ASSERT_TRUE(queue_joystick_button(false, 6));
    ASSERT_TRUE(queue_joystick_button(true, 0));  // up
    for (int i = 0; i < 20 && in_mode(frame::MODE_TRYOUT); ++i) frame();
    ASSERT_TRUE(queue_joystick_button(false, 0));
    frame();
    // The layout is global, so the default is put back for the tests that follow.
    platform::input.joystick_layout = platform::DEFAULT_JOYSTICK_LAYOUT;
    EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    EXPECT_TRUE(grid_is(record_of(rows)));
    // The passed run belongs to a drawing and not to the stored level 3, so the archive stays the
    // same to the byte.
    EXPECT_EQ(before, read_file(archive_file()));
    EXPECT_EQ(level_line(3), top_line());
}

TEST_F(EditorTest, F3FromAttractAndMenuAndEscapeBackKeepTheDrawing) {
    shown().level = 1;
    frame::switch_mode(shown(), frame::MODE_ATTRACT);
    frames(2);
    key(SDLK_F3);
    ASSERT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    EXPECT_FALSE(shown().active);
    char message[40];
    // The number is read from the game here, so the test does not depend on which level attract
    // mode has chosen.
    std::snprintf(message, sizeof message, "empty drawing - l loads level %04d", shown().level);
    EXPECT_EQ(message_line(message), top_line());
    button(true, platform::MOUSE_LEFT, cell_x(4), cell_y(4));
    button(false, platform::MOUSE_LEFT, cell_x(4), cell_y(4));
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
    EXPECT_TRUE(shown().active);
    // Once the editor is left, the drawing lives on in its own grid, since the play grid is used
    // by the other modes.
    EXPECT_EQ(engine::BRICK, editor.editor_grid[cell(4, 4)]);

    key(SDLK_F8);
    key(' ');
    ASSERT_EQ(frame::MODE_MENU, frame::current_mode_id());
    key(SDLK_F3);
    ASSERT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id());
    std::snprintf(message, sizeof message, "kept drawing - l loads level %04d", shown().level);
    EXPECT_EQ(message_line(message), top_line());
    EXPECT_EQ(engine::BRICK, shown().game.play_grid[cell(4, 4)]);
    // The hero's cell of VALID is empty, so what came back is the one-brick drawing.
    EXPECT_EQ(engine::EMPTY, shown().game.play_grid[cell(13, 3)]);
    // The flag survives leaving as well, so coming back by way of the menu does not make the work
    // look saved.
    EXPECT_TRUE(editor.level_modified);
}

}  // namespace
