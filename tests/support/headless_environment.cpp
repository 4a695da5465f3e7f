// Every test runs without a display or a sound card, also when the binary is
// started by hand. ctest passes only the first of the two variables through
// the discovered tests' properties (the list separator is lost), so both are
// set here unless the caller chose otherwise.
#include <stdlib.h>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const HeadlessEnvironment headless_environment;

}  // namespace
