#include "app/program.h"

#include <unistd.h>

#include <cstdio>

#include "app/first_run.h"
#include "app/frame_tick.h"
#include "app/live_action.h"
#include "archive/demo_runs.h"
#include "archive/player_name.h"
#include "frame/shown_game.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "flow/attract.h"
#include "flow/volume_keys.h"
#include "frame/dirty_rects.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "gfx_editor/graphics_editor.h"
#include "level_editor/editor_solver.h"
#include "level_editor/level_editor.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/sound.h"
#include "platform/tile_bank.h"
#include "platform/video.h"

namespace app {

namespace {

// The four sets in turn, each merged into the screen palette once loaded. The
// message of the first that fails, or null.
const char* load_artwork() {
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        const char* message = picture::load_artwork_set(set);
        if (message != nullptr) return message;
        picture::merge_artwork_palette(set);
    }
    return nullptr;
}

}  // namespace

int start_program(const CommandLine& line) {
    setup_data_directory();
    if (!archive::find_demo_archive()) {
        files::error_log("No %s: the demonstration shows the levels' own runs only\n", archive::DEMO_ARCHIVE_FILE_NAME);
    }
    platform::init_video(line.fullscreen);
    platform::start_audio();  // without sound the game still runs
    picture::release_picture_memory();
    files::read_config();
    flow::apply_configured_volume();
    flow::start_level = line.start_level;
    gfx_editor::init_graphics_editor();
    level_editor::editor_init();
    platform::build_font_map();
    archive::load_player_name();
    engine::build_shadow_casting_tiles();
    engine::build_cell_variant_table();
    frame::free_all_sprites();
    frame::clear_dirty_rects();
    platform::reset_palette();
    if (const char* message = load_artwork()) {
        std::printf("%s\n", message);
        std::fflush(stdout);
        return EXIT_ARTWORK;
    }
    platform::install_palette();
    picture::build_tile_bank();
    engine::build_pixel_tables();
    install_live_action();
    frame::current_level = 0;
    flow::start_attract();  // installs the first ModeHandler
    return PROGRAM_STARTED;
}

bool run_frame_loop() {
    if (!start_timer()) {
        std::fprintf(stderr, "Couldn't start the frame timer\n");
        return false;
    }
    while (frame_tick() == FRAME_GO_ON) {
    }
    return true;
}

void shut_down_program() {
    stop_timer();
    level_editor::stop_solving();
    platform::close_audio();
    // The joystick and the mixer device are closed with the media layer.
    platform::shutdown_video();
}

int run_program(int argc, char** argv) {
    const CommandLine line = parse_command_line(argc, argv);
    if (line.help || line.unknown_option != nullptr) {
        if (line.unknown_option != nullptr) std::fprintf(stderr, "unknown option: %s\n", line.unknown_option);
        print_usage(argv[0]);
        return line.help ? 0 : 2;
    }

    const int status = start_program(line);
    if (status != PROGRAM_STARTED) {
        // The program ends at once, with the media layer's audio and timer
        // threads still running: the ordinary exit would tear the libraries
        // down under them, which now and then crashed.
        std::fflush(nullptr);
        _exit(status);
    }
    const bool ran = run_frame_loop();
    shut_down_program();
    return ran ? 0 : EXIT_TIMER;
}

}  // namespace app
