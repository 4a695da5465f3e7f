#include "files/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "files/safe_file.h"
#include "platform/key_tables.h"

namespace files {

namespace {

// The controller, volume and window lines came later than the others: a file
// written before them lacks them, so they start at their defaults.
void set_newer_defaults(Settings& s) {
    s.padup = platform::KEY_PAD_UP;  // the hat or the left stick
    s.paddown = platform::KEY_PAD_DOWN;
    s.padleft = platform::KEY_PAD_LEFT;
    s.padright = platform::KEY_PAD_RIGHT;
    // A common controller layout: the left and right face buttons dig to
    // their side, Start starts.
    s.paddigleft = platform::KEY_PAD_BUTTON + 2;
    s.paddigright = platform::KEY_PAD_BUTTON + 1;
    s.padstart = platform::KEY_PAD_BUTTON + 7;
    s.volume = 100;
    s.scale = 0;  // fit the desktop
    s.fullscreen = 0;
}

Settings initial_settings() {
    Settings s{};
    set_newer_defaults(s);
    return s;
}

}  // namespace

Settings settings = initial_settings();

namespace {

constexpr int CONFIG_READ_LIMIT = 1023;
constexpr int NAME_LETTER_LIMIT = 15;

enum class Kind { HEX, DECIMAL, VOLUME, TEXT };

struct SettingEntry {
    const char* name;
    Kind kind;
    int* key;
    char* text;
};

// Looked up in this order; the first matching name wins.
const SettingEntry setting_table[] = {
    {"upkey", Kind::HEX, &settings.upkey, nullptr},
    {"downkey", Kind::HEX, &settings.downkey, nullptr},
    {"leftkey", Kind::HEX, &settings.leftkey, nullptr},
    {"rightkey", Kind::HEX, &settings.rightkey, nullptr},
    {"digleftkey", Kind::HEX, &settings.digleftkey, nullptr},
    {"digrightkey", Kind::HEX, &settings.digrightkey, nullptr},
    {"padup", Kind::HEX, &settings.padup, nullptr},
    {"paddown", Kind::HEX, &settings.paddown, nullptr},
    {"padleft", Kind::HEX, &settings.padleft, nullptr},
    {"padright", Kind::HEX, &settings.padright, nullptr},
    {"paddigleft", Kind::HEX, &settings.paddigleft, nullptr},
    {"paddigright", Kind::HEX, &settings.paddigright, nullptr},
    {"padstart", Kind::HEX, &settings.padstart, nullptr},
    {"volume", Kind::VOLUME, &settings.volume, nullptr},
    {"background", Kind::TEXT, nullptr, settings.background},
    {"hero", Kind::TEXT, nullptr, settings.hero},
    {"enemy", Kind::TEXT, nullptr, settings.enemy},
    {"hidden", Kind::TEXT, nullptr, settings.hidden},
    {"scale", Kind::DECIMAL, &settings.scale, nullptr},
    {"fullscreen", Kind::DECIMAL, &settings.fullscreen, nullptr},
};

const SettingEntry* find_setting(const char* name) {
    for (const SettingEntry& entry : setting_table) {
        if (std::strcmp(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // values arrive folded to lower case
}

// Reads the value as the "%x" conversion would; false when there is no digit.
bool parse_hex(const char* text, int* out) {
    while (*text == ' ' || *text == '\t' || *text == '\v' || *text == '\f') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    if (text[0] == '0' && text[1] == 'x' && hex_digit(text[2]) >= 0) text += 2;
    if (hex_digit(*text) < 0) return false;
    uint32_t value = 0;
    for (; hex_digit(*text) >= 0; ++text) value = value * 16 + static_cast<uint32_t>(hex_digit(*text));
    if (negative) value = 0u - value;
    *out = static_cast<int>(value);
    return true;
}

// Reads a small decimal number (at most four digits, no sign); false otherwise.
bool parse_decimal(const char* text, int* out) {
    constexpr int DIGIT_LIMIT = 4;
    while (*text == ' ' || *text == '\t') ++text;
    int value = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9'; ++text, ++digits) value = value * 10 + (*text - '0');
    if (digits == 0 || digits > DIGIT_LIMIT) return false;
    *out = value;
    return true;
}

// A whole number 0..100 (the volume); anything else keeps the setting.
void parse_volume(const char* text, int* out) {
    int value = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9' && digits < 4; ++text, ++digits) value = value * 10 + (*text - '0');
    if (digits == 0 || digits > 3 || value > 100) return;
    *out = value;
}

void apply_setting(const SettingEntry* entry, const char* value) {
    if (entry == nullptr) return;  // unknown names are read and thrown away
    if (entry->kind == Kind::HEX) {
        parse_hex(value, entry->key);
    } else if (entry->kind == Kind::DECIMAL) {
        parse_decimal(value, entry->key);
    } else if (entry->kind == Kind::VOLUME) {
        parse_volume(value, entry->key);
    } else {
        std::snprintf(entry->text, SETTING_TEXT_CAPACITY, "%s", value);
    }
}

enum class State { LINE_START, SKIP_LINE, NAME, VALUE };

void parse_config_text(const char* text, int length) {
    State state = State::LINE_START;
    char name[NAME_LETTER_LIMIT + 1] = {};
    int name_length = 0;
    char value[SETTING_TEXT_CAPACITY] = {};
    int value_length = 0;
    const SettingEntry* entry = nullptr;

    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '\r') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool letter = c >= 'a' && c <= 'z';

        switch (state) {
        case State::LINE_START:
            if (c == '\n') break;
            if (letter) {
                name[0] = c;
                name_length = 1;
                state = State::NAME;
            } else {
                state = State::SKIP_LINE;
            }
            break;
        case State::SKIP_LINE:
            if (c == '\n') state = State::LINE_START;
            break;
        case State::NAME:
            if (letter && name_length < NAME_LETTER_LIMIT) {
                name[name_length++] = c;
            } else if (c == '=') {
                name[name_length] = '\0';
                entry = find_setting(name);
                value_length = 0;
                state = State::VALUE;
            } else {
                state = State::LINE_START;  // the character is dropped
            }
            break;
        case State::VALUE:
            if (c == '\n') {
                value[value_length] = '\0';
                apply_setting(entry, value);
                state = State::LINE_START;
            } else if (value_length < SETTING_TEXT_CAPACITY - 1) {
                value[value_length++] = c;
            }
            break;
        }
    }
    // A value not closed by a line feed is not applied.
}

}  // namespace

void set_default_config() {
    std::snprintf(settings.background, SETTING_TEXT_CAPACITY, "%s", "redbrick.lbm");
    std::snprintf(settings.hero, SETTING_TEXT_CAPACITY, "%s", "regular.lbm");
    std::snprintf(settings.enemy, SETTING_TEXT_CAPACITY, "%s", "badguy.lbm");
    std::snprintf(settings.hidden, SETTING_TEXT_CAPACITY, "%s", "spiral.lbm");
    settings.upkey = 402;       // Up arrow
    settings.downkey = 403;     // Down arrow
    settings.leftkey = 400;     // Left arrow
    settings.rightkey = 401;    // Right arrow
    settings.digleftkey = 406;  // Home
    settings.digrightkey = 127; // Delete
    set_newer_defaults(settings);
}

void read_config_file(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char text[CONFIG_READ_LIMIT];
    const ssize_t got = read(fd, text, sizeof text);
    close(fd);
    if (got > 0) parse_config_text(text, static_cast<int>(got));
}

void read_config() {
    char path[PATH_CAPACITY];
    if (user_file_path(CONFIG_FILE_NAME, path)) read_config_file(path);
}

bool write_config(const char* path) {
    char text[4 * SETTING_TEXT_CAPACITY + 512];
    // The first ten lines as they always were; the newer ones follow.
    const int length = std::snprintf(text, sizeof text,
                                     "background=%s\nhero=%s\nenemy=%s\nhidden=%s\n"
                                     "upkey=%x\ndownkey=%x\nleftkey=%x\nrightkey=%x\n"
                                     "digleftkey=%x\ndigrightkey=%x\n"
                                     "padup=%x\npaddown=%x\npadleft=%x\npadright=%x\n"
                                     "paddigleft=%x\npaddigright=%x\npadstart=%x\nvolume=%d\n"
                                     "scale=%d\nfullscreen=%d\n",
                                     settings.background, settings.hero, settings.enemy, settings.hidden,
                                     static_cast<unsigned>(settings.upkey), static_cast<unsigned>(settings.downkey),
                                     static_cast<unsigned>(settings.leftkey), static_cast<unsigned>(settings.rightkey),
                                     static_cast<unsigned>(settings.digleftkey),
                                     static_cast<unsigned>(settings.digrightkey), static_cast<unsigned>(settings.padup),
                                     static_cast<unsigned>(settings.paddown), static_cast<unsigned>(settings.padleft),
                                     static_cast<unsigned>(settings.padright),
                                     static_cast<unsigned>(settings.paddigleft),
                                     static_cast<unsigned>(settings.paddigright),
                                     static_cast<unsigned>(settings.padstart), settings.volume, settings.scale,
                                     settings.fullscreen);
    if (length < 0 || length >= static_cast<int>(sizeof text)) return false;
    return write_file_atomically(path, text, length, 0644);
}

const char* artwork_file_name(int set) {
    const char* names[] = {settings.background, settings.hero, settings.enemy, settings.hidden};
    return names[set];
}

}  // namespace files
