// The graphics editor driven through the real frame loop: the program started
// on artwork written into a scratch install, F2 from attract mode, and then
// pushed mouse, key and timer events as a person at the machine would give them.
#include <gtest/gtest.h>
#include <png.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame_tick.h"
#include "app/program.h"
#include "files/config.h"
#include "flow/attract.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "gfx_editor/drawing_tools.h"
#include "gfx_editor/editor_layout.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/graphics_editor.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "picture/picture_writer.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/tile_bank.h"
#include "support/fault_injection.h"
#include "support/queued_events.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"
#include "support/shown.h"

namespace {

using gfx_editor::editor;
using namespace test_support;

// A tile is 24 by 24 pixels, one byte each, stored row by row: column c of row r is at 24 * r + c.
constexpr int TILE_PIXELS = 576;
using Tile = std::vector<uint8_t>;

// Test artwork. Tile t of set s is filled with colour 1 + 2t + s, so tiles and
// sets are told apart; the strip right of the tiles holds every colour once,
// so that merging set 0 first gives the merged palette set 0's own indices.
int written_set = 0;

// The tiles stand 12 to a row in 8 rows, so tile 95 of set 3 has the highest tile colour, 1 + 190
// + 3 = 194, and colours above that occur only outside the tiles. Tile 5 of set 2 is 1 + 10 + 2 =
// 13. Each row of the strip starts 32 colours after the one above.
void artwork_row(uint8_t* row, int y) {
    for (int x = 0; x < picture::ARTWORK_WIDTH; ++x) {
        const int tile = (x / 24) + 12 * (y / 24);
        row[x] = (x < 288 && y < 192) ? static_cast<uint8_t>(1 + 2 * tile + written_set)
                                      : static_cast<uint8_t>((x - 288 + 32 * y) % 256);
    }
}

// Distinct colours in every set; sets 0 and 1 share a grey palette, 2 and 3
// have palettes of their own.
void artwork_palette(int set, uint8_t* rgb) {
    // Red is the index itself in every set, which alone keeps the 256 colours distinct. Index 10
    // of set 2 becomes red 10, green (70 + 80) % 256 = 150, blue 245; in sets 0 and 1 it is 10,
    // 10, 10.
    const bool grey = set < 2;
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(i);
        rgb[3 * i + 1] = static_cast<uint8_t>(grey ? i : (i * 7 + 40 * set) % 256);
        rgb[3 * i + 2] = static_cast<uint8_t>(grey ? i : 255 - i);
    }
}

void write_artwork(const std::string& directory) {
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        uint8_t palette[768];
        artwork_palette(set, palette);
        // artwork_row is handed over as a plain function and receives only the row and its number,
        // so the set reaches it through this global. It must be set before write_picture runs.
        written_set = set;
        files::set_default_config();
        const std::string path = directory + "/" + files::artwork_file_name(set);
        ASSERT_EQ(0, picture::write_picture(path.c_str(), picture::ARTWORK_WIDTH, picture::ARTWORK_HEIGHT,
                                            artwork_row, palette));
    }
}

// Copies a tile out of the set held in memory, not out of its file, so the result stays fixed
// while the editor goes on drawing. Tile 17 is column 5 of row 1, so its copy starts at pixel 120,
// 24.
Tile picture_tile(int set, int tile) {
    Tile out(TILE_PIXELS);
    const uint8_t* pixels = picture::artwork_sets[set].pixels;
    for (int r = 0; r < 24; ++r) {
        std::memcpy(&out[24 * r], pixels + (24 * (tile / 12) + r) * picture::ARTWORK_WIDTH + 24 * (tile % 12), 24);
    }
    return out;
}

// Also a copy, taken from the tile the editor is working on. Tests compare it with picture_tile to
// see that an edit reached both places.
Tile working_tile() { return Tile(editor.working_tile, editor.working_tile + TILE_PIXELS); }

// Pointer positions: the middle of a pixel of the enlarged tile, of a chooser
// tile, of a palette cell, of a tool cell.
int view_x(int column) { return 381 + 8 * column + 4; }
// A pixel of the tile is 8 screen pixels wide and high, and the 4 aims at its middle: row 20 is at
// y 33 + 160 + 4 = 197.
int view_y(int row) { return 33 + 8 * row + 4; }
// Tiles lie 25 apart though they are 24 wide, which leaves one pixel for the frame between them.
// Tile 17, column 5 of row 1, has its middle at 202, 70.
int chooser_x(int tile) { return 65 + 25 * (tile % 12) + 12; }
int chooser_y(int tile) { return 33 + 25 * (tile / 12) + 12; }
// Sixteen colours to a row, 12 pixels apart: colour 37 is column 5 of row 2, at 462, 286.
int palette_x(int colour) { return 397 + 12 * (colour % 16) + 5; }
int palette_y(int colour) { return 257 + 12 * (colour / 16) + 5; }
// Two cells to a row, 12 pixels apart: cell 13 is the right one of row 6, at 609, 109. Taking 5
// off both results gives the first pixel of a cell, which several tests read.
int tool_x(int cell) { return 592 + 12 * (cell % 2) + 5; }
int tool_y(int cell) { return 32 + 12 * (cell / 2) + 5; }

