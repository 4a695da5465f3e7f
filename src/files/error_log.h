// "ERROR.LOG" in the working directory: set-up and archive messages.
#pragma once

namespace files {

// Formats at most 127 characters and appends them; no line end is added.
// The first message of a run empties the log.
void error_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace files
