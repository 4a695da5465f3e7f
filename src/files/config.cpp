/*
 * Holds the program's settings and moves them between memory and a text of name=value lines.
 * Reading sets the defaults first and then feeds the file byte by byte to read_character, a state
 * machine that hands each finished line to apply_line. That looks the name up in setting_table,
 * parses the value by its kind and stores it in settings; a refused line is logged and leaves its
 * setting as it was. Writing goes the other way: format_config prints all of settings into a
 * buffer, which write_config or create_config puts on disk.
 */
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
#include "files/key_codes.h"

namespace files {

namespace {

// The controller, volume and window lines may be missing from an older
// file: they start at their defaults.
void set_newer_defaults(Settings& s) {
    s.padup = keycode::KEY_PAD_UP;  // the hat or the left stick
    s.paddown = keycode::KEY_PAD_DOWN;
    s.padleft = keycode::KEY_PAD_LEFT;
    s.padright = keycode::KEY_PAD_RIGHT;
    // A common controller layout: the left and right face buttons dig to
    // their side, Start starts.
    s.paddigleft = keycode::KEY_PAD_BUTTON + 2;
    s.paddigright = keycode::KEY_PAD_BUTTON + 1;
    s.padstart = keycode::KEY_PAD_BUTTON + 7;
    s.volume = MAX_VOLUME;
    s.scale = 0;  // fit the desktop
    s.fullscreen = 0;
}

// Gives the controller, volume and window settings their defaults even before a config is read;
// the artwork names and keyboard keys wait for set_default_config.
Settings initial_settings() {
    Settings s{};
    set_newer_defaults(s);
    return s;
}

}  // namespace

Settings settings = initial_settings();

namespace {

// The longest names in setting_table have 11 letters; a longer limit only has to keep room for new
// ones.
constexpr int NAME_LETTER_LIMIT = 15;
constexpr int READ_PIECE = 1024;
constexpr long CONFIG_SIZE_LIMIT = 1L << 20;  // ten short lines; anything this big is not ours
constexpr int LOGGED_LINE_LIMIT = 10;         // junk must not flood the log
constexpr int SHOWN_VALUE_LENGTH = 40;

// Decides which parser apply_line uses: hexadecimal for KEY and PAD, which differ in the codes
// they accept, decimal for VOLUME and DECIMAL, a file name for TEXT.
enum class Kind { KEY, PAD, VOLUME, DECIMAL, TEXT };

// Only one pointer is set: text for Kind::TEXT, key for the other kinds. Both lead straight into
// settings, so a stored value counts at once. A name must consist of lower-case letters, at most
// NAME_LETTER_LIMIT of them, because the reader folds case and takes nothing else as a name.
struct SettingEntry {
    const char* name;
    Kind kind;
    int* key;
    char* text;
};

// Looked up in this order; the first matching name wins.
const SettingEntry setting_table[] = {
    {"upkey", Kind::KEY, &settings.upkey, nullptr},
    {"downkey", Kind::KEY, &settings.downkey, nullptr},
    {"leftkey", Kind::KEY, &settings.leftkey, nullptr},
    {"rightkey", Kind::KEY, &settings.rightkey, nullptr},
    {"digleftkey", Kind::KEY, &settings.digleftkey, nullptr},
    {"digrightkey", Kind::KEY, &settings.digrightkey, nullptr},
    {"padup", Kind::PAD, &settings.padup, nullptr},
    {"paddown", Kind::PAD, &settings.paddown, nullptr},
    {"padleft", Kind::PAD, &settings.padleft, nullptr},
    {"padright", Kind::PAD, &settings.padright, nullptr},
    {"paddigleft", Kind::PAD, &settings.paddigleft, nullptr},
    {"paddigright", Kind::PAD, &settings.paddigright, nullptr},
    {"padstart", Kind::PAD, &settings.padstart, nullptr},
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
bool parse_hex(const char* text, int64_t* out) {
    while (*text == ' ' || *text == '\t' || *text == '\v' || *text == '\f') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // The prefix is skipped only when a digit follows it; a bare "0x" reads as the digit 0.
    if (text[0] == '0' && text[1] == 'x' && hex_digit(text[2]) >= 0) text += 2;
    if (hex_digit(*text) < 0) return false;
    // Once the value passes 65535 further digits are dropped: "12345678" stops at 0x12345. The
    // result therefore still fits the int that apply_line casts it to.
    int64_t value = 0;
    for (; hex_digit(*text) >= 0; ++text) {
        // Digits beyond any KeyCode keep the value out of range, never overflowing.
        if (value <= UINT16_MAX) value = value * 16 + hex_digit(*text);
    }
    *out = negative ? -value : value;
    // Text after the digits is ignored, so "7f x" reads as 127.
    return true;
}

// Reads a small decimal number (at most four digits, no sign); false otherwise.
bool parse_decimal(const char* text, int* out) {
    constexpr int DIGIT_LIMIT = 4;
    int value = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9'; ++text, ++digits) {
        // A fifth digit refuses the value, which keeps it at 9999 or less and far from overflow.
        if (digits == DIGIT_LIMIT) return false;
        value = value * 10 + (*text - '0');
    }
    // The digits must fill the whole value: an empty one or "2 " is refused, and *out keeps what
    // it had.
    if (digits == 0 || *text != '\0') return false;
    *out = value;
    return true;
}

// A whole number 0..100 (the volume); false for anything else.
bool parse_volume(const char* text, int* out) {
    int value = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9' && digits < 4; ++text, ++digits) value = value * 10 + (*text - '0');
    // The digit count matters beside the range: "0100" is refused although its value is 100.
    if (digits == 0 || digits > 3 || value > MAX_VOLUME) return false;
    *out = value;
    return true;
}

// BAD_LINE skips the rest of a refused line, so that one line is logged once and not for every
// character.
enum class State { LINE_START, COMMENT, BAD_LINE, NAME, VALUE };

// The reader walks the text one character at a time, so a file of any length
// is read whole through a small buffer.
struct LineReader {
    State state;
    int line;  // of the character being read, from 1
    char name[NAME_LETTER_LIMIT + 1];
    int name_length;
    // The last byte is kept for the terminator that apply_line adds.
    char value[SETTING_TEXT_CAPACITY];
    int value_length;
    // Remembered until the line ends, so that an overlong value is refused whole instead of being
    // applied cut short.
    bool value_too_long;
    int logged;
};

void log_invalid_line(LineReader* reader, const char* reason, const char* detail = "") {
    // The first ten bad lines are listed, the eleventh brings the closing message, and later ones
    // are only counted.
    if (reader->logged < LOGGED_LINE_LIMIT) {
        error_log("%s line %d: %s%.*s; ignored\n", CONFIG_FILE_NAME, reader->line, reason, SHOWN_VALUE_LENGTH,
                  detail);
    } else if (reader->logged == LOGGED_LINE_LIMIT) {
        error_log("%s: more invalid lines, not listed\n", CONFIG_FILE_NAME);
    }
    reader->logged += 1;
}

// Runs at the end of a line, with the name already terminated at its '='. Each refusal returns
// before anything is stored.
void apply_line(LineReader* reader) {
    const SettingEntry* entry = find_setting(reader->name);
    if (entry == nullptr) return log_invalid_line(reader, "unknown setting ", reader->name);
    if (reader->value_too_long) return log_invalid_line(reader, "value too long for ", reader->name);
    // read_character stores at most SETTING_TEXT_CAPACITY - 1 characters, so the terminator fits.
    reader->value[reader->value_length] = '\0';
    if (entry->kind == Kind::VOLUME) {
        if (!parse_volume(reader->value, entry->key)) return log_invalid_line(reader, "not a volume: ", reader->value);
    } else if (entry->kind == Kind::DECIMAL) {
        if (!parse_decimal(reader->value, entry->key)) return log_invalid_line(reader, "not a number: ", reader->value);
    } else if (entry->kind == Kind::KEY || entry->kind == Kind::PAD) {
        // Parsed into a local first: parse_hex also succeeds for numbers that are no key code, and
        // these must not reach settings.
        int64_t key = 0;
        if (!parse_hex(reader->value, &key)) {
            return log_invalid_line(reader, "no hexadecimal key code: ", reader->value);
        }
        const bool fits = entry->kind == Kind::KEY ? is_keyboard_key(static_cast<int>(key))
                                                   : is_controller_key(static_cast<int>(key));
        if (!fits) return log_invalid_line(reader, "not a key code: ", reader->value);
        *entry->key = static_cast<int>(key);
    } else {
        if (!is_bare_file_name(reader->value)) {
            return log_invalid_line(reader, "the artwork must be a file name of the user directory, not ",
                                    reader->value);
        }
        // The extra byte copies the terminator.
        std::memcpy(entry->text, reader->value, static_cast<size_t>(reader->value_length) + 1);
    }
}

void read_character(LineReader* reader, char c) {
    // Dropped wherever it stands, so files with CR LF line ends read like those with LF alone.
    if (c == '\r') return;
    // Values are folded too: hex_digit relies on it, and artwork names arrive in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool letter = c >= 'a' && c <= 'z';
    const bool line_end = c == '\n';

    switch (reader->state) {
    case State::LINE_START:
        // Empty lines pass without a log entry.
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
        // A letter beyond the limit falls through to the last branch and makes the line a bad one.
        if (letter && reader->name_length < NAME_LETTER_LIMIT) {
            reader->name[reader->name_length++] = c;
        } else if (c == '=') {
            reader->name[reader->name_length] = '\0';
            reader->value_length = 0;
            reader->value_too_long = false;
            reader->state = State::VALUE;
        } else {
            log_invalid_line(reader, "not a name=value line");
            // If the line end itself broke the name, the line is already over; BAD_LINE would
            // swallow the next one.
            reader->state = line_end ? State::LINE_START : State::BAD_LINE;
        }
        break;
    case State::VALUE:
        // Everything up to the line end belongs to the value, further '=' characters included.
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
    // Counted last, so that a message logged at the line end still carries the number of the line
    // it is about.
    if (line_end) reader->line += 1;
}

// Leaves name and value unset: read_character fills them on entering NAME and VALUE, before
// anything reads them.
void start_reading(LineReader* reader) {
    reader->state = State::LINE_START;
    reader->line = 1;
    reader->logged = 0;
}

// A last line without its line end may have been cut short: it is not applied.
void finish_reading(LineReader* reader) {
    // A file cut off inside "volume=100" could end in "volume=10", which would look valid. A
    // comment or bad line cut short loses nothing, so it is not logged.
    if (reader->state == State::NAME || reader->state == State::VALUE) {
        log_invalid_line(reader, "no line end after the last line");
    }
}

}  // namespace

void set_default_config() {
    std::snprintf(settings.background, SETTING_TEXT_CAPACITY, "%s", SHIPPED_ARTWORK_FILE_NAMES[0]);
    std::snprintf(settings.hero, SETTING_TEXT_CAPACITY, "%s", SHIPPED_ARTWORK_FILE_NAMES[1]);
    std::snprintf(settings.enemy, SETTING_TEXT_CAPACITY, "%s", SHIPPED_ARTWORK_FILE_NAMES[2]);
    std::snprintf(settings.hidden, SETTING_TEXT_CAPACITY, "%s", SHIPPED_ARTWORK_FILE_NAMES[3]);
    // Key codes are decimal here but hexadecimal in the file: 402 is written as 192 and 127 as 7f.
    settings.upkey = 402;       // Up arrow
    settings.downkey = 403;     // Down arrow
    settings.leftkey = 400;     // Left arrow
    settings.rightkey = 401;    // Right arrow
    settings.digleftkey = 406;  // Home
    settings.digrightkey = 127; // Delete
    set_newer_defaults(settings);
}

// Changes settings as they stand, without setting the defaults first. When a name occurs twice the
// later valid line wins. The text needs no terminator.
void apply_config_text(const char* text, size_t length) {
    LineReader reader;
    start_reading(&reader);
    for (size_t i = 0; i < length; ++i) read_character(&reader, text[i]);
    finish_reading(&reader);
}

void read_config_file(const char* path) {
    // Comes first so that every setting the file lacks, or gives wrongly, has its default.
    set_default_config();
    const int fd = open_regular_file(path);
    if (fd < 0) {
        // A missing file is an ordinary case and is not logged; other failures are.
        if (fd != OPEN_MISSING) error_log("%s %s; the default settings are used\n", path, describe_open_failure(fd));
        return;
    }
    LineReader reader;
    start_reading(&reader);
    char piece[READ_PIECE];
    long total = 0;
    for (;;) {
        const ssize_t got = read(fd, piece, sizeof piece);
        // A signal interrupted the read before it delivered anything; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_log("%s: %s; the rest is ignored\n", path, std::strerror(errno));
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) read_character(&reader, piece[i]);
        total += got;
        // Tested after the piece has been applied, so the settings read so far stay in force.
        if (total >= CONFIG_SIZE_LIMIT) {
            error_log("%s is larger than %ld bytes; the rest is ignored\n", path, CONFIG_SIZE_LIMIT);
            break;
        }
    }
    close(fd);
    // Also reached after a read error or the size limit, so a line they cut in two is not applied.
    finish_reading(&reader);
}

// Without a path in the user directory there is nothing to read, and the defaults apply.
void read_config() {
    char path[PATH_CAPACITY];
    if (user_file_path(CONFIG_FILE_NAME, path)) {
        read_config_file(path);
    } else {
        set_default_config();
    }
}

// The first ten lines as they always were; the newer ones follow.
int format_config(char* out, int capacity) {
    // Names and number formats must agree with setting_table: %x for what parse_hex reads, %d for
    // volume, scale and fullscreen. Every line needs its line end, the last included, or
    // finish_reading would refuse it.
    const int length = std::snprintf(out, static_cast<size_t>(capacity),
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
    // snprintf returns the length the whole text needs, so a result equal to capacity already
    // means that the last character was cut off.
    return length < 0 || length >= capacity ? -1 : length;
}

bool write_config(const char* path) {
    char text[CONFIG_TEXT_CAPACITY];
    const int length = format_config(text, sizeof text);
    // The length is tested first because -1 cast to size_t would become a huge size.
    return length >= 0 && write_file_atomically(path, text, static_cast<size_t>(length), 0644);
}

bool create_config(const char* path) {
    char text[CONFIG_TEXT_CAPACITY];
    const int length = format_config(text, sizeof text);
    TempFile file;
    if (length < 0 || !begin_temp_file(&file, path, 0644) || !write_temp(&file, text, static_cast<size_t>(length))) {
        return false;
    }
    // EEXIST counts as success: the caller wants a config file to be there, and one already is.
    return commit_new_file(&file) || file.error == EEXIST;
}

// The set must be 0 to 3, in the order of SHIPPED_ARTWORK_FILE_NAMES; it is not checked. The
// result points into settings, so its text changes when a config is read again.
const char* artwork_file_name(int set) {
    const char* names[] = {settings.background, settings.hero, settings.enemy, settings.hidden};
    return names[set];
}

// 0 is no key, which also refuses a value such as "0x".
bool is_keyboard_key(int code) { return code > 0 && code < keycode::KEY_PAD_UP; }

bool is_controller_key(int code) { return keycode::is_pad_code(code); }

bool is_bare_file_name(const char* name) {
    // Refuses ".." anywhere, so "a..b" fails as well as the parent directory.
    if (*name == '\0' || std::strstr(name, "..") != nullptr) return false;
    for (const char* c = name; *c != '\0'; ++c) {
        // The cast keeps bytes from 128 up, as in UTF-8 names, from counting as negative and so as
        // control characters where char is signed.
        if (*c == '/' || static_cast<unsigned char>(*c) < ' ' || *c == 127) return false;
    }
    return true;
}

}  // namespace files