// Each test gets a fresh scratch install and a running program in attract mode. The helpers are
// static because the screen, the input queue and the editor they work on belong to the process,
// not to the test object.
class GraphicsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped artwork lives on the data search path; the user directory
        // only ever receives what the editor saves.
        ASSERT_EQ(0, mkdir(install_.dir().file("data").c_str(), 0700));
        // Artwork, user directory and level archive must all be in place before start(), since the
        // program is started on them.
        write_artwork(install_.dir().file("data"));
        ASSERT_EQ(0, mkdir(install_.dir().file(".quarrimox").c_str(), 0700));
        write_file(install_.user_file("levels.qxl"), std::string("QRMX\0\0\0\0", 8));  // an empty archive
        start();
    }
    void TearDown() override {
        app::shut_down_program();
        platform::reset_input();
    }

    // Kept apart from SetUp so that a test can shut the program down and start it again on the
    // same install, with the files saved in between still there.
    static void start() {
        platform::reset_input();
        app::CommandLine line{};
        line.start_level = 1;
        ASSERT_EQ(app::PROGRAM_STARTED, app::start_program(line));
        // The end pointer is the start plus sizeof the whole bank, which is right only while its
        // elements are single bytes.
        bank_at_start.assign(&platform::screen.tile_bank[0][0],
                             &platform::screen.tile_bank[0][0] + sizeof platform::screen.tile_bank);
        install_test_font();  // so the numbers on screen can be read back
    }

    static void frame() {
        // The tick goes into the queue after whatever input the caller has queued, so that input
        // comes first in this frame. Without a tick queued there would be no timer event to run
        // the frame on.
        queue_tick();
        ASSERT_EQ(app::FRAME_GO_ON, app::frame_tick());
    }
    static void move(int x, int y) {
        ASSERT_TRUE(queue_mouse_motion(x, y));
        frame();
    }
    static void press(int button, int x, int y) {
        ASSERT_TRUE(queue_mouse_button(true, button, x, y));
        frame();
    }
    static void release(int button, int x, int y) {
        ASSERT_TRUE(queue_mouse_button(false, button, x, y));
        frame();
    }
    static void click(int button, int x, int y) {
        // Press and release get a frame each, so the editor sees the button held for one frame.
        press(button, x, y);
        release(button, x, y);
    }
    static void key(int symbol, int modifiers = KMOD_NONE) {
        ASSERT_TRUE(queue_keystroke(symbol, modifiers));
        frame();
    }
    // Shift held down over a frame around the key, as a person types a capital.
    static void shifted_key(int symbol) {
        // Shift goes down before the key and comes up only after the frame that handles it, so the
        // modifier is still held while the editor acts on the key.
        ASSERT_TRUE(queue_key(true, SDLK_LSHIFT, KMOD_LSHIFT));
        ASSERT_TRUE(queue_key(true, symbol, KMOD_LSHIFT));
        ASSERT_TRUE(queue_key(false, symbol, KMOD_LSHIFT));
        frame();
        ASSERT_TRUE(queue_key(false, SDLK_LSHIFT));
        frame();
    }
    static void enter_editor() {
        // Works from attract mode and from the menu. The check on the mode ends only this helper
        // when it fails.
        key(SDLK_F2);
        ASSERT_EQ(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());
    }

    static void drag_on_tile(int c0, int r0, int c1, int r1) {
        press(SDL_BUTTON_LEFT, view_x(c0), view_y(r0));
        move(view_x(c1), view_y(r1));
        release(SDL_BUTTON_LEFT, view_x(c1), view_y(r1));
        // Parks the pointer off the tile, so that the hover preview does not cover pixels a test
        // goes on to read.
        move(300, 250);
    }

    // Two fields of two characters joined by a blank, such as "03 04". Outside a drag over the
    // tile they hold column and row; during a rectangle drag, width and height.
    static std::string numbers_shown() { return screen_text(460, 16, 2) + " " + screen_text(484, 16, 2); }

    static inline std::vector<uint8_t> bank_at_start;
    ScratchInstall install_;
};

TEST_F(GraphicsEditorTest, EscapeWithoutChangeRebuildsTheSamePaletteAndTilesAndReturnsToAttractMode) {
    // A copy, taken before the editor puts a set's own palette on the screen, to compare with what
    // leaving rebuilds.
    const platform::MergedPalette merged = platform::screen.merged_palette;

    enter_editor();
    EXPECT_FALSE(shown().active);
    // Inside the editor the screen carries the set's own 256 colours of three bytes, not the
    // merged palette. That is why pixels can be compared with the set's own indices here.
    EXPECT_EQ(0, std::memcmp(platform::screen.current_palette, picture::artwork_sets[0].palette, 768));
    EXPECT_EQ(37, pixel(palette_x(37), palette_y(37)));     // palette cells hold their colours
    EXPECT_EQ(1 + 2 * 5, pixel(chooser_x(5), chooser_y(5)));  // chooser tiles come from the picture
    EXPECT_EQ(working_tile(), picture_tile(0, 0));
    frame();

    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
    EXPECT_TRUE(shown().active);
    EXPECT_EQ(0, shown().level);
    EXPECT_EQ(merged.count, platform::screen.merged_palette.count);
    EXPECT_EQ(0, std::memcmp(merged.rgb, platform::screen.merged_palette.rgb, sizeof merged.rgb));
    // After leaving, the merged palette must be rebuilt byte for byte and be the one on the screen
    // again, and the tile bank must match the copy made at the start.
    EXPECT_EQ(0, std::memcmp(platform::screen.current_palette, merged.rgb, sizeof merged.rgb));
    EXPECT_EQ(0, std::memcmp(bank_at_start.data(), platform::screen.tile_bank, bank_at_start.size()));
}

