#include "app/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/failure_report.h"
#include "app/first_run.h"
#include "app/frame_tick.h"
#include "app/import_command.h"
#include "app/live_action.h"
#include "app/mode_table.h"
#include "app/window_choice.h"
#include "archive/demo_runs.h"
#include "archive/player_name.h"
#include "engine/play_grid.h"
#include "files/config.h"
#include "files/damaged_file.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "flow/attract.h"
#include "flow/bottom_line.h"
#include "flow/volume_keys.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/shown_game.h"
#include "gfx_editor/graphics_editor.h"
#include "level_editor/editor_solver.h"
#include "level_editor/level_editor.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/display_layout.h"
#include "platform/palette.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace app {

namespace {

constexpr int FOLDER_LIST_CAPACITY = 1024;
constexpr int START_NOTICE_FRAMES = 500;  // ten seconds: long enough to read twice

constexpr const char* SET_SETTINGS[picture::ARTWORK_SET_COUNT] = {"background", "hero", "enemy", "hidden"};
constexpr int REASON_CAPACITY = 96;

// The reader's message is "<file name>:<reason>\n"; the reason alone.
const char* reason_of(const char* message, char* reason) {
    const char* colon = std::strchr(message, ':');
    const char* text = colon != nullptr ? colon + 1 : message;
    std::snprintf(reason, REASON_CAPACITY, "%.*s", static_cast<int>(std::strcspn(text, "\n")), text);
    return reason;
}

// A damaged picture in the user directory is kept aside, so that a save from
// the graphics editor cannot replace it before the player has seen to it.
void keep_damaged_user_picture(char* kept) {
    kept[0] = '\0';
    const char* path = picture::last_picture_path();
    struct stat st;
    if (!picture::last_picture_in_user_directory() || lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (!files::set_damaged_file_aside(path, kept)) kept[0] = '\0';
}

// The configured picture of `set` could not be used: said on standard error
// and in the log, and the shipped picture is loaded instead. The message of
// that load (null when it worked).
const char* fall_back_to_shipped_artwork(int set, const char* message) {
    const char* name = files::artwork_file_name(set);
    const char* shipped = files::SHIPPED_ARTWORK_FILE_NAMES[set];
    // The shipped picture itself failed: nothing to fall back on.
    if (std::strcmp(name, shipped) == 0 && !picture::last_picture_in_user_directory()) return message;
    char reason[REASON_CAPACITY];
    reason_of(message, reason);
    const char* path = picture::last_picture_path();
    char kept[files::KEPT_PATH_CAPACITY];
    keep_damaged_user_picture(kept);
    char line[2 * files::PATH_CAPACITY];
    if (*path == '\0') {
        std::snprintf(line, sizeof line, "the %s picture %s named in %s is nowhere to be found; using the shipped %s",
                      SET_SETTINGS[set], name, files::CONFIG_FILE_NAME, shipped);
    } else {
        std::snprintf(line, sizeof line, "the %s picture %s cannot be used (%s)%s%s; using the shipped %s",
                      SET_SETTINGS[set], path, reason, kept[0] != '\0' ? "; kept as " : "", kept, shipped);
    }
    report_failure("%s", line);
    files::error_log("%s\n", line);
    return picture::load_shipped_artwork_set(set);
}

// The four sets in turn, each merged into the screen palette once loaded. The
// message of the first that cannot be loaded even from the shipped data (and
// its set), or null.
const char* load_artwork(int* failed_set) {
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        const char* message = picture::load_artwork_set(set);
        *failed_set = set;
        if (message != nullptr) message = fall_back_to_shipped_artwork(set, message);
        if (message != nullptr) return message;
        picture::merge_artwork_palette(set);
    }
    return nullptr;
}

// The shipped picture itself is missing or damaged: the game's data is.
void report_artwork_failure(int set, const char* message) {
    const char* name = files::SHIPPED_ARTWORK_FILE_NAMES[set];
    char reason[REASON_CAPACITY];
    reason_of(message, reason);
    char folders[FOLDER_LIST_CAPACITY];
    files::describe_data_folders(folders, sizeof folders);
    report_failure("cannot load the artwork picture %s (%s); looked in %s; build the game's data (cmake --build) "
                   "or reinstall the game",
                   name, reason, folders);
    files::error_log("cannot load the shipped artwork picture %s (%s); exiting\n", name, reason);
}

}  // namespace

int start_program(const CommandLine& line) {
    setup_data_directory();
    if (!archive::find_demo_archive()) {
        files::error_log("No %s: the demonstration shows the levels' own runs only\n", archive::DEMO_ARCHIVE_FILE_NAME);
    }
    // The configuration is read before the display opens: it holds the
    // window's scale and full-screen choice.
    files::read_config();
    platform::start_video();
    const int largest_scale = platform::largest_window_scale();
    const WindowChoice window = choose_window(line, largest_scale);
    if (window.refused_from_command_line) {
        report_failure("--scale %d makes a window larger than this desktop; the largest that fits is %d",
                       window.refused_scale, largest_scale);
        return EXIT_USAGE;
    }
    if (window.refused_scale != 0) {
        files::error_log("%s: scale=%d makes a window larger than this desktop; the window fits it at %d\n",
                         files::CONFIG_FILE_NAME, window.refused_scale, largest_scale);
    }
    platform::open_display(window.fullscreen, window.scale);
    platform::start_audio();  // without sound the game still runs
    picture::release_picture_memory();
    flow::apply_configured_volume();
    flow::set_start_level(line.start_level);
    gfx_editor::init_graphics_editor();
    level_editor::editor_init();
    archive::load_player_name();
    frame::state = frame::FrameState{};  // no sprites, no dirty squares, no mode yet
    platform::reset_palette();
    int failed_set = 0;
    if (const char* message = load_artwork(&failed_set)) {
        std::printf("%s\n", message);
        std::fflush(stdout);
        report_artwork_failure(failed_set, message);
        return EXIT_ARTWORK;
    }
    platform::install_palette();
    picture::build_tile_bank();
    install_live_action();
    install_modes();
    frame::ShownGame& shown = shown_game();
    shown.level = 0;
    shown.pack = archive::LevelPack{};  // the player's levels
    frame::switch_mode(shown, frame::MODE_ATTRACT);
    if (*start_notice() != '\0') flow::show_bottom_note(start_notice(), START_NOTICE_FRAMES);
    return PROGRAM_STARTED;
}

bool run_frame_loop() {
    if (!start_timer()) {
        report_failure("cannot start the 20 ms frame timer: %s", platform::media_layer_error());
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
    if (line.help) {
        print_usage(argv[0]);
        return 0;
    }
    if (line.unknown_option != nullptr) {
        report_failure("unknown option %s; see %s --help", line.unknown_option, argv[0]);
        return EXIT_USAGE;
    }
    if (line.bad_level != nullptr) {
        report_failure("the level must be a number from 1 to %d, not %s; see %s --help", LAST_START_LEVEL,
                       line.bad_level, argv[0]);
        return EXIT_USAGE;
    }
    if (line.bad_value != nullptr && std::strcmp(line.bad_value, "--import") == 0) {
        report_failure("--import takes the file to import; see %s --help", argv[0]);
        return EXIT_USAGE;
    }
    if (line.bad_value != nullptr) {
        report_failure("%s takes a whole number from 0 (as large as the desktop allows) to %d; see %s --help",
                       line.bad_value, platform::MAX_WINDOW_SCALE, argv[0]);
        return EXIT_USAGE;
    }
    if (line.import_file != nullptr) {
        setup_data_directory();
        return import_shared_file(line.import_file) ? 0 : EXIT_IMPORT;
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
