// "ERROR.LOG": set-up and archive messages, in the user directory on the
// desktop and in the working directory on the handheld.
//
// The log is only ever appended to, so two copies of the game sharing it keep
// each other's lines; each message goes out in one write, so their lines never
// cut into each other. Past ERROR_LOG_LIMIT bytes it is renamed to
// "ERROR.LOG.1" (replacing the one before) and a new log begins.
#pragma once

namespace files {

constexpr long ERROR_LOG_LIMIT = 1024L * 1024L;

// Formats at most 255 characters and appends them; no line end is added.
void error_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A tool run from a shell says everything on standard error as well.
void copy_error_log_to_stderr(bool on);

// Closes the log; the next message opens it again (tests, and a changed user directory).
void close_error_log();

}  // namespace files
