/*
 * Carries out tool and shape choices and the actions on the tile being edited. A choice inverts
 * the old cell back, stores the new value and inverts its cell, so the screen and the stored
 * choice must change together. Clearing or transforming the tile saves it for undo first, then
 * copies the result to stroke_base and sets tile_changed. A successful undo or redo ends with the
 * same copy and mark.
 */
#include "gfx_editor/editor_tools.h"

#include <cstring>

#include "frame/dirty_rects.h"
#include "gfx_editor/editor_screen.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/undo_history.h"

namespace gfx_editor {

namespace {

// Shapes with a cell count from 1: shape 1 gives FIRST_SHAPE_CELL itself. The custom brush, shape
// 0, would give the cell before it, so callers leave it out.
int shape_cell(int shape) { return shape + FIRST_SHAPE_CELL - 1; }

bool draws_with_brush(int tool) { return tool == TOOL_LINE || tool == TOOL_BRUSH; }

// A shape cell chosen: the shape, and a tool that uses it.
void click_shape_cell(int shape) {
    if (editor.drawing.brush_shape == shape) return;
    choose_brush_shape(shape);
    // A line or brush tool in use stays; any other gives way to the brush.
    if (!draws_with_brush(editor.tool)) choose_tool(TOOL_BRUSH);
}

using Transform = void (*)(uint8_t*);
using BrushTransform = void (*)(CustomBrush*);

void transform(Transform on_tile, BrushTransform on_brush) {
    if (editor.drawing.brush_shape == CUSTOM_BRUSH_SHAPE) {
        on_brush(&editor.drawing.custom_brush);
        return;
    }
    // Must come before on_tile, which changes the tile in place.
    editor.undo.remember(editor.working_tile);
    on_tile(editor.working_tile);
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
    editor.tile_changed = true;
}

void after_history_step(bool stepped) {
    if (!stepped) return;
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
    editor.tile_changed = true;
}

}  // namespace

void choose_tool(int tool) {
    if (tool == editor.tool) return;
    if (editor.tool != TOOL_NONE) invert_tool_cell(editor.tool);
    editor.tool = tool;
    invert_tool_cell(tool);
    frame::request_full_update();
}

void choose_brush_shape(int shape) {
    if (shape == editor.drawing.brush_shape) return;
    if (editor.drawing.brush_shape != CUSTOM_BRUSH_SHAPE) invert_tool_cell(shape_cell(editor.drawing.brush_shape));
    editor.drawing.brush_shape = shape;
    if (shape != CUSTOM_BRUSH_SHAPE) invert_tool_cell(shape_cell(shape));
    frame::request_full_update();
}

void choose_select_tool() {
    // Going on here would store TOOL_SELECT as the previous tool and lose the one to return to.
    if (editor.tool == TOOL_SELECT) return;
    editor.previous_tool = editor.tool;
    choose_tool(TOOL_SELECT);
}

void use_custom_brush() { choose_brush_shape(CUSTOM_BRUSH_SHAPE); }

void undo() { after_history_step(editor.undo.undo(editor.working_tile)); }

void redo() { after_history_step(editor.undo.redo(editor.working_tile)); }

void clear_working_tile() {
    editor.undo.remember(editor.working_tile);
    clear_tile(editor.working_tile, editor.drawing.right_colour);
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
    editor.tile_changed = true;
}

void click_tool_cell(int cell) {
    if (cell == CELL_UNDO) {
        undo();
    } else if (cell == TOOL_SELECT) {
        choose_select_tool();
    } else if (cell < CELL_CLEAR) {
        choose_tool(cell);
    } else if (cell == CELL_CLEAR) {
        clear_working_tile();
    } else if (cell < TOOL_CELL_COUNT) {
        // The inverse of shape_cell: FIRST_SHAPE_CELL gives shape 1, the next cell shape 2.
        click_shape_cell(cell - FIRST_SHAPE_CELL + 1);
    }
}

void mirror_left_to_right() { transform(mirror_tile, mirror_brush); }
void flip_top_to_bottom() { transform(flip_tile, flip_brush); }
void rotate_clockwise() { transform(rotate_tile, rotate_brush); }

}  // namespace gfx_editor
