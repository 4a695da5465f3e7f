// The directory a fuzz target works in: made once, in memory when possible,
// made the working directory, and removed when the process ends. Its
// "ERROR.LOG" is a directory, so the messages of millions of inputs are
// dropped instead of filling a disk.
#pragma once

const char* fuzz_directory();
