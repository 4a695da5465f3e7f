/*
 * Replaces the table of file calls with wrappers that count, then fail, shorten or pass on to the
 * system's own calls. The constructor resets the shared counters and installs the wrappers; the
 * destructor puts the system table back. Opens, fsyncs, closes, renames and links decide through
 * strikes(), while both kinds of write go through writable_part(), which may also shrink the
 * request. The state is global to this code, so one FaultInjection should live at a time.
 */
#include "support/fault_injection.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>

#include "files/file_calls.h"

namespace test_support {

namespace {

// The wrappers are plain functions with no context argument, so the chosen fault and its progress
// are kept here.
Fault active = Fault::NONE;
int64_t target = 0;
bool hit = false;
CallCounts call_counts;

// Every call counts towards a kill.
void count_call() {
    ++call_counts.calls;
    // The signal is raised before the wrapper reaches the system, so the nth call itself has no
    // effect on disk.
    if (active == Fault::KILL && call_counts.calls == target) raise(SIGKILL);
}

// Counts the call; true when it is the one to fail.
bool strikes(int* counter, Fault kind) {
    count_call();
    ++*counter;
    // Testing for equality makes the fault strike once; later calls of the same kind go through.
    if (active != kind || *counter != target) return false;
    hit = true;
    return true;
}

int failing_open(const char* path, int flags, mode_t mode) {
    if (strikes(&call_counts.opens, Fault::OPEN)) {
        errno = EACCES;
        return -1;
    }
    return files::SYSTEM_FILE_CALLS.open(path, flags, mode);
}

// The write faults; -1 when the write fails, else how much of `length` to write.
int64_t writable_part(size_t length) {
    count_call();
    ++call_counts.writes;
    // A caller with 200 bytes sees 64, 64, 64 and 8 accepted, which makes four calls that a kill
    // can land on.
    if (active == Fault::KILL) return std::min<int64_t>(static_cast<int64_t>(length), KILL_WRITE_PIECE);
    const bool nth = call_counts.writes == target;
    if ((active == Fault::WRITE || active == Fault::INTERRUPTED_WRITE) && nth) {
        hit = true;
        errno = active == Fault::WRITE ? EIO : EINTR;
        return -1;
    }
    // Half of a single byte would be a write of zero, so such a write passes whole and the fault
    // does not trigger.
    if (active == Fault::SHORT_WRITE && nth && length > 1) {
        hit = true;
        return static_cast<int64_t>(length / 2);
    }
    if (active == Fault::FULL_DISK) {
        // With a budget of 100 and writes of 60 bytes, the first passes, the second is cut to 40
        // and the third fails with ENOSPC. Filling the budget exactly does not yet count as a hit.
        const int64_t room = target - call_counts.bytes;
        if (room <= 0) {
            hit = true;
            errno = ENOSPC;
            return -1;
        }
        if (static_cast<int64_t>(length) > room) {
            hit = true;
            return room;
        }
    }
    return static_cast<int64_t>(length);
}

ssize_t counted(ssize_t written) {
    // Adds what the system really accepted, so a failed write uses up none of the disk budget.
    if (written > 0) call_counts.bytes += written;
    return written;
}

ssize_t failing_write(int fd, const void* data, size_t length) {
    const int64_t part = writable_part(length);
    if (part < 0) return -1;
    return counted(files::SYSTEM_FILE_CALLS.write(fd, data, static_cast<size_t>(part)));
}

ssize_t failing_pwrite(int fd, const void* data, size_t length, off_t offset) {
    const int64_t part = writable_part(length);
    if (part < 0) return -1;
    return counted(files::SYSTEM_FILE_CALLS.pwrite(fd, data, static_cast<size_t>(part), offset));
}

int failing_fsync(int fd) {
    if (strikes(&call_counts.fsyncs, Fault::FSYNC)) {
        errno = EIO;
        return -1;
    }
    return files::SYSTEM_FILE_CALLS.fsync(fd);
}

int failing_close(int fd) {
    if (strikes(&call_counts.closes, Fault::CLOSE)) {
        files::SYSTEM_FILE_CALLS.close(fd);
        // Set after the real close, which could otherwise overwrite errno.
        errno = EIO;
        return -1;
    }
    return files::SYSTEM_FILE_CALLS.close(fd);
}

int failing_rename(const char* from, const char* to) {
    if (strikes(&call_counts.renames, Fault::RENAME)) {
        errno = EIO;
        return -1;
    }
    return files::SYSTEM_FILE_CALLS.rename(from, to);
}

int failing_link(const char* from, const char* to) {
    // Links share the rename counter, so one rename followed by one link makes the link number 2.
    if (strikes(&call_counts.renames, Fault::RENAME)) {
        errno = EIO;
        return -1;
    }
    return files::SYSTEM_FILE_CALLS.link(from, to);
}

}  // namespace

const char* fault_name(Fault fault) {
    switch (fault) {
    case Fault::NONE: return "none";
    case Fault::OPEN: return "open";
    case Fault::WRITE: return "write";
    case Fault::SHORT_WRITE: return "short write";
    case Fault::INTERRUPTED_WRITE: return "interrupted write";
    case Fault::FSYNC: return "fsync";
    case Fault::CLOSE: return "close";
    case Fault::RENAME: return "rename";
    case Fault::FULL_DISK: return "full disk";
    case Fault::KILL: return "kill";
    }
    return "?";
}

// Both leave the caller able to go on, by writing the remaining bytes or by repeating the call.
bool fault_is_harmless(Fault fault) { return fault == Fault::SHORT_WRITE || fault == Fault::INTERRUPTED_WRITE; }

FaultInjection::FaultInjection(Fault fault, int64_t nth) {
    active = fault;
    target = nth;
    hit = false;
    call_counts = CallCounts{};
    files::file_calls = {failing_open, failing_write, failing_pwrite, failing_fsync,
                         failing_close, failing_rename, failing_link};
}

FaultInjection::~FaultInjection() {
    files::file_calls = files::SYSTEM_FILE_CALLS;
    active = Fault::NONE;
}

bool FaultInjection::triggered() const { return hit; }

const CallCounts& FaultInjection::counts() const { return call_counts; }

}  // namespace test_support