TEST_F(GraphicsEditorTest, TitleMenuOpensTheEditorToo) {
    key(SDLK_SPACE);
    ASSERT_EQ(frame::MODE_MENU, frame::current_mode_id());
    enter_editor();
    EXPECT_EQ(37, pixel(palette_x(37), palette_y(37)));
    // Leaving goes to attract mode, not back to the menu from which the editor was opened.
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
}

TEST_F(GraphicsEditorTest, CaptionNamesTheSetAndItsFile) {
    enter_editor();
    EXPECT_EQ("BACKGROUND ARTWORK: REDBRICK.LBM", screen_text(0, 4, 32));
    // The number key is one above the set's index, so Alt+2 shows set 1. The last argument of
    // screen_text is the length of the expected caption, 32 characters before and 27 here.
    key(SDLK_2, KMOD_LALT);
    EXPECT_EQ("DIGGER ARTWORK: REGULAR.LBM", screen_text(0, 4, 27));
}

TEST_F(GraphicsEditorTest, FillAndUndoBackAndForth) {
    // Tile 0: left half colour 5, right half colour 6.
    uint8_t* origin = picture::artwork_sets[0].pixels;
    // Painted into the picture before the editor is entered, because entering takes the working
    // tile from the picture.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c) origin[r * picture::ARTWORK_WIDTH + c] = c < 12 ? 5 : 6;
    const Tile before = picture_tile(0, 0);
    enter_editor();

    key(SDLK_f);
    EXPECT_EQ(gfx_editor::TOOL_FILL, editor.tool);
    // The fill starts in the left half and has to stop at column 12, where colour 6 begins. The
    // checks cover the working tile, the picture and the enlarged view, which must agree after
    // each edit.
    click(SDL_BUTTON_LEFT, view_x(2), view_y(20));
    Tile filled = before;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 12; ++c) filled[24 * r + c] = 1;  // the left colour
    EXPECT_EQ(filled, working_tile());
    EXPECT_EQ(filled, picture_tile(0, 0));
    EXPECT_EQ(1, pixel(view_x(2), view_y(20)));
    EXPECT_EQ(6, pixel(view_x(13), view_y(20)));

    key(SDLK_u);
    EXPECT_EQ(before, picture_tile(0, 0));
    EXPECT_EQ(5, pixel(view_x(2), view_y(20)));
    key(SDLK_u, KMOD_LSHIFT);  // redo
    EXPECT_EQ(filled, picture_tile(0, 0));
    EXPECT_EQ(1, pixel(view_x(2), view_y(20)));
}

// Undo goes back through many changes, each press of the tile one step, and
// redo forward again; a new change drops what could be redone.
TEST_F(GraphicsEditorTest, UndoGoesBackManyStepsAndRedoForward) {
    enter_editor();
    // The left colour starts at 1, which is also the colour of tile 0, so drawing with it would
    // change nothing. The key steps it to 2.
    key(SDLK_RIGHTBRACKET);  // a left colour the tile does not have
    const Tile before = working_tile();
    std::vector<Tile> states;
    for (int i = 0; i < 40; ++i) {
        // The clicks walk along row 1 for i from 0 to 23 and then over columns 0 to 15 of row 2,
        // so each lands on a pixel not clicked before.
        click(SDL_BUTTON_LEFT, view_x(i % 24), view_y(i / 24 + 1));
        states.push_back(working_tile());
    }
    ASSERT_NE(before, states[0]);
    // The tile now stands at states[39], so the first undo must show states[38] and the 39th
    // states[0]. One more, after the loop, reaches the tile as it was before any click.
    for (int i = 38; i >= 0; --i) {
        key(SDLK_u);
        ASSERT_EQ(states[i], picture_tile(0, 0)) << i;
    }
    key(SDLK_u);
    EXPECT_EQ(before, working_tile());
    key(SDLK_u);  // nothing older
    EXPECT_EQ(before, working_tile());
    // From the oldest state three redos lead through states[0] and states[1] to states[2]. The
    // undo that found nothing older must not have used up a step.
    for (int i = 0; i < 3; ++i) key(SDLK_u, KMOD_LSHIFT);
    EXPECT_EQ(states[2], picture_tile(0, 0));
    click(SDL_BUTTON_LEFT, view_x(20), view_y(20));
    const Tile changed = working_tile();
    ASSERT_NE(states[2], changed);
    key(SDLK_u, KMOD_LSHIFT);  // nothing to redo after a change
    EXPECT_EQ(changed, working_tile());
    // The new click was recorded on top of states[2], so a single undo returns there, not to any
    // of the later states that were dropped.
    key(SDLK_u);
    EXPECT_EQ(states[2], working_tile());
}

