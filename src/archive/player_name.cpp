#include "archive/player_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/data_dir.h"
#include "files/safe_file.h"

namespace archive {

char player_name[PLAYER_NAME_BYTES];

void load_player_name() {
    const char* user = std::getenv("USER");
    std::memset(player_name, 0, sizeof player_name);
    std::snprintf(player_name, sizeof player_name, "%s", user != nullptr ? user : "anonymous");

    char path[files::PATH_CAPACITY];
    if (!files::user_file_path(files::PLAYER_NAME_FILE_NAME, path)) return;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t got = read(fd, player_name, sizeof player_name);
    (void)got;  // fewer bytes replace only the start of the name
    close(fd);
    player_name[PLAYER_NAME_BYTES - 1] = '\0';
}

void save_player_name() {
    char path[files::PATH_CAPACITY];
    if (!files::user_file_path(files::PLAYER_NAME_FILE_NAME, path)) return;
    files::write_file_atomically(path, player_name, sizeof player_name, 0600);
}

}  // namespace archive
