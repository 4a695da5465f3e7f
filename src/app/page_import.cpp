#include "app/page_import.h"

namespace app {

// On the desktop files come in by quarrimox --import and qxtool import.
void take_page_imports(frame::ShownGame&) {}

}  // namespace app