// Escape with unsaved changes asks once on the top line; Escape again leaves,
// Shift+S saves and the next Escape leaves at once.
TEST_F(GraphicsEditorTest, EscapeWithUnsavedChangesAsksOnce) {
    enter_editor();
    key(SDLK_RIGHTBRACKET);  // a left colour the tile does not have
    click(SDL_BUTTON_LEFT, view_x(3), view_y(3));
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());
    EXPECT_EQ("UNSAVED CHANGES: SHIFT-S SAVES, ESCAPE AGAIN LEAVES", screen_text(0, 4, 51));
    // The second Escape leaves although nothing has been saved.
    key(SDLK_ESCAPE);
    EXPECT_NE(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());

    enter_editor();
    click(SDL_BUTTON_LEFT, view_x(4), view_y(4));
    key(SDLK_ESCAPE);
    EXPECT_EQ(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());
    // The question stays open until it is answered. Saving answers it, which is why the flag is
    // checked both before and after Shift+S.
    EXPECT_TRUE(editor.asking_to_leave);
    key(SDLK_s, KMOD_LSHIFT);  // a quick Shift+S, within one frame
    EXPECT_TRUE(file_exists(install_.user_file("redbrick.lbm")));
    EXPECT_FALSE(editor.asking_to_leave);
    key(SDLK_ESCAPE);  // saved: out at once
    EXPECT_NE(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());

    enter_editor();
    key(SDLK_ESCAPE);  // nothing changed: out at once
    EXPECT_NE(frame::MODE_GRAPHICS_EDITOR, frame::current_mode_id());
}

// A line under the tool buttons names the tool under the pointer.
TEST_F(GraphicsEditorTest, TheHintNamesTheToolUnderThePointer) {
    enter_editor();
    // The names are padded to eight characters because the whole field is read, so remains of a
    // longer name would show up. Shape n has cell 7 + n, which makes cell 13 shape 6.
    const std::pair<int, const char*> cases[] = {
        {0, "UNDO    "}, {1, "LINE    "}, {3, "RECT    "}, {4, "FILL    "}, {7, "CLEAR   "}, {13, "SHAPE 6 "},
    };
    for (const auto& [cell, name] : cases) {
        move(tool_x(cell), tool_y(cell));
        EXPECT_EQ(name, screen_text(576, 120, 8)) << cell;
    }
    move(view_x(5), view_y(5));
    EXPECT_EQ("        ", screen_text(576, 120, 8));
}

TEST_F(GraphicsEditorTest, RectangleDragShowsItsSizeThenFillsColumnsOneToThreeOfRowsFourToNine) {
    enter_editor();
    const Tile before = working_tile();
    key(SDLK_r);
    move(view_x(3), view_y(4));
    EXPECT_EQ("03 04", numbers_shown());
    press(SDL_BUTTON_LEFT, view_x(3), view_y(4));
    // While the button is held the numbers give the size: from column 3, row 4 to column 1, row 9
    // is 3 wide and 6 high. After the release they give the position again, 01 09.
    move(view_x(2), view_y(7));
    move(view_x(1), view_y(9));
    EXPECT_EQ("03 06", numbers_shown());
    release(SDL_BUTTON_LEFT, view_x(1), view_y(9));
    EXPECT_EQ("01 09", numbers_shown());

    Tile expected = before;
    for (int r = 4; r <= 9; ++r)
        for (int c = 1; c <= 3; ++c) expected[24 * r + c] = 1;
    EXPECT_EQ(expected, working_tile());
    EXPECT_EQ(expected, picture_tile(0, 0));

    move(600, 400);  // outside every region: blanks
    EXPECT_EQ("     ", numbers_shown());  // two blanks each
}

TEST_F(GraphicsEditorTest, RightDragInTheChooserCopiesTileFiveOntoSeventeenAndUndoRestoresIt) {
    enter_editor();
    const Tile five = picture_tile(0, 5);
    const Tile seventeen = picture_tile(0, 17);
    press(SDL_BUTTON_RIGHT, chooser_x(5), chooser_y(5));
    EXPECT_EQ(5, editor.current_tile);
    move(chooser_x(11), chooser_y(11));
    // The copy goes to the tile on which the button is released, and that tile becomes the current
    // one.
    move(chooser_x(17), chooser_y(17));
    release(SDL_BUTTON_RIGHT, chooser_x(17), chooser_y(17));
    EXPECT_EQ(17, editor.current_tile);
    EXPECT_EQ(five, picture_tile(0, 17));
    EXPECT_EQ(five, picture_tile(0, 5));
    EXPECT_EQ(five[0], pixel(chooser_x(17), chooser_y(17)));
    // This is the frame pixel just above and left of tile 17, at 189, 57. The current tile has its
    // frame in the darkest colour, while that of tile 5, read at 189, 32, is back to the
    // brightest.
    EXPECT_EQ(platform::darkest_index(), pixel(64 + 25 * 5, 32 + 25 * 1));  // the current tile's frame
    EXPECT_EQ(platform::brightest_index(), pixel(64 + 25 * 5, 32 + 25 * 0));

    // At y 100 the pointer is over tile 29, one row further down. Undo must still restore tile 17,
    // the current tile, and not the one under the pointer.
    move(chooser_x(17), chooser_y(17) + 30);
    key(SDLK_u);
    EXPECT_EQ(seventeen, picture_tile(0, 17));
    EXPECT_EQ(seventeen[0], pixel(chooser_x(17), chooser_y(17)));
}

