// Any byte string as the configuration file's text: every setting comes out
// valid (keyboard and controller KeyCodes where they belong, a volume of 0 to
// 100, artwork names that stay inside the user directory), and what is
// written back reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "files/config.h"
#include "fuzz_directory.h"

namespace {

void check_settings() {
    using files::settings;
    for (int key : {settings.upkey, settings.downkey, settings.leftkey, settings.rightkey, settings.digleftkey,
                    settings.digrightkey}) {
        if (!files::is_keyboard_key(key)) std::abort();
    }
    for (int key : {settings.padup, settings.paddown, settings.padleft, settings.padright, settings.paddigleft,
                    settings.paddigright, settings.padstart}) {
        if (!files::is_controller_key(key)) std::abort();
    }
    if (settings.volume < 0 || settings.volume > files::MAX_VOLUME) std::abort();
    for (int set = 0; set < 4; ++set) {
        const char* name = files::artwork_file_name(set);
        if (std::memchr(name, '\0', files::SETTING_TEXT_CAPACITY) == nullptr || !files::is_bare_file_name(name)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_directory();  // the reader logs invalid lines
    files::set_default_config();
    files::apply_config_text(reinterpret_cast<const char*>(data), size);
    check_settings();

    char first[files::CONFIG_TEXT_CAPACITY];
    const int length = files::format_config(first, sizeof first);
    if (length < 0) std::abort();
    files::set_default_config();
    files::apply_config_text(first, static_cast<size_t>(length));
    char second[files::CONFIG_TEXT_CAPACITY];
    const bool same = files::format_config(second, sizeof second) == length &&
                      std::memcmp(first, second, static_cast<size_t>(length)) == 0;
    if (!same) std::abort();
    return 0;
}
