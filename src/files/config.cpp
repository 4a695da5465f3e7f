#include "files/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "files/safe_file.h"

namespace files {

Settings settings;

namespace {

constexpr int CONFIG_READ_LIMIT = 1023;
constexpr int NAME_LETTER_LIMIT = 15;

enum class Kind { HEX, DECIMAL, TEXT };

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

void apply_setting(const SettingEntry* entry, const char* value) {
    if (entry == nullptr) return;  // unknown names are read and thrown away
    if (entry->kind == Kind::HEX) {
        parse_hex(value, entry->key);
    } else if (entry->kind == Kind::DECIMAL) {
        parse_decimal(value, entry->key);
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
    settings.scale = 0;         // fit the desktop
    settings.fullscreen = 0;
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
    char text[4 * SETTING_TEXT_CAPACITY + 256];
    const int length = std::snprintf(text, sizeof text,
                                     "background=%s\nhero=%s\nenemy=%s\nhidden=%s\n"
                                     "upkey=%x\ndownkey=%x\nleftkey=%x\nrightkey=%x\n"
                                     "digleftkey=%x\ndigrightkey=%x\nscale=%d\nfullscreen=%d\n",
                                     settings.background, settings.hero, settings.enemy, settings.hidden,
                                     static_cast<unsigned>(settings.upkey), static_cast<unsigned>(settings.downkey),
                                     static_cast<unsigned>(settings.leftkey), static_cast<unsigned>(settings.rightkey),
                                     static_cast<unsigned>(settings.digleftkey),
                                     static_cast<unsigned>(settings.digrightkey), settings.scale,
                                     settings.fullscreen);
    if (length < 0 || length >= static_cast<int>(sizeof text)) return false;
    return write_file_atomically(path, text, length, 0644);
}

const char* artwork_file_name(int set) {
    const char* names[] = {settings.background, settings.hero, settings.enemy, settings.hidden};
    return names[set];
}

}  // namespace files