TEST_F(GraphicsEditorTest, SelectionReleasedWithTheRightButtonBecomesTheBrushAndIsCut) {
    uint8_t* origin = picture::artwork_sets[0].pixels;
    // Colours run from 10 to 56, so neighbours differ and 0, the colour the cut leaves behind,
    // occurs nowhere in the tile beforehand.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c) origin[r * picture::ARTWORK_WIDTH + c] = static_cast<uint8_t>(10 + c + r);
    enter_editor();
    const Tile before = working_tile();
    key(SDLK_b);
    EXPECT_EQ(gfx_editor::TOOL_SELECT, editor.tool);
    // The drag runs up and to the left, yet the selection is columns 2 to 5 and rows 2 to 4, both
    // ends included: 4 wide and 3 high. The expected handle, 2 and 1, is half of each, rounded
    // down.
    press(SDL_BUTTON_RIGHT, view_x(5), view_y(4));
    move(view_x(2), view_y(2));
    release(SDL_BUTTON_RIGHT, view_x(2), view_y(2));

    const gfx_editor::CustomBrush& brush = editor.drawing.custom_brush;
    // Shape 0 means the custom brush, so the cut-out is in use at once and the tool has changed
    // from selecting to drawing with it.
    EXPECT_EQ(0, editor.drawing.brush_shape);
    EXPECT_EQ(gfx_editor::TOOL_BRUSH, editor.tool);
    ASSERT_EQ(4, brush.width);
    ASSERT_EQ(3, brush.height);
    EXPECT_EQ(2, brush.handle_x);
    EXPECT_EQ(1, brush.handle_y);
    // The brush is packed by its own width, so row i starts at 4 * i and not at 24 * i as in a
    // tile.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(before[24 * (2 + i) + 2 + j], brush.pixels[4 * i + j]);
    Tile cut = before;
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 5; ++c) cut[24 * r + c] = 0;  // the right colour
    EXPECT_EQ(cut, working_tile());
    EXPECT_EQ(cut, picture_tile(0, 0));
    // The brush shape's cell is no longer inverted; shape 1's icon pixel is back.
    const int shape_one_x = 592 + 12 * (8 % 2), shape_one_y = 32 + 12 * (8 / 2);
    // Each icon tile holds four cells of 12 by 12 pixels, so cell 8 is the first cell of tile 84 +
    // 2. Its first pixel is at 592, 80 on the screen.
    EXPECT_EQ(picture_tile(0, 84 + 2)[24 * (shape_one_y - 80) + shape_one_x - 592], pixel(shape_one_x, shape_one_y));
}

TEST_F(GraphicsEditorTest, RedSliderFollowsThePointerAndStopsAtItsEnds) {
    enter_editor();
    const int left = editor.drawing.left_colour;
    // Points into the live palette, so every later read through it sees the slider's latest value.
    const uint8_t* rgb = picture::artwork_sets[0].palette + 3 * left;
    press(SDL_BUTTON_LEFT, 305, 400);
    // The value is twice the distance above y 427, held between 0 and 255: y 400 gives 2 * 27 =
    // 54, y 300 gives 254, y 299 would give 256 and stops at 255, and y 470 stops at 0.
    EXPECT_EQ(54, rgb[0]);
    struct Case {
        int y;
        int red;
    } cases[] = {{300, 254}, {427, 0}, {299, 255}, {200, 255}, {470, 0}};
    for (const Case& c : cases) {
        // At x 365 the pointer is 60 pixels beside the place of the press. The slider keeps
        // following it until the release.
        move(305 + 60, c.y);  // anywhere, while the button is held
        EXPECT_EQ(c.red, rgb[0]) << "y " << c.y;
        EXPECT_EQ(c.red, platform::screen.current_palette[3 * left]) << "y " << c.y;
    }
    // Set 0 is grey, so green and blue of the left colour still equal its index as long as only
    // red has moved.
    EXPECT_EQ(left, rgb[1]);  // green and blue untouched
    release(SDL_BUTTON_LEFT, 365, 470);
    move(305, 300);
    EXPECT_EQ(0, rgb[0]);  // no button: no change
}

TEST_F(GraphicsEditorTest, LeftColourStepsRoundThePalette) {
    enter_editor();
    click(SDL_BUTTON_LEFT, palette_x(0), palette_y(0));
    EXPECT_EQ(0, editor.drawing.left_colour);
    // The steps wrap at both ends: one below 0 is 255, and one above 255 is 0 again.
    key(SDLK_LEFTBRACKET);
    EXPECT_EQ(255, editor.drawing.left_colour);
    // Colour 255 is column 15 of row 15; this is the pixel just above and left of its cell.
    EXPECT_EQ(platform::brightest_index(), pixel(396 + 12 * 15, 256 + 12 * 15));
    EXPECT_EQ(255, pixel(593 + 8 * 2, 185 + 8 * 2));  // the colour box
    key(SDLK_RIGHTBRACKET);
    EXPECT_EQ(0, editor.drawing.left_colour);
    click(SDL_BUTTON_RIGHT, palette_x(77), palette_y(77));
    EXPECT_EQ(77, editor.drawing.right_colour);
    // The first pixel of the box shows the right colour, while the pixel 16 further right and
    // down, read above, shows the left one.
    EXPECT_EQ(77, pixel(593, 185));
}

TEST_F(GraphicsEditorTest, BrushShapeKeysStopAtTheLargestAndLeaveTheCustomBrushAlone) {
    enter_editor();
    click(SDL_BUTTON_LEFT, tool_x(13), tool_y(13));
    EXPECT_EQ(6, editor.drawing.brush_shape);
    key(SDLK_EQUALS);
    EXPECT_EQ(6, editor.drawing.brush_shape);
    key(SDLK_MINUS);
    EXPECT_EQ(5, editor.drawing.brush_shape);

    // Shift+B selects the custom brush, which is shape 0. The minus and equals keys step only
    // through the numbered shapes and must leave it alone, while the period key goes to shape 1.
    shifted_key(SDLK_b);
    EXPECT_EQ(0, editor.drawing.brush_shape);
    key(SDLK_MINUS);
    EXPECT_EQ(0, editor.drawing.brush_shape);
    key(SDLK_EQUALS);
    EXPECT_EQ(0, editor.drawing.brush_shape);
    key(SDLK_PERIOD);
    EXPECT_EQ(1, editor.drawing.brush_shape);
}

