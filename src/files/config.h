// The configuration file "qrmxrc": four artwork file names, six keys, the
// game controller's seven buttons, the sound volume and the window's scale
// and full-screen choice.
#pragma once
#include <cstddef>

namespace files {

constexpr int SETTING_TEXT_CAPACITY = 256;  // 255 characters and a terminator
constexpr int CONFIG_TEXT_CAPACITY = 4 * SETTING_TEXT_CAPACITY + 512;  // every line as written
constexpr int MAX_VOLUME = 100;

struct Settings {
    char background[SETTING_TEXT_CAPACITY];  // artwork set 0
    char hero[SETTING_TEXT_CAPACITY];        // artwork set 1
    char enemy[SETTING_TEXT_CAPACITY];       // artwork set 2
    char hidden[SETTING_TEXT_CAPACITY];      // artwork set 3
    int upkey;
    int downkey;
    int leftkey;
    int rightkey;
    int digleftkey;
    int digrightkey;
    // The same six actions on a game controller (pad KeyCodes), and the
    // controller's button that starts a game and goes on after a passed level.
    int padup;
    int paddown;
    int padleft;
    int padright;
    int paddigleft;
    int paddigright;
    int padstart;
    int volume;      // 0..100 in steps of 10
    int scale;       // the window's scale; 0 fits it to the desktop
    int fullscreen;  // 1 starts full screen
};

extern Settings settings;

// The values written on the first run.
void set_default_config();

// The defaults, then every valid line of the user directory's configuration
// file over them. Invalid lines are logged and leave their setting alone, so
// a damaged or partial file (or one from before the controller and volume
// lines) still gives a full set of settings.
void read_config();
// Same, from an explicit path.
void read_config_file(const char* path);

// Applies the valid lines of `text` over the current settings, logging the
// others: the reader's work without the file.
void apply_config_text(const char* text, size_t length);

// Every settings line for the current settings; their length, or -1 when they
// do not fit in `capacity`.
int format_config(char* out, int capacity);

// Writes every settings line (the ten of old, then the controller and volume
// lines, then scale and fullscreen; older copies of the game read past the
// lines they do not know); false (logged) when the file cannot be written.
// The file is replaced whole, never left half-written.
bool write_config(const char* path);

// The first run's file: writes the lines unless a file of that name has
// appeared meanwhile (another copy of the game made it), which is kept.
bool create_config(const char* path);

// The artwork file name of set 0..3: always a bare file name.
const char* artwork_file_name(int set);

// The pictures the game ships, set by set: the defaults, and what the game
// falls back on when a configured picture cannot be used.
constexpr const char* SHIPPED_ARTWORK_FILE_NAMES[] = {"redbrick.lbm", "regular.lbm", "badguy.lbm", "spiral.lbm"};

// A name that stays inside the directory it is looked up in: not empty, no
// path separator, no "..", no control characters.
bool is_bare_file_name(const char* name);

// What each kind of setting may hold.
bool is_keyboard_key(int code);
bool is_controller_key(int code);

}  // namespace files
