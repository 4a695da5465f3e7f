// The program's own state, as one object: the game on screen, whether the
// last frame showed nothing new, the note that start-up leaves for the menu
// and where the settings are saved.
#pragma once

#include "app/first_run.h"
#include "files/data_dir.h"
#include "frame/shown_game.h"

namespace app {

struct ProgramState {
    frame::ShownGame shown;
    bool last_frame_quiet = false;
    char start_notice[START_NOTICE_CAPACITY] = "";
    char config_path[files::PATH_CAPACITY] = "";  // empty when the settings have no place
};

extern ProgramState program;

}  // namespace app
