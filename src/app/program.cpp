#include "app/program.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/config.h"
#include "app/data_dir.h"
#include "archive/player_name.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"

namespace app {

int run_program(int argc, char** argv) {
    const CommandLine line = parse_command_line(argc, argv);
    if (line.help || line.unknown_option != nullptr) {
        if (line.unknown_option != nullptr) std::fprintf(stderr, "unknown option: %s\n", line.unknown_option);
        print_usage(argv[0]);
        return line.help ? 0 : 2;
    }

    setup_data_directory();
    read_config();
    start_level = line.start_level;
    archive::load_player_name();
    engine::build_shadow_casting_tiles();
    engine::build_cell_variant_table();
    engine::build_pixel_tables();
    return 0;
}

}  // namespace app
