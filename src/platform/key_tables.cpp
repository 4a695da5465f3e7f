#include "platform/key_tables.h"

#include <SDL.h>

#include <array>

namespace platform {

namespace {

// Rows that differ between the tables are listed in full; the order is the
// search order, and keyboard rows come before the joystick's button rows, so
// buttons 8, 9 and 13 meet Backspace, Tab and Return first.

constexpr int PUNCTUATION[] = {'-', '=', '[', ']', ';', '\'', '/', '.', ',', '`'};
constexpr int SHIFTED_PUNCTUATION[] = {'_', '+', '{', '}', ':', '"', '?', '>', '<', '~'};
constexpr int SHIFTED_DIGITS[] = {')', '!', '@', '#', '$', '%', '^', '&', '*', '('};

constexpr int SHIFT_F_OFFSET = KEY_SHIFT_F1 - KEY_F1;  // 64
constexpr int SHIFT_ARROW_OFFSET = KEY_SHIFT_LEFT - KEY_LEFT;

// Joystick buttons give the digits of the numeric pad directions.
constexpr KeyRow BUTTON_ROWS[] = {{2, '4'}, {6, '6'}, {0, '8'}, {4, '5'}, {10, '7'}, {11, '9'}};

template <size_t N>
struct Table {
    std::array<KeyRow, N> rows{};
    size_t count = 0;
    constexpr void add(int symbol, int code) { rows[count++] = KeyRow{symbol, code}; }
};

// The named keys, in the same order in both tables; Shift moves only the
// function keys and the arrows.
template <size_t N>
constexpr void add_named_keys(Table<N>& t, int f_offset, int arrow_offset) {
    t.add(SDLK_BACKSPACE, KEY_BACKSPACE);
    t.add(SDLK_TAB, KEY_TAB);
    t.add(SDLK_DELETE, KEY_DELETE);
    t.add(SDLK_RETURN, KEY_RETURN);
    for (int f = 0; f < 10; ++f) t.add(SDLK_F1 + f, KEY_F1 + f + f_offset);
    t.add(SDLK_ESCAPE, KEY_ESCAPE);
    t.add(SDLK_LEFT, KEY_LEFT + arrow_offset);
    t.add(SDLK_RIGHT, KEY_RIGHT + arrow_offset);
    t.add(SDLK_UP, KEY_UP + arrow_offset);
    t.add(SDLK_DOWN, KEY_DOWN + arrow_offset);
    t.add(SDLK_PAGEUP, KEY_PAGE_UP);
    t.add(SDLK_PAGEDOWN, KEY_PAGE_DOWN);
    t.add(SDLK_SPACE, KEY_SPACE);
    t.add(SDLK_HOME, KEY_HOME);
    t.add(SDLK_END, KEY_END);
    t.add(SDLK_LALT, KEY_LEFT_ALT);
    t.add(SDLK_RALT, KEY_RIGHT_ALT);
    t.add(SDLK_LSHIFT, KEY_LEFT_SHIFT);
    t.add(SDLK_RSHIFT, KEY_RIGHT_SHIFT);
    t.add(SDLK_LCTRL, KEY_LEFT_CTRL);
    t.add(SDLK_RCTRL, KEY_RIGHT_CTRL);
    t.add(SDLK_PAUSE, KEY_PAUSE);
    for (int k = 0; k < 10; ++k) t.add(SDLK_KP0 + k, '0' + k);
}

constexpr size_t UNSHIFTED_ROWS = 10 + 26 + 10 + 4 + 10 + 1 + 4 + 2 + 1 + 2 + 4 + 2 + 1 + 10 + 6;
constexpr size_t SHIFTED_ROWS = UNSHIFTED_ROWS - 6;

constexpr Table<UNSHIFTED_ROWS> make_unshifted() {
    Table<UNSHIFTED_ROWS> t;
    for (int c = '0'; c <= '9'; ++c) t.add(c, c);
    for (int c = 'a'; c <= 'z'; ++c) t.add(c, c);
    for (int c : PUNCTUATION) t.add(c, c);
    add_named_keys(t, 0, 0);
    for (const KeyRow& row : BUTTON_ROWS) t.add(row.symbol, row.code);
    return t;
}

constexpr Table<SHIFTED_ROWS> make_shifted() {
    Table<SHIFTED_ROWS> t;
    for (int d = 0; d < 10; ++d) t.add('0' + d, SHIFTED_DIGITS[d]);
    for (int c = 'a'; c <= 'z'; ++c) t.add(c, c - 'a' + 'A');
    for (int i = 0; i < 10; ++i) t.add(PUNCTUATION[i], SHIFTED_PUNCTUATION[i]);
    add_named_keys(t, SHIFT_F_OFFSET, SHIFT_ARROW_OFFSET);
    return t;
}

constexpr Table<UNSHIFTED_ROWS> UNSHIFTED = make_unshifted();
constexpr Table<SHIFTED_ROWS> SHIFTED = make_shifted();
static_assert(UNSHIFTED.count == UNSHIFTED_ROWS && SHIFTED.count == SHIFTED_ROWS);

template <size_t N>
int lookup(const Table<N>& table, int symbol) {
    for (size_t i = 0; i < table.count; ++i) {
        if (table.rows[i].symbol == symbol) return table.rows[i].code;
    }
    return KEY_UNLISTED;
}

}  // namespace

int lookup_unshifted(int symbol) { return lookup(UNSHIFTED, symbol); }
int lookup_shifted(int symbol) { return lookup(SHIFTED, symbol); }

}  // namespace platform
