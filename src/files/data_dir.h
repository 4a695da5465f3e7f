// The per-user data directory and the search for data files.
#pragma once

namespace files {

constexpr int PATH_CAPACITY = 256;  // 255 characters and a terminator

constexpr const char* USER_DIRECTORY_NAME = ".quarrimox";
constexpr const char* DATA_SEARCH_PATH =
    "data:/usr/games/lib/quarrimox:/usr/X11R6/lib/X11/quarrimox:/usr/local/games/quarrimox";
constexpr const char* ARCHIVE_FILE_NAME = "levels.qxl";
constexpr const char* CONFIG_FILE_NAME = "qrmxrc";
constexpr const char* PLAYER_NAME_FILE_NAME = "player.nam";

// QUARRIMOX_DIR when set; otherwise $HOME on the desktop, the card on the handheld.
const char* install_directory();

// "<install>/.quarrimox" and "<install>/.quarrimox/<name>"; false when the path
// does not fit in PATH_CAPACITY.
bool user_directory_path(char* out);
bool user_file_path(const char* name, char* out);

// The n-th place to look for a data file: 0 the user directory, n >= 1 element
// n-1 of the data search path. False when there is no n-th place.
bool candidate_path(const char* name, int n, char* out);

// Copies a file into place whole or not at all; a destination that exists
// already (another copy of the game was quicker) is kept and counts as done.
enum CopyResult { COPY_DONE = 0, COPY_NO_SOURCE = -1, COPY_NO_DESTINATION = -2, COPY_IO_FAILED = -3 };
int copy_file(const char* source, const char* destination);

}  // namespace files
