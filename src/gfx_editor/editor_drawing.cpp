// The editor's share of every frame: the pointer's region and the numbers
// shown for it, presses, the end of a selection, the palette, the chooser,
// the sliders, drawing, hover previews, keys and the write-back.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "gfx_editor/editor_keys.h"
#include "gfx_editor/editor_layout.h"
#include "gfx_editor/editor_screen.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/editor_tools.h"
#include "gfx_editor/graphics_editor.h"
#include "gfx_editor/undo_history.h"
#include "picture/artwork_set.h"
#include "platform/draw.h"
#include "platform/palette.h"

namespace gfx_editor {

namespace {

constexpr int COMPONENT_MAX = 255;

// What the pointer is over this frame.
struct PointerView {
    int region;
    int column;  // in the tile, only in REGION_TILE
    int row;
    int buttons;
    int clicks;
};

bool holds_left(int buttons) { return (buttons & BUTTON_LEFT) != 0; }
bool holds_right(int buttons) { return (buttons & BUTTON_RIGHT) != 0; }

void show_coordinates(const PointerView& p) {
    int first = NO_COORDINATE, second = NO_COORDINATE;
    if (p.region == REGION_TILE) {
        if (p.buttons == 0 || editor.press_region != REGION_TILE) {
            first = p.column;
            second = p.row;
        } else {
            first = std::abs(editor.press_column - p.column) + 1;
            second = std::abs(editor.press_row - p.row) + 1;
        }
    }
    if (first == editor.shown_first && second == editor.shown_second) return;
    frame::request_full_update();
    draw_coordinates(first, second);
    editor.shown_first = first;
    editor.shown_second = second;
}

void start_press(const PointerView& p) {
    editor.press_region = p.region;
    editor.press_column = p.column;
    editor.press_row = p.row;
    editor.press_x = frame::state.pointer.x;
    editor.press_y = frame::state.pointer.y;
    if (p.region == REGION_TILE) {
        std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
        if (editor.tool == TOOL_FILL) {
            const uint8_t colour = holds_left(p.clicks) ? editor.drawing.left_colour : editor.drawing.right_colour;
            flood_fill(editor.working_tile, p.column, p.row, colour);
            editor.tile_changed = true;
        }
    } else if (p.region == REGION_TOOLS) {
        click_tool_cell(tool_cell_at(frame::state.pointer.x, frame::state.pointer.y));
    } else if (p.region == REGION_COLOUR_BOX) {
        editor.pick_mode = holds_left(p.clicks) ? PICK_LEFT : PICK_RIGHT;
        editor.tile_changed = true;
    }
}

// The click after a pick was asked for: a colour from the tile, or nothing.
void finish_pick(const PointerView& p) {
    if (p.region == REGION_TILE) {
        const uint8_t colour = editor.view_shadow[TILE_SIZE * p.row + p.column];
        if (editor.pick_mode == PICK_LEFT) {
            set_left_colour(colour);
        } else {
            editor.drawing.right_colour = colour;
            draw_colour_box();
        }
        frame::request_full_update();
    }
    editor.pick_mode = PICK_NONE;
    editor.press_region = REGION_NONE;
}

// A selection released over the tile becomes the custom brush; released with
// the right button it is also cut out in the right colour.
void end_selection(const PointerView& p) {
    if (editor.tool != TOOL_SELECT || editor.press_region != REGION_TILE || p.buttons != 0 ||
        editor.previous_buttons == 0 || p.region != REGION_TILE) {
        return;
    }
    use_custom_brush();
    capture_brush(&editor.drawing.custom_brush, editor.working_tile, editor.press_column, editor.press_row, p.column,
                  p.row, editor.drawing.right_colour);
    if (holds_right(editor.previous_buttons)) {
        fill_rectangle(editor.working_tile, editor.press_column, editor.press_row, p.column, p.row,
                       editor.drawing.right_colour);
        editor.tile_changed = true;
    }
    const int back = editor.previous_tool;
    choose_tool(back == TOOL_LINE || back == TOOL_BRUSH ? back : TOOL_BRUSH);
}

void choose_from_palette(const PointerView& p) {
    if (p.region != REGION_PALETTE || editor.press_region != REGION_PALETTE || p.buttons == 0) return;
    const int colour = palette_colour_at(frame::state.pointer.x, frame::state.pointer.y);
    if (holds_left(p.buttons)) {
        set_left_colour(colour);
        return;
    }
    editor.drawing.right_colour = static_cast<uint8_t>(colour);
    draw_colour_box();
    frame::request_full_update();
}

void make_current(int tile) {
    frame::request_full_update();
    frame_chooser_tile(editor.current_tile, platform::COLOUR_BRIGHTEST);
    frame_chooser_tile(tile, platform::COLOUR_DARKEST);
    editor.current_tile = tile;
    editor.chooser_x = chooser_tile_x(tile);
    editor.chooser_y = chooser_tile_y(tile);
}

// Left button: the tile under the pointer becomes the one edited. Right
// button: pressed on one tile and let go on another, it copies the first
// onto the second, whose old pixels become the undo copy.
void use_chooser(const PointerView& p) {
    if (p.region != REGION_CHOOSER || editor.press_region != REGION_CHOOSER) return;
    const int tile = chooser_tile_at(frame::state.pointer.x, frame::state.pointer.y);
    if ((holds_left(p.buttons) || holds_right(p.clicks)) && tile != editor.current_tile) {
        make_current(tile);
        read_picture_tile(editor.current_set, tile, editor.working_tile);
        update_view(editor.working_tile);
        std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
        editor.undo.clear();
    }
    if (holds_right(editor.previous_buttons) && !holds_right(p.buttons) && tile != editor.current_tile) {
        // The copy is the new tile's first change: undo brings its old pixels back.
        make_current(tile);
        editor.undo.clear();
        read_picture_tile(editor.current_set, tile, editor.swap_buffer);
        editor.undo.remember(editor.swap_buffer);
        write_picture_tile(editor.current_set, tile, editor.working_tile);
        std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
        editor.unsaved[editor.current_set] = true;
        platform::put_block(editor.chooser_x, editor.chooser_y, editor.working_tile);
    }
}

// While a button pressed on a slider stays down, the pointer's height sets
// that component of the left colour, wherever the pointer has gone.
void drag_slider(const PointerView& p) {
    if (editor.press_region != REGION_SLIDERS || p.buttons == 0) return;
    const int component = (editor.press_x - SLIDER_X) / SLIDER_PITCH;
    const int value = std::clamp((SLIDER_BOTTOM - frame::state.pointer.y) * 2, 0, COMPONENT_MAX);
    uint8_t& stored = picture::artwork_sets[editor.current_set].palette[3 * editor.drawing.left_colour + component];
    if (stored == value) return;
    stored = static_cast<uint8_t>(value);
    editor.unsaved[editor.current_set] = true;
    frame::request_full_update();
    redraw_graphics_editor();
}

void draw_on_tile(const PointerView& p) {
    if (editor.press_region != REGION_TILE || p.region != REGION_TILE || p.buttons == 0) return;
    DrawingState& drawing = editor.drawing;
    switch (editor.tool) {
        case TOOL_LINE:
            std::memcpy(editor.working_tile, editor.stroke_base, TILE_PIXELS);
            draw_brush_line(drawing, editor.working_tile, editor.press_column, editor.press_row, p.column, p.row,
                            p.buttons);
            editor.tile_changed = true;
            break;
        case TOOL_SELECT:
            std::memcpy(editor.preview_tile, editor.working_tile, TILE_PIXELS);
            invert_outline(editor.preview_tile, editor.press_column, editor.press_row, p.column, p.row);
            show_tile(editor.preview_tile);
            break;
        case TOOL_RECTANGLE:
            std::memcpy(editor.working_tile, editor.stroke_base, TILE_PIXELS);
            fill_rectangle(editor.working_tile, editor.press_column, editor.press_row, p.column, p.row,
                           holds_right(p.buttons) ? drawing.right_colour : drawing.left_colour);
            editor.tile_changed = true;
            break;
        case TOOL_BRUSH:
            stamp_brush(drawing, editor.working_tile, p.column, p.row, p.buttons);
            editor.tile_changed = true;
            break;
        default:  // fill acted at the press; the idle tool draws nothing
            break;
    }
}

// What a click would do, shown over the tile; the frame after the pointer
// leaves shows the tile bare again.
void show_hover_preview(const PointerView& p) {
    if (p.region != REGION_TILE && editor.previous_region != REGION_TILE) return;
    if (p.buttons != 0 || editor.pick_mode != PICK_NONE) return;
    const bool inside = p.region == REGION_TILE;
    switch (editor.tool) {
        case TOOL_SELECT:
        case TOOL_RECTANGLE:
            std::memcpy(editor.preview_tile, editor.working_tile, TILE_PIXELS);
            if (inside) invert_crosshair(editor.preview_tile, p.column, p.row);
            show_tile(editor.preview_tile);
            break;
        case TOOL_LINE:
        case TOOL_BRUSH:
            std::memcpy(editor.preview_tile, editor.working_tile, TILE_PIXELS);
            if (inside) stamp_brush(editor.drawing, editor.preview_tile, p.column, p.row, BUTTON_LEFT);
            show_tile(editor.preview_tile);
            break;
        default:
            break;
    }
}

// A press on the tile that has ended and changed it is one step to undo.
void end_stroke(const PointerView& p) {
    if (editor.press_region != REGION_TILE || p.buttons != 0 || editor.previous_buttons == 0) return;
    if (std::memcmp(editor.stroke_base, editor.working_tile, TILE_PIXELS) == 0) return;
    editor.undo.remember(editor.stroke_base);
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
}

void show_tool_hint(const PointerView& p) {
    const int cell = p.region == REGION_TOOLS ? tool_cell_at(frame::state.pointer.x, frame::state.pointer.y) : -1;
    if (cell == editor.shown_hint) return;
    draw_tool_hint(cell);
    editor.shown_hint = cell;
}

void write_back() {
    if (!editor.tile_changed) return;
    read_picture_tile(editor.current_set, editor.current_tile, editor.swap_buffer);
    if (std::memcmp(editor.swap_buffer, editor.working_tile, TILE_PIXELS) != 0) editor.unsaved[editor.current_set] = true;
    write_picture_tile(editor.current_set, editor.current_tile, editor.working_tile);
    show_tile(editor.working_tile);
    editor.tile_changed = false;
}

}  // namespace

void graphics_editor_draw_step(frame::ShownGame&) {
    // A button pressed and let go within one frame (a quick tap) counts as
    // held for that frame, so that it still picks, chooses and paints.
    const int buttons = frame::state.pointer.buttons | frame::state.pointer.clicks;
    PointerView p{region_at(frame::state.pointer.x, frame::state.pointer.y), 0, 0, buttons,
                  frame::state.pointer.clicks};
    if (p.region == REGION_TILE) {
        p.column = tile_column_at(frame::state.pointer.x);
        p.row = tile_row_at(frame::state.pointer.y);
    }
    show_coordinates(p);
    if (p.clicks != 0) {
        if (editor.pick_mode == PICK_NONE) {
            start_press(p);
        } else {
            finish_pick(p);
        }
    }
    end_selection(p);
    choose_from_palette(p);
    use_chooser(p);
    drag_slider(p);
    draw_on_tile(p);
    show_hover_preview(p);
    show_tool_hint(p);
    handle_editor_keys();
    end_stroke(p);
    write_back();
    editor.previous_buttons = p.buttons;
    editor.previous_region = p.region;
}

}  // namespace gfx_editor
