// The keys that graphics_editor_draw_step serves, in their fixed order.
#pragma once

namespace gfx_editor {

constexpr int KEY_RELOAD = 'L';  // Shift+L arrives as the capital
constexpr int KEY_CUSTOM_BRUSH = 'B';
constexpr int KEY_REDO = 'U';  // Shift+U

// Acts on every key of the table pressed this frame.
void handle_editor_keys();

// Reloads the current set's picture and palette from disk; a failed load
// keeps the set as it was.
void reload_current_set();

}  // namespace gfx_editor