TEST_F(GraphicsEditorTest, TransformKeysTurnTheTileOrTheCustomBrushInUse) {
    uint8_t* origin = picture::artwork_sets[0].pixels;
    // The values differ along a row and from row to row within each group of eight, so mirroring,
    // flipping and rotating each change the tile visibly. The highest is 23 + 168 = 191, which
    // still fits a byte.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c) origin[r * picture::ARTWORK_WIDTH + c] = static_cast<uint8_t>(c + 24 * (r % 8));
    enter_editor();
    move(300, 250);  // off the tile, so no preview covers it
    struct Case {
        int symbol;
        void (*on_tile)(uint8_t*);
    } cases[] = {{SDLK_x, gfx_editor::mirror_tile}, {SDLK_y, gfx_editor::flip_tile}, {SDLK_z, gfx_editor::rotate_tile}};
    for (const Case& c : cases) {
        // The transforms build on one another: each expected tile is the editor's own function
        // applied to a copy of what the previous key left.
        Tile expected = working_tile();
        c.on_tile(expected.data());
        key(c.symbol);
        EXPECT_EQ(expected, picture_tile(0, 0)) << c.symbol;
    }

    key(SDLK_b);
    drag_on_tile(0, 0, 2, 0);  // a brush 3 wide, 1 high
    ASSERT_EQ(0, editor.drawing.brush_shape);
    const Tile tile = working_tile();
    const uint8_t first = editor.drawing.custom_brush.pixels[0];
    const uint8_t last = editor.drawing.custom_brush.pixels[2];
    // With the custom brush in use the same key turns the brush and not the tile. Mirroring swaps
    // the outer two of its three pixels, and rotating makes the brush 1 wide and 3 high.
    key(SDLK_x);
    EXPECT_EQ(tile, picture_tile(0, 0));
    EXPECT_EQ(last, editor.drawing.custom_brush.pixels[0]);
    EXPECT_EQ(first, editor.drawing.custom_brush.pixels[2]);
    key(SDLK_z);
    EXPECT_EQ(1, editor.drawing.custom_brush.width);
    EXPECT_EQ(3, editor.drawing.custom_brush.height);
}

TEST_F(GraphicsEditorTest, SetSwitchKeepsTheTileNumberAndTheUndoCopy) {
    enter_editor();
    click(SDL_BUTTON_LEFT, chooser_x(17), chooser_y(17));
    const Tile set_zero_tile = working_tile();
    key(SDLK_3, KMOD_LALT);
    EXPECT_EQ(2, editor.current_set);
    EXPECT_EQ(17, editor.current_tile);
    EXPECT_EQ(picture_tile(2, 17), working_tile());
    // Tile 5 in the colours of set 2 is 1 + 10 + 2 = 13, which shows that the chooser was drawn
    // afresh from the new set.
    EXPECT_EQ(1 + 2 * 5 + 2, pixel(chooser_x(5), chooser_y(5)));
    EXPECT_EQ(0, std::memcmp(platform::screen.current_palette, picture::artwork_sets[2].palette, 768));
    // The tool icons, from the background set, in the nearest colours set 2 has.
    auto distance = [](const uint8_t* a, const uint8_t* b) {
        // Squared distance in red, green and blue. The bytes are widened to int before the
        // subtraction, so a negative difference does not wrap.
        return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    };
    // Test tiles have a single colour, so the first pixel of tile 84 stands for all four of its
    // icon cells, cell 1 among them.
    const uint8_t* wanted = picture::artwork_sets[0].palette + 3 * picture_tile(0, 84)[0];
    const int shown = pixel(tool_x(1) - 5, tool_y(1) - 5);  // line tool, not inverted
    for (int c = 0; c < 256; ++c) {
        // No entry of the palette may be nearer to the wanted colour than the one shown. Ties are
        // allowed, so the test does not depend on which of two equal matches is taken.
        EXPECT_LE(distance(platform::screen.current_palette + 3 * shown, wanted),
                  distance(platform::screen.current_palette + 3 * c, wanted))
            << c;
    }

    // The undo copy belongs to the tile number and not to the set, so U puts tile 17 of set 0,
    // colour 35, into tile 17 of set 2, which was colour 37.
    key(SDLK_u);
    EXPECT_EQ(set_zero_tile, working_tile());
    EXPECT_EQ(set_zero_tile, picture_tile(2, 17));
}

TEST_F(GraphicsEditorTest, ColourBoxRightClickThenPickTakesTheRightColourAndDrawsNothing) {
    enter_editor();
    click(SDL_BUTTON_LEFT, chooser_x(9), chooser_y(9));
    const Tile before = working_tile();
    click(SDL_BUTTON_RIGHT, 600, 200);
    EXPECT_EQ(gfx_editor::PICK_RIGHT, editor.pick_mode);
    move(view_x(4), view_y(4));
    // The left button is used here, yet the right colour changes: the colour box click decided
    // which one the next press sets. The pick then ends, and the press must leave no mark on the
    // tile.
    click(SDL_BUTTON_LEFT, view_x(4), view_y(4));
    EXPECT_EQ(before[24 * 4 + 4], editor.drawing.right_colour);
    EXPECT_EQ(gfx_editor::PICK_NONE, editor.pick_mode);
    EXPECT_EQ(before, working_tile());
    EXPECT_EQ(before[0], pixel(593, 185));

    // The comma key starts a pick for the left colour in the same way.
    key(SDLK_COMMA);
    click(SDL_BUTTON_LEFT, view_x(20), view_y(3));
    EXPECT_EQ(before[24 * 3 + 20], editor.drawing.left_colour);
    EXPECT_EQ(before, working_tile());
}

