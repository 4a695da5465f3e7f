#include "files/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace files {

namespace {

#ifdef QUARRIMOX_HANDHELD
constexpr const char* FIXED_INSTALL_DIRECTORY = "/mnt/sd/duduror";
#endif

constexpr int COPY_BLOCK = 1024;

// snprintf into a path buffer; false when the result was cut.
template <typename... Args>
bool format_path(char* out, const char* format, Args... args) {
    const int n = std::snprintf(out, PATH_CAPACITY, format, args...);
    return n >= 0 && n < PATH_CAPACITY;
}

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

#ifndef QUARRIMOX_HANDHELD
// Without HOME (a service, a cron job, env -i) the account's home folder as
// the password database has it, and the working folder only without that.
const char* home_without_environment() {
    const passwd* account = getpwuid(getuid());
    if (account != nullptr && is_set(account->pw_dir)) return account->pw_dir;
    return ".";
}
#endif

}  // namespace

const char* install_directory() {
    const char* chosen = std::getenv("QUARRIMOX_DIR");
    if (is_set(chosen)) return chosen;
#ifdef QUARRIMOX_HANDHELD
    return FIXED_INSTALL_DIRECTORY;
#else
    const char* home = std::getenv("HOME");
    return is_set(home) ? home : home_without_environment();
#endif
}

bool install_directory_guessed() {
#ifdef QUARRIMOX_HANDHELD
    return false;
#else
    return !is_set(std::getenv("QUARRIMOX_DIR")) && !is_set(std::getenv("HOME"));
#endif
}

bool user_directory_path(char* out) { return format_path(out, "%s/%s", install_directory(), USER_DIRECTORY_NAME); }

bool user_file_path(const char* name, char* out) {
    return format_path(out, "%s/%s/%s", install_directory(), USER_DIRECTORY_NAME, name);
}

const char* program_folder() {
    static char folder[PATH_CAPACITY];
    static bool looked = false;
    if (!looked) {
        looked = true;
        const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
        folder[length > 0 ? length : 0] = '\0';
        char* last_slash = std::strrchr(folder, '/');
        if (last_slash == nullptr || length <= 0 || length >= PATH_CAPACITY - 1) {
            folder[0] = '\0';  // unknown, or too long to build paths on
        } else {
            last_slash[last_slash == folder ? 1 : 0] = '\0';  // "/prog" lives in "/"
        }
    }
    return folder;
}

namespace {

// "<program folder>/data", or "<parent of the program folder>/share/quarrimox".
bool program_data_folder(int which, char* out) {
    const char* folder = program_folder();
    if (*folder == '\0') return false;
    if (which == 0) return format_path(out, "%s/%s", folder, BUILD_DATA_FOLDER);
    const char* last_slash = std::strrchr(folder, '/');
    const int parent_length = static_cast<int>(last_slash - folder);
    return format_path(out, "%.*s/%s", parent_length, folder, INSTALLED_DATA_FOLDER);
}

// Element `index` of the data search path; false when there are fewer.
bool search_path_element(int index, char* out) {
    const char* element = DATA_SEARCH_PATH;
    for (int i = 0; i < index; ++i) {
        element = std::strchr(element, ':');
        if (element == nullptr) return false;
        ++element;
    }
    const char* end = std::strchr(element, ':');
    const int length = end ? static_cast<int>(end - element) : static_cast<int>(std::strlen(element));
    return format_path(out, "%.*s", length, element);
}

}  // namespace

bool data_folder(int n, char* out) {
    if (n < 0) return false;
    bool fits = false;
    if (n == 0) {
        fits = user_directory_path(out);
    } else if (n <= PROGRAM_DATA_FOLDER_COUNT) {
        fits = program_data_folder(n - 1, out);
    } else if (!search_path_element(n - 1 - PROGRAM_DATA_FOLDER_COUNT, out)) {
        return false;
    } else {
        fits = true;
    }
    if (!fits) out[0] = '\0';
    return true;
}

bool candidate_path(const char* name, int n, char* out) {
    char folder[PATH_CAPACITY];
    if (!data_folder(n, folder)) return false;
    const size_t length = std::strlen(folder);
    const char* slash = length > 0 && folder[length - 1] == '/' ? "" : "/";
    if (length == 0 || !format_path(out, "%s%s%s", folder, slash, name)) out[0] = '\0';
    return true;
}

void describe_data_folders(char* out, int capacity) {
    if (capacity <= 0) return;
    out[0] = '\0';
    int used = 0;
    char folder[PATH_CAPACITY];
    for (int n = 0; data_folder(n, folder) && used < capacity; ++n) {
        if (folder[0] == '\0') continue;
        const char* separator = used > 0 ? ", " : "";
        const int added = std::snprintf(out + used, static_cast<size_t>(capacity - used), "%s%s", separator, folder);
        if (added < 0) break;
        used += added;
    }
}

// The copy is made under a temporary name and put in place only when
// complete, so an interrupted copy never passes for the file on the next
// start. It never replaces a file: when another copy of the game has put one
// there meanwhile, that one is kept.
int copy_file(const char* source, const char* destination) {
    const int in = open_regular_file(source);
    if (in < 0) return COPY_NO_SOURCE;
    TempFile out;
    if (!begin_temp_file(&out, destination, 0600)) {
        close(in);
        return COPY_NO_DESTINATION;
    }
    char block[COPY_BLOCK];
    for (;;) {
        const ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) break;
        if (got < 0) {
            error_log("could not read %s: %s\n", source, std::strerror(errno));
            discard_temp_file(&out);
            break;
        }
        if (!write_temp(&out, block, static_cast<size_t>(got))) break;
    }
    close(in);
    if (out.fd < 0) return COPY_IO_FAILED;
    if (commit_new_file(&out) || out.error == EEXIST) return COPY_DONE;
    return COPY_IO_FAILED;
}

}  // namespace files
