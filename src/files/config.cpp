#include "files/config.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace files {

Settings settings;

namespace {

constexpr int NAME_LETTER_LIMIT = 15;
constexpr int READ_PIECE = 1024;
constexpr long CONFIG_SIZE_LIMIT = 1L << 20;  // ten short lines; anything this big is not ours
constexpr int LOGGED_LINE_LIMIT = 10;         // junk must not flood the log
constexpr int SHOWN_VALUE_LENGTH = 40;

enum class Kind { HEX, TEXT };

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
bool parse_hex(const char* text, int64_t* out) {
    while (*text == ' ' || *text == '\t' || *text == '\v' || *text == '\f') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    if (text[0] == '0' && text[1] == 'x' && hex_digit(text[2]) >= 0) text += 2;
    if (hex_digit(*text) < 0) return false;
    int64_t value = 0;
    for (; hex_digit(*text) >= 0; ++text) {
        // More digits than any KeyCode has keep the value out of range, never overflowing.
        if (value < KEY_CODE_LIMIT) value = value * 16 + hex_digit(*text);
    }
    *out = negative ? -value : value;
    return true;
}

enum class State { LINE_START, COMMENT, BAD_LINE, NAME, VALUE };

// The reader walks the text one character at a time, so a file of any length
// is read whole through a small buffer.
struct LineReader {
    State state;
    int line;  // of the character being read, from 1
    char name[NAME_LETTER_LIMIT + 1];
    int name_length;
    char value[SETTING_TEXT_CAPACITY];
    int value_length;
    bool value_too_long;
    int logged;
};

void log_invalid_line(LineReader* reader, const char* reason, const char* detail = "") {
    if (reader->logged < LOGGED_LINE_LIMIT) {
        error_log("%s line %d: %s%.*s; ignored\n", CONFIG_FILE_NAME, reader->line, reason, SHOWN_VALUE_LENGTH,
                  detail);
    } else if (reader->logged == LOGGED_LINE_LIMIT) {
        error_log("%s: more invalid lines, not listed\n", CONFIG_FILE_NAME);
    }
    reader->logged += 1;
}

void apply_line(LineReader* reader) {
    const SettingEntry* entry = find_setting(reader->name);
    if (entry == nullptr) return log_invalid_line(reader, "unknown setting ", reader->name);
    if (reader->value_too_long) return log_invalid_line(reader, "value too long for ", reader->name);
    reader->value[reader->value_length] = '\0';
    if (entry->kind == Kind::HEX) {
        int64_t key = 0;
        if (!parse_hex(reader->value, &key)) {
            return log_invalid_line(reader, "no hexadecimal key code: ", reader->value);
        }
        if (key <= 0 || key >= KEY_CODE_LIMIT) return log_invalid_line(reader, "not a key code: ", reader->value);
        *entry->key = static_cast<int>(key);
    } else {
        if (!is_bare_file_name(reader->value)) {
            return log_invalid_line(reader, "the artwork must be a file name of the user directory, not ",
                                    reader->value);
        }
        std::memcpy(entry->text, reader->value, static_cast<size_t>(reader->value_length) + 1);
    }
}

void read_character(LineReader* reader, char c) {
    if (c == '\r') return;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool letter = c >= 'a' && c <= 'z';
    const bool line_end = c == '\n';

    switch (reader->state) {
    case State::LINE_START:
        if (line_end) break;
        if (letter) {
            reader->name[0] = c;
            reader->name_length = 1;
            reader->state = State::NAME;
        } else if (c == '#') {
            reader->state = State::COMMENT;
        } else {
            log_invalid_line(reader, "not a name=value line");
            reader->state = State::BAD_LINE;
        }
        break;
    case State::COMMENT:
    case State::BAD_LINE:
        if (line_end) reader->state = State::LINE_START;
        break;
    case State::NAME:
        if (letter && reader->name_length < NAME_LETTER_LIMIT) {
            reader->name[reader->name_length++] = c;
        } else if (c == '=') {
            reader->name[reader->name_length] = '\0';
            reader->value_length = 0;
            reader->value_too_long = false;
            reader->state = State::VALUE;
        } else {
            log_invalid_line(reader, "not a name=value line");
            reader->state = line_end ? State::LINE_START : State::BAD_LINE;
        }
        break;
    case State::VALUE:
        if (line_end) {
            apply_line(reader);
            reader->state = State::LINE_START;
        } else if (reader->value_length < SETTING_TEXT_CAPACITY - 1) {
            reader->value[reader->value_length++] = c;
        } else {
            reader->value_too_long = true;
        }
        break;
    }
    if (line_end) reader->line += 1;
}

void start_reading(LineReader* reader) {
    reader->state = State::LINE_START;
    reader->line = 1;
    reader->logged = 0;
}

// A last line without its line end may have been cut short: it is not applied.
void finish_reading(LineReader* reader) {
    if (reader->state == State::NAME || reader->state == State::VALUE) {
        log_invalid_line(reader, "no line end after the last line");
    }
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
}

void apply_config_text(const char* text, size_t length) {
    LineReader reader;
    start_reading(&reader);
    for (size_t i = 0; i < length; ++i) read_character(&reader, text[i]);
    finish_reading(&reader);
}

void read_config_file(const char* path) {
    set_default_config();
    const int fd = open_regular_file(path);
    if (fd < 0) {
        if (fd != OPEN_MISSING) error_log("%s %s; the default settings are used\n", path, describe_open_failure(fd));
        return;
    }
    LineReader reader;
    start_reading(&reader);
    char piece[READ_PIECE];
    long total = 0;
    for (;;) {
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_log("%s: %s; the rest is ignored\n", path, std::strerror(errno));
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) read_character(&reader, piece[i]);
        total += got;
        if (total >= CONFIG_SIZE_LIMIT) {
            error_log("%s is larger than %ld bytes; the rest is ignored\n", path, CONFIG_SIZE_LIMIT);
            break;
        }
    }
    close(fd);
    finish_reading(&reader);
}

