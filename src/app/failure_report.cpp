/*
 * Writes prefix, message and line end to standard error, then returns; ending the program is the
 * caller's part.
 */
#include "app/failure_report.h"

#include <cstdarg>
#include <cstdio>

namespace app {

void report_failure(const char* format, ...) {
    std::fprintf(stderr, "%s: ", PROGRAM_NAME);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace app