TEST_F(GraphicsEditorTest, LineFollowsThePointerOverTheTileAsItWasAtThePress) {
    enter_editor();
    const Tile before = working_tile();
    key(SDLK_v);
    press(SDL_BUTTON_LEFT, view_x(0), view_y(0));
    move(view_x(5), view_y(0));
    move(view_x(2), view_y(1));
    release(SDL_BUTTON_LEFT, view_x(2), view_y(1));
    Tile expected = before;
    // With 24 pixels to a row, these are column 0 of row 0 and columns 1 and 2 of row 1.
    for (int i : {0, 24 + 1, 24 + 2}) expected[i] = 1;
    EXPECT_EQ(expected, working_tile());
}

TEST_F(GraphicsEditorTest, HoverPreviewShowsTheBrushOnScreenOnly) {
    enter_editor();
    const Tile before = working_tile();
    move(view_x(7), view_y(8));
    EXPECT_EQ(1, pixel(view_x(7), view_y(8)));
    EXPECT_EQ(before, working_tile());
    move(300, 250);
    EXPECT_EQ(before[24 * 8 + 7], pixel(view_x(7), view_y(8)));
    EXPECT_EQ(before, picture_tile(0, 0));
}

TEST_F(GraphicsEditorTest, ChosenToolCellIsShownInverted) {
    enter_editor();
    // Cell 6 starts at y 68 and tile 85 is drawn from y 56, so the pixel read is column 0 of row
    // 12 in that tile.
    const Tile icons = picture_tile(0, 85);  // cells 4..7
    const int x = tool_x(6) - 5, y = tool_y(6) - 5;  // brush, the tool at start
    const uint8_t icon_pixel = icons[24 * (y - 56) + (x - 592)];
    // Inverted means 255 minus the icon's colour index. After another tool is chosen, this cell
    // must show the plain index again and the new cell the inverted one.
    EXPECT_EQ(255 - icon_pixel, pixel(x, y));
    click(SDL_BUTTON_LEFT, tool_x(3), tool_y(3));
    EXPECT_EQ(gfx_editor::TOOL_RECTANGLE, editor.tool);
    EXPECT_EQ(icon_pixel, pixel(x, y));
    const uint8_t rectangle_pixel = picture_tile(0, 84)[24 * 12 + 12];
    EXPECT_EQ(255 - rectangle_pixel, pixel(tool_x(3) - 5, tool_y(3) - 5));
}

TEST_F(GraphicsEditorTest, ReloadTakesTheSetBackFromItsFileAndKeepsItOnFailure) {
    enter_editor();
    // Moves red of colour 1 to 54, so the reload has a changed palette to put back as well as a
    // changed tile.
    press(SDL_BUTTON_LEFT, 305, 400);
    release(SDL_BUTTON_LEFT, 305, 400);
    click(SDL_BUTTON_LEFT, palette_x(200), palette_y(200));
    key(SDLK_f);
    click(SDL_BUTTON_LEFT, view_x(0), view_y(0));
    ASSERT_EQ(54, picture::artwork_sets[0].palette[3 * 1]);

    shifted_key(SDLK_l);
    EXPECT_EQ(Tile(TILE_PIXELS, 1), picture_tile(0, 0));
    EXPECT_EQ(Tile(TILE_PIXELS, 1), working_tile());
    EXPECT_EQ(1, pixel(view_x(3), view_y(3)));
    EXPECT_EQ(1, picture::artwork_sets[0].palette[3 * 1]);
    EXPECT_EQ(1, platform::screen.current_palette[3 * 1]);

    // Fill tool and left colour 200 survive the reload, so this click makes the tile all 200 again
    // and gives it something to lose.
    click(SDL_BUTTON_LEFT, view_x(0), view_y(0));
    // With the file gone the reload must fail and leave both the picture and the working tile as
    // they were, unsaved changes included.
    ASSERT_EQ(0, unlink(install_.dir().file("data/redbrick.lbm").c_str()));
    shifted_key(SDLK_l);
    EXPECT_EQ(Tile(TILE_PIXELS, 200), picture_tile(0, 0));
    EXPECT_EQ(Tile(TILE_PIXELS, 200), working_tile());
}

// Press and release inside one frame, as a touchpad tap or a scripted click gives them.
TEST_F(GraphicsEditorTest, TapWithinOneFrameActsLikeAShortClick) {
    enter_editor();
    auto tap = [](int button, int x, int y) {
        // Both events are queued ahead of the first tick, so by the end of that frame the button
        // is already up again and its press must not be lost.
        ASSERT_TRUE(queue_mouse_button(true, button, x, y));
        ASSERT_TRUE(queue_mouse_button(false, button, x, y));
        frame();
        frame();
    };
    tap(SDL_BUTTON_LEFT, chooser_x(14), chooser_y(14));
    EXPECT_EQ(14, editor.current_tile);
    tap(SDL_BUTTON_LEFT, palette_x(90), palette_y(90));
    EXPECT_EQ(90, editor.drawing.left_colour);
    tap(SDL_BUTTON_LEFT, view_x(6), view_y(7));
    EXPECT_EQ(90, picture_tile(0, 14)[24 * 7 + 6]);
    // The pixel to the right keeps the tile's own colour, 29, so the tap drew at one place and did
    // not smear.
    EXPECT_EQ(1 + 2 * 14, picture_tile(0, 14)[24 * 7 + 7]);
}