void read_config() {
    char path[PATH_CAPACITY];
    if (user_file_path(CONFIG_FILE_NAME, path)) {
        read_config_file(path);
    } else {
        set_default_config();
    }
}

int format_config(char* out, int capacity) {
    const int length = std::snprintf(out, static_cast<size_t>(capacity),
                                     "background=%s\nhero=%s\nenemy=%s\nhidden=%s\n"
                                     "upkey=%x\ndownkey=%x\nleftkey=%x\nrightkey=%x\n"
                                     "digleftkey=%x\ndigrightkey=%x\n",
                                     settings.background, settings.hero, settings.enemy, settings.hidden,
                                     static_cast<unsigned>(settings.upkey), static_cast<unsigned>(settings.downkey),
                                     static_cast<unsigned>(settings.leftkey), static_cast<unsigned>(settings.rightkey),
                                     static_cast<unsigned>(settings.digleftkey),
                                     static_cast<unsigned>(settings.digrightkey));
    return length < 0 || length >= capacity ? -1 : length;
}

bool write_config(const char* path) {
    char text[CONFIG_TEXT_CAPACITY];
    const int length = format_config(text, sizeof text);
    return length >= 0 && write_file_atomically(path, text, static_cast<size_t>(length), 0644);
}

bool create_config(const char* path) {
    char text[CONFIG_TEXT_CAPACITY];
    const int length = format_config(text, sizeof text);
    TempFile file;
    if (length < 0 || !begin_temp_file(&file, path, 0644) || !write_temp(&file, text, static_cast<size_t>(length))) {
        return false;
    }
    return commit_new_file(&file) || file.error == EEXIST;
}

const char* artwork_file_name(int set) {
    const char* names[] = {settings.background, settings.hero, settings.enemy, settings.hidden};
    return names[set];
}

bool is_bare_file_name(const char* name) {
    if (*name == '\0' || std::strstr(name, "..") != nullptr) return false;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '/' || static_cast<unsigned char>(*c) < ' ' || *c == 127) return false;
    }
    return true;
}

}  // namespace files
