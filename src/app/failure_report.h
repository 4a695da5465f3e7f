// The one line on standard error with which the program explains a failure
// that ends it: what failed, on which path, and what a person can do about it.
#pragma once

namespace app {

constexpr const char* PROGRAM_NAME = "quarrimox";

// Prints "quarrimox: <message>" and a line end on standard error.
void report_failure(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace app
