// The program entry: start-up, the main loop and shutdown.
#include "app/program.h"

int main(int argc, char** argv) { return app::run_program(argc, argv); }
