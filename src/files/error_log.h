// "ERROR.LOG": set-up and archive messages, in the user directory on the
// desktop and in the working directory on the handheld.
#pragma once

namespace files {

// Formats at most 127 characters and appends them; no line end is added.
// The first message of a run empties the log.
void error_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace files
