/*
 * Keeps the player's name in one global buffer, which loading fills from the environment and then
 * from the file, and saving writes out whole.
 */
#include "archive/player_name.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/data_dir.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace archive {

char player_name[PLAYER_NAME_BYTES];

void load_player_name() {
    const char* user = std::getenv("USER");
    // All 16 bytes are saved, so those past the name must be zero.
    std::memset(player_name, 0, sizeof player_name);
    std::snprintf(player_name, sizeof player_name, "%s", user != nullptr ? user : "anonymous");

    char path[files::PATH_CAPACITY];
    if (!files::user_file_path(files::PLAYER_NAME_FILE_NAME, path)) return;
    const int fd = files::open_regular_file(path);
    if (fd < 0) return;
    ssize_t got;
    // A read interrupted by a signal is tried again.
    do got = read(fd, player_name, sizeof player_name);
    while (got < 0 && errno == EINTR);
    // Fewer bytes replace only the start of the name; a failed read none of it.
    close(fd);
    // A file of 16 or more bytes can fill the buffer without a terminator.
    player_name[PLAYER_NAME_BYTES - 1] = '\0';
}

bool save_player_name() {
    char path[files::PATH_CAPACITY];
    return files::user_file_path(files::PLAYER_NAME_FILE_NAME, path) &&
           files::write_file_atomically(path, player_name, sizeof player_name, 0600);
}

}  // namespace archive
