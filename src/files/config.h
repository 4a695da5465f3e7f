// The configuration file "qrmxrc": four artwork file names, six keys, the
// game controller's seven buttons and the sound volume.
#pragma once

namespace files {

constexpr int SETTING_TEXT_CAPACITY = 256;  // 255 characters and a terminator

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

// Reads the user directory's configuration file over the settings; a missing
// file changes nothing.
void read_config();
// Same, from an explicit path.
void read_config_file(const char* path);

// Writes every settings line (the ten of old, then the controller and volume
// lines, then scale and fullscreen; older copies of the game read past the
// lines they do not know); false when the file cannot be created or written.
// The file is replaced whole, never left half-written. Files lacking any of
// the newer lines read as they always did: those lines keep their defaults.
bool write_config(const char* path);

// The artwork file name of set 0..3.
const char* artwork_file_name(int set);

}  // namespace files
