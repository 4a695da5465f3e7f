// The program's shown game and its modes, as the tests reach them.
#pragma once

#include "app/frame_tick.h"
#include "app/mode_table.h"
#include "frame/mode.h"
#include "frame/shown_game.h"

namespace test_support {

inline frame::ShownGame& shown() { return app::shown_game(); }

inline bool in_mode(frame::ModeId id) { return frame::current_mode_id() == id; }

}  // namespace test_support
