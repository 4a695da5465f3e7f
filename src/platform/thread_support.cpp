/*
 * Answers unconditionally that the program may start threads of its own.
 */
#include "platform/thread_support.h"

namespace platform {

bool threads_available() { return true; }

}  // namespace platform
