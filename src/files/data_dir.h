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

// The data folders found from the running program's own place, tried after
// the user directory and before the search path, so that a build and an
// installed copy run from any working directory: the build tree keeps its
// data beside the program, an installed copy under <prefix>/share.
constexpr const char* BUILD_DATA_FOLDER = "data";               // <program folder>/data
constexpr const char* INSTALLED_DATA_FOLDER = "share/quarrimox"; // <program folder>/../share/quarrimox
constexpr int PROGRAM_DATA_FOLDER_COUNT = 2;

// QUARRIMOX_DIR when set; otherwise $HOME on the desktop (without it, the
// account's home folder from the password database, or else the working
// folder), the card on the handheld.
const char* install_directory();

// True when neither QUARRIMOX_DIR nor HOME named the folder, so the player
// should be told where the user directory went.
bool install_directory_guessed();

// "<install>/.quarrimox" and "<install>/.quarrimox/<name>"; false when the path
// does not fit in PATH_CAPACITY.
bool user_directory_path(char* out);
bool user_file_path(const char* name, char* out);

// The folder that holds the running program ("" when it cannot be told).
const char* program_folder();

// The n-th folder to look in for data: 0 the user directory, 1 and 2 the
// program's build and installed data folders, then the elements of the data
// search path. False when there is no n-th folder. A folder whose path cannot
// be told or does not fit comes back empty.
bool data_folder(int n, char* out);

// The n-th place to look for a data file: the file in data_folder(n). False
// when there is no n-th place; an empty path (which opens nothing) when the
// folder is empty or the path does not fit.
bool candidate_path(const char* name, int n, char* out);

// Every data folder in search order, separated by ", ", for messages that
// tell a person where a file was looked for. Cut to fit `capacity`.
void describe_data_folders(char* out, int capacity);

// Copies a file into place whole or not at all; a destination that exists
// already (another copy of the game was quicker) is kept and counts as done.
enum CopyResult { COPY_DONE = 0, COPY_NO_SOURCE = -1, COPY_NO_DESTINATION = -2, COPY_IO_FAILED = -3 };
int copy_file(const char* source, const char* destination);

}  // namespace files