// Counts over the whole 640 by 480 screen; each comparison adds 0 or 1.
int screen_pixels_of(uint8_t colour) {
    int count = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) count += pixel(x, y) == colour;
    return count;
}

TEST_F(GraphicsEditorTest, SavedSetIsWhatTheGameDrawsAfterARestart) {
    // remap leads from an index of the set to the index the game draws with in the merged palette.
    // Tile colours end at 194, so 200 cannot be on the screen before the edit.
    const uint8_t merged_200 = picture::artwork_sets[0].remap[200];  // no tile uses it yet
    frame();
    EXPECT_EQ(0, screen_pixels_of(merged_200));
    enter_editor();
    click(SDL_BUTTON_LEFT, palette_x(200), palette_y(200));
    key(SDLK_f);
    click(SDL_BUTTON_LEFT, view_x(0), view_y(0));  // tile 0 all colour 200
    const std::string saved = install_.user_file("redbrick.lbm");
    EXPECT_FALSE(file_exists(saved));
    shifted_key(SDLK_s);
    ASSERT_TRUE(file_exists(saved));
    key(SDLK_ESCAPE);

    // The install stays in place between the two runs, so the new start finds the saved copy in
    // the user directory as well as the untouched file in the data directory, and must take the
    // saved one.
    app::shut_down_program();
    start();
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
    EXPECT_EQ(Tile(TILE_PIXELS, 200), picture_tile(0, 0));
    EXPECT_EQ(merged_200, picture::artwork_sets[0].remap[200]);
    // The bank holds merged indices and not the set's own, so the expected tile is filled with the
    // remapped colour.
    EXPECT_EQ(Tile(TILE_PIXELS, merged_200),
              Tile(platform::screen.tile_bank[0], platform::screen.tile_bank[0] + TILE_PIXELS));
    frame();
    // Tile 0 is the background of the level's empty cells.
    EXPECT_LT(24 * 24, screen_pixels_of(merged_200));
    EXPECT_EQ(1 + 2 * 1, picture_tile(0, 1)[0]);
}

TEST_F(GraphicsEditorTest, TheTopLineTellsWhetherASaveWorked) {
    enter_editor();
    {
        // The fault lasts only to the end of this block, so the second save runs without it.
        FaultInjection full_disk(Fault::FULL_DISK, 100);
        shifted_key(SDLK_s);
    }
    const std::string failed = "BACKGROUND ARTWORK: REDBRICK.LBM NOT SAVED, SEE ERROR.LOG";
    EXPECT_EQ(failed, screen_text(0, 4, static_cast<int>(failed.size())));
    // A failed save must leave no partial file under the real name.
    EXPECT_FALSE(file_exists(install_.user_file("redbrick.lbm")));
    shifted_key(SDLK_s);
    // The blanks wipe the longer note that was there.
    std::string saved = "BACKGROUND ARTWORK: REDBRICK.LBM SAVED";
    saved.resize(failed.size(), ' ');
    EXPECT_EQ(saved, screen_text(0, 4, static_cast<int>(saved.size())));
    EXPECT_TRUE(file_exists(install_.user_file("redbrick.lbm")));
}

TEST_F(GraphicsEditorTest, ScreenshotInTheEditorCarriesTheSetsOwnPalette) {
    enter_editor();
    key(SDLK_3, KMOD_LALT);
    key(SDLK_c, KMOD_LALT);
    std::vector<uint8_t> pixels(640 * 480);
    uint8_t colour_map[768];
    // The reader fills buffers the test owns, so they must outlive it and hold a whole screen of
    // 640 * 480 bytes. A null result means success.
    picture::PictureTarget target{pixels.data(), pixels.size(), colour_map, {}};
    ASSERT_EQ(nullptr, picture::read_picture_file(install_.dir().file("cap000.lbm").c_str(), &target));
    EXPECT_EQ(640, target.shape.width);
    EXPECT_EQ(0, std::memcmp(colour_map, picture::artwork_sets[2].palette, 768));
    // The screenshot stores the set's own indices, so the palette cell of colour 99 must read back
    // as 99.
    EXPECT_EQ(99, pixels[640 * palette_y(99) + palette_x(99)]);

    // The same picture as PNG beside it, for any desktop viewer.
    png_image image;
    // libpng wants the structure zeroed and its version filled in before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, install_.dir().file("cap000.png").c_str()));
    // Set after the header has been read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which works out the buffer from it.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(640u, image.width);
    ASSERT_EQ(480u, image.height);
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // 997 shares no factor with 640, so the 309 samples wander over the columns instead of staying
    // in a few. Each RGB triple must equal the palette entry of the index at the same place in the
    // other picture.
    for (int i = 0; i < 640 * 480; i += 997) {
        ASSERT_EQ(0, std::memcmp(rgb.data() + 3 * i, colour_map + 3 * pixels[i], 3)) << i;
    }
}

}  // namespace
