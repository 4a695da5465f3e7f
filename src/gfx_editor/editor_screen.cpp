/*
 * Draws the editor's screen and copies tiles between a set's picture and 24 x 24 buffers.
 * view_shadow remembers the colour last drawn for each block of the enlarged tile, so update_view
 * paints just the blocks that differ; code that clears the screen must reset the shadow too.
 * redraw_graphics_editor does both and rebuilds the screen from the editor state, while
 * set_left_colour repaints just the parts its change touches. Some functions here request the
 * screen update themselves; others, the full redraw among them, leave that to the caller.
 */
#include "gfx_editor/editor_screen.h"

#include <cstdio>
#include <cstring>

#include "files/config.h"
#include "frame/dirty_rects.h"
#include "gfx_editor/editor_layout.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/editor_text.h"
#include "gfx_editor/graphics_editor.h"
#include "picture/artwork_set.h"
#include "platform/draw.h"
#include "platform/palette.h"

namespace gfx_editor {

namespace {

constexpr int SET_TILES = 96;
constexpr int SET_TILES_PER_ROW = 12;

constexpr const char* ROLE_NAMES[picture::ARTWORK_SET_COUNT] = {"background", "digger", "golem", "sleeping golem"};
constexpr const char* CAPTION_FORMAT = "%s artwork: %s";
constexpr int CAPTION_LENGTH = 80;  // characters across the screen

// Tiles lie 12 to a row in the picture: tile 14 is in row 1, column 2, so it starts 24 lines down
// and 48 pixels in. Null when the set has no pixels, which both callers must check.
uint8_t* picture_tile_origin(int set, int tile) {
    uint8_t* pixels = picture::artwork_sets[set].pixels;
    if (pixels == nullptr) return nullptr;
    return pixels + TILE_SIZE * (tile / SET_TILES_PER_ROW) * picture::ARTWORK_WIDTH + TILE_SIZE * (tile % SET_TILES_PER_ROW);
}

// The icons belong to the background set. Under another set's palette their
// indices could show as anything, often black on black, so they are drawn in
// that palette's nearest colours.
void draw_tool_icons() {
    uint8_t nearest[platform::PALETTE_ENTRIES];
    const bool own_palette = editor.current_set == 0;
    if (!own_palette) match_colours(picture::artwork_sets[0].palette, nearest);
    uint8_t icon[TILE_PIXELS];
    for (int i = 0; i < ICON_TILES; ++i) {
        // An icon tile covers 2 x 2 tool cells, so the tiles are stacked 24 pixels apart.
        read_picture_tile(0, FIRST_ICON_TILE + i, icon);
        if (!own_palette) {
            for (uint8_t& v : icon) v = nearest[v];
        }
        platform::put_block(TOOLS_X, TOOLS_Y + TILE_SIZE * i, icon);
    }
}

// Outlines are 17 wide on a pitch of 16, so neighbouring troughs share an edge.
void draw_slider_troughs() {
    for (int k = 0; k < SLIDER_COUNT; ++k) {
        platform::draw_rect(SLIDER_X + SLIDER_PITCH * k, TROUGH_Y, TROUGH_WIDTH, TROUGH_HEIGHT, platform::COLOUR_BRIGHTEST);
    }
}

}  // namespace

void draw_caption_text(const char* text) {
    char caption[CAPTION_LENGTH + 1];
    // Padded and cut to exactly 80 characters, so that a short caption also covers the end of a
    // longer one before it.
    std::snprintf(caption, sizeof caption, "%-*.*s", CAPTION_LENGTH, CAPTION_LENGTH, text);
    draw_editor_text(caption, CAPTION_X, CAPTION_Y);
}

void draw_caption() {
    char caption[CAPTION_LENGTH + 1];
    std::snprintf(caption, sizeof caption, CAPTION_FORMAT, ROLE_NAMES[editor.current_set],
                  files::artwork_file_name(editor.current_set));
    draw_caption_text(caption);
}

namespace {

// Takes 0 to 98 as digits, 7 becoming "07"; from 99 up it writes two blanks, which wipe the old
// number.
void draw_two_digits(int value, int x) {
    char digits[3] = {' ', ' ', '\0'};
    if (value < HIDDEN_NUMBER) {
        digits[0] = static_cast<char>('0' + value / 10);
        digits[1] = static_cast<char>('0' + value % 10);
    }
    draw_editor_text(digits, x, COORDINATE_Y);
}

}  // namespace

// A set without pixels reads as a tile of colour 0, so callers always get a filled buffer.
void read_picture_tile(int set, int tile, uint8_t* out) {
    const uint8_t* from = picture_tile_origin(set, tile);
    if (from == nullptr) {
        std::memset(out, 0, TILE_PIXELS);
        return;
    }
    for (int r = 0; r < TILE_SIZE; ++r) std::memcpy(out + TILE_SIZE * r, from + picture::ARTWORK_WIDTH * r, TILE_SIZE);
}

void write_picture_tile(int set, int tile, const uint8_t* in) {
    uint8_t* to = picture_tile_origin(set, tile);
    if (to == nullptr) return;
    for (int r = 0; r < TILE_SIZE; ++r) std::memcpy(to + picture::ARTWORK_WIDTH * r, in + TILE_SIZE * r, TILE_SIZE);
}

bool update_view(const uint8_t* source) {
    bool drawn = false;
    for (int i = 0; i < TILE_PIXELS; ++i) {
        if (source[i] == editor.view_shadow[i]) continue;
        editor.view_shadow[i] = source[i];
        // Element 50 is column 2, row 2, so its block starts at x 381 + 16 = 397, y 33 + 16 = 49.
        platform::fill_block8(VIEW_X + VIEW_BLOCK * (i % TILE_SIZE), VIEW_Y + VIEW_BLOCK * (i / TILE_SIZE), source[i]);
        drawn = true;
    }
    if (drawn) frame::request_full_update();
    return drawn;
}

// Shows a preview or the real tile both enlarged and in the chooser; the picture itself changes
// only through write_picture_tile.
void show_tile(const uint8_t* source) {
    update_view(source);
    platform::put_block(editor.chooser_x, editor.chooser_y, source);
}

void draw_chooser_tiles() {
    uint8_t tile[TILE_PIXELS];
    for (int t = 0; t < SET_TILES; ++t) {
        read_picture_tile(editor.current_set, t, tile);
        platform::put_block(chooser_tile_x(t), chooser_tile_y(t), tile);
    }
}

void frame_chooser_tile(int tile, int colour) {
    platform::draw_square(chooser_tile_x(tile) - 1, chooser_tile_y(tile) - 1, CHOOSER_FRAME, colour);
}

void frame_palette_cell(int colour_index, int colour) {
    platform::draw_square(palette_cell_x(colour_index) - 1, palette_cell_y(colour_index) - 1, PALETTE_FRAME, colour);
}

// A component moves its marker up one line for every 2 units: 0 gives y 426, 200 gives 326, 255
// gives 299. The place comes from the palette as it is now, so a marker can be erased this way
// only while its components are unchanged; drag_slider, which changes one, redraws the whole
// screen.
void draw_slider_markers(int colour_index, int colour) {
    const uint8_t* rgb = picture::artwork_sets[editor.current_set].palette + 3 * colour_index;
    for (int k = 0; k < SLIDER_COUNT; ++k) {
        platform::draw_rect(SLIDER_X + SLIDER_PITCH * k + MARKER_INSET, MARKER_BASE - rgb[k] / 2, MARKER_WIDTH,
                            MARKER_HEIGHT, colour);
    }
}

void draw_colour_box() {
    for (int i = 0; i < BOX_BLOCKS; ++i) {
        for (int j = 0; j < BOX_BLOCKS; ++j) {
            const bool inner = i >= 1 && i <= BOX_BLOCKS - 2 && j >= 1 && j <= BOX_BLOCKS - 2;
            platform::fill_block8(BOX_X + VIEW_BLOCK * j, BOX_Y + VIEW_BLOCK * i,
                                  inner ? editor.drawing.left_colour : editor.drawing.right_colour);
        }
    }
}

void invert_tool_cell(int cell) { platform::invert_block(tool_cell_x(cell), tool_cell_y(cell)); }

void draw_coordinates(int first, int second) {
    draw_two_digits(first, FIRST_NUMBER_X);
    draw_two_digits(second, SECOND_NUMBER_X);
}

void redraw_graphics_editor() {
    // Zeroed together with the screen, so the update_view below draws every pixel of the tile that
    // is not colour 0.
    std::memset(editor.view_shadow, 0, sizeof editor.view_shadow);
    platform::set_palette(picture::artwork_sets[editor.current_set].palette);
    match_text_colours();
    platform::clear_screen();

    const int left = editor.drawing.left_colour;
    draw_slider_markers(left, platform::COLOUR_BRIGHTEST);
    for (int c = 0; c < platform::PALETTE_ENTRIES; ++c) platform::fill_square(palette_cell_x(c), palette_cell_y(c), PALETTE_CELL, c);
    platform::draw_square(BOX_FRAME_X, BOX_FRAME_Y, BOX_FRAME, platform::COLOUR_BRIGHTEST);
    for (int t = 0; t < SET_TILES; ++t) frame_chooser_tile(t, platform::COLOUR_BRIGHTEST);
    platform::draw_square(VIEW_FRAME_X, VIEW_FRAME_Y, VIEW_FRAME, platform::COLOUR_BRIGHTEST);
    frame_palette_cell(left, platform::COLOUR_BRIGHTEST);
    // Comes after the bright frames because neighbouring outlines share an edge; a later bright
    // one would cover part of it.
    frame_chooser_tile(editor.current_tile, platform::COLOUR_DARKEST);

    draw_chooser_tiles();
    update_view(editor.working_tile);

    // The icons go first, as the inverted cells for the shape and the tool are made from what is
    // already drawn there. The custom brush has no cell to invert.
    draw_tool_icons();
    if (editor.drawing.brush_shape != CUSTOM_BRUSH_SHAPE) invert_tool_cell(editor.drawing.brush_shape + FIRST_SHAPE_CELL - 1);
    draw_slider_troughs();
    if (editor.tool != TOOL_NONE) invert_tool_cell(editor.tool);
    draw_colour_box();

    if (editor.asking_to_leave) {
        draw_caption_text(LEAVE_QUESTION);
    } else {
        draw_caption();
    }
    // The numbers and the hint were cleared with the screen; the next frame
    // draws them again.
    editor.shown_first = -1;
    editor.shown_second = -1;
    // Here -1 also means no tool under the pointer, and then nothing is drawn: the cleared screen
    // already shows an empty hint.
    editor.shown_hint = -1;
}

void draw_tool_hint(int cell) {
    // The tool cells in their order: undo and line, select and rectangle,
    // fill and the idle tool, brush and clear, then the six shapes.
    constexpr const char* TOOL_NAMES[TOOL_CELL_COUNT] = {"UNDO",   "LINE",   "SELECT", "RECT",   "FILL",
                                                         "UNUSED", "BRUSH",  "CLEAR",  "SHAPE 1", "SHAPE 2",
                                                         "SHAPE 3", "SHAPE 4", "SHAPE 5", "SHAPE 6"};
    char hint[HINT_COLUMNS + 1];
    // A cell outside the table, such as -1, gives eight blanks, which erase the last name; the
    // padding does the same after a longer one.
    std::snprintf(hint, sizeof hint, "%-*s", HINT_COLUMNS, cell >= 0 && cell < TOOL_CELL_COUNT ? TOOL_NAMES[cell] : "");
    draw_editor_text(hint, HINT_X, HINT_Y);
    frame::request_full_update();
}

void show_caption_note(const char* note) {
    char caption[CAPTION_LENGTH + 1];
    const int length = std::snprintf(caption, sizeof caption, CAPTION_FORMAT, ROLE_NAMES[editor.current_set],
                                     files::artwork_file_name(editor.current_set));
    // snprintf returns the length the whole text would need, so 80 or more means the caption is
    // full and the note is dropped. At 79 there is room for one character of it.
    if (length >= 0 && length < CAPTION_LENGTH) std::snprintf(caption + length, sizeof caption - length, "%s", note);
    draw_caption_text(caption);
    frame::request_full_update();
}

void set_left_colour(int colour) {
    // Callers may step past either end: -1 becomes 255 and 256 becomes 0.
    colour &= 0xff;
    const int old = editor.drawing.left_colour;
    if (colour == old) return;
    // The old marks are darkened before the new ones are drawn. Adjacent palette cells share an
    // edge, so going from 5 to 6 in the other order would wipe one side of the new frame.
    frame_palette_cell(old, platform::COLOUR_DARKEST);
    draw_slider_markers(old, platform::COLOUR_DARKEST);
    editor.drawing.left_colour = static_cast<uint8_t>(colour);
    frame_palette_cell(colour, platform::COLOUR_BRIGHTEST);
    draw_slider_markers(colour, platform::COLOUR_BRIGHTEST);
    draw_colour_box();
    frame::request_full_update();
}

}  // namespace gfx_editor
