// quarrimox --import FILE: takes a shared level archive into the user
// directory without opening a window, saying on standard output what came in
// and what was dropped.
#pragma once

namespace app {

// True when the file came in (or held nothing new); false when it was refused
// or could not be saved.
bool import_shared_file(const char* path);

}  // namespace app
