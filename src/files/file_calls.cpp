#include "files/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace files {

namespace {

// open is variadic in the C library; the table needs a plain function.
int open_file(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

const FileCalls SYSTEM_FILE_CALLS = {open_file, ::write, ::pwrite, ::fsync, ::close, ::rename, ::link};

FileCalls file_calls = {open_file, ::write, ::pwrite, ::fsync, ::close, ::rename, ::link};

}  // namespace files
