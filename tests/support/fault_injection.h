// Makes the file code's system calls fail on purpose: while a FaultInjection
// lives, files::file_calls count every call, and the nth call of the chosen
// kind fails (or, for a full disk, every write once the byte budget is spent).
#pragma once
#include <cstdint>

namespace test_support {

enum class Fault {
    NONE,               // count the calls and bytes only
    OPEN,               // the nth open fails (EACCES)
    WRITE,              // the nth write or pwrite fails (EIO)
    SHORT_WRITE,        // the nth write takes only half its bytes: not an error
    INTERRUPTED_WRITE,  // the nth write is interrupted by a signal (EINTR): not an error
    FSYNC,              // the nth fsync fails (EIO)
    CLOSE,              // the nth close fails (EIO), the descriptor being closed all the same
    RENAME,             // the nth rename or link fails (EIO)
    FULL_DISK,          // `nth` bytes fit in all; writes past them are cut short, then fail (ENOSPC)
    KILL,               // the process is killed (SIGKILL) at its nth file call of any kind; meanwhile each
                        // write takes at most KILL_WRITE_PIECE bytes, so the kill can fall inside a file
};

constexpr int KILL_WRITE_PIECE = 64;

constexpr Fault DATA_FAULTS[] = {Fault::OPEN,  Fault::WRITE,  Fault::SHORT_WRITE, Fault::INTERRUPTED_WRITE,
                                 Fault::FSYNC, Fault::CLOSE,  Fault::RENAME,      Fault::FULL_DISK};

const char* fault_name(Fault fault);

// Whether a save must still succeed under this fault.
bool fault_is_harmless(Fault fault);

struct CallCounts {
    int opens;
    int writes;
    int fsyncs;
    int closes;
    int renames;
    int64_t bytes;
    int64_t calls;  // of every kind
};

class FaultInjection {
public:
    FaultInjection(Fault fault, int64_t nth);
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

    // The fault happened: a call failed or was cut short.
    bool triggered() const;
    const CallCounts& counts() const;
};

}  // namespace test_support
