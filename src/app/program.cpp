#include "app/program.h"

#include "app/data_dir.h"

namespace app {

int run_program(int argc, char** argv) {
    (void)argc;
    (void)argv;
    setup_data_directory();
    return 0;
}

}  // namespace app
