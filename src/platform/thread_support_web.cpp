// A browser tab gives the program one thread: the page's. Threads of its own
// would need a shared memory that a page gets only from servers sending
// special headers, which a plain static host does not.
#include "platform/thread_support.h"

namespace platform {

bool threads_available() { return false; }

}  // namespace platform
