/*
 * Builds the text for a KeyCode. key_name splits off Alt and leaves the rest to name_without_alt,
 * which tries the table of fixed names, then the numbered ranges, then the character itself if the
 * font can draw it. What remains gets its number, so that the result is never empty.
 */
#include "platform/key_names.h"

#include <cstdio>

#include "platform/font.h"
#include "platform/key_tables.h"

namespace platform {

namespace {

struct NamedCode {
    int code;
    const char* name;
};

// Searched before the ranges and characters, so a name here wins over the bare character.
constexpr NamedCode NAMED_CODES[] = {
    {KEY_BACKSPACE, "BACKSPACE"},   {KEY_TAB, "TAB"},
    {KEY_RETURN, "RETURN"},         {KEY_ESCAPE, "ESCAPE"},
    {KEY_SPACE, "SPACE"},           {KEY_DELETE, "DELETE"},
    {KEY_LEFT, "LEFT"},             {KEY_RIGHT, "RIGHT"},
    {KEY_UP, "UP"},                 {KEY_DOWN, "DOWN"},
    {KEY_SHIFT_LEFT, "SHIFT-LEFT"}, {KEY_SHIFT_LEFT + 1, "SHIFT-RIGHT"},
    {KEY_SHIFT_LEFT + 2, "SHIFT-UP"}, {KEY_SHIFT_LEFT + 3, "SHIFT-DOWN"},
    {KEY_PAGE_UP, "PAGE UP"},       {KEY_PAGE_DOWN, "PAGE DOWN"},
    {KEY_HOME, "HOME"},             {KEY_END, "END"},
    {KEY_LEFT_ALT, "LEFT ALT"},     {KEY_RIGHT_ALT, "RIGHT ALT"},
    {KEY_LEFT_SHIFT, "LEFT SHIFT"}, {KEY_RIGHT_SHIFT, "RIGHT SHIFT"},
    {KEY_LEFT_CTRL, "LEFT CTRL"},   {KEY_RIGHT_CTRL, "RIGHT CTRL"},
    {KEY_PAUSE, "PAUSE"},           {KEY_PAD_UP, "PAD UP"},
    {KEY_PAD_DOWN, "PAD DOWN"},     {KEY_PAD_LEFT, "PAD LEFT"},
    {KEY_PAD_RIGHT, "PAD RIGHT"},
    // Characters the font has no glyph for.
    {'`', "BACKQUOTE"},             {'~', "TILDE"},
    {'[', "LEFT BRACKET"},          {']', "RIGHT BRACKET"},
    {'{', "LEFT BRACE"},            {'}', "RIGHT BRACE"},
    {';', "SEMICOLON"},             {'\'', "QUOTE"},
    {'"', "DOUBLE QUOTE"},          {'_', "UNDERSCORE"},
    {'+', "PLUS"},                  {'@', "AT"},
    {'$', "DOLLAR"},                {'%', "PERCENT"},
    {'^', "CARET"},                 {'&', "AMPERSAND"},
    {'(', "LEFT PARENTHESIS"},      {')', "RIGHT PARENTHESIS"},
};

// Space, 32, stays outside this range: a lone blank would show nothing, and the table names it.
constexpr int FIRST_PRINTABLE = 33;
constexpr int LAST_PRINTABLE = 126;
constexpr int FUNCTION_KEYS = 10;

// Function keys count from 1, pad buttons from 0: KEY_F1 + 9 is F10, KEY_PAD_BUTTON + 3 is PAD
// BUTTON 3. A '|' has neither a table row nor a glyph and becomes KEY 124.
void name_without_alt(int code, char* out) {
    for (const NamedCode& named : NAMED_CODES) {
        if (named.code == code) {
            std::snprintf(out, KEY_NAME_BYTES, "%s", named.name);
            return;
        }
    }
    if (code >= KEY_F1 && code < KEY_F1 + FUNCTION_KEYS) {
        std::snprintf(out, KEY_NAME_BYTES, "F%d", code - KEY_F1 + 1);
    } else if (code >= KEY_SHIFT_F1 && code < KEY_SHIFT_F1 + FUNCTION_KEYS) {
        std::snprintf(out, KEY_NAME_BYTES, "SHIFT-F%d", code - KEY_SHIFT_F1 + 1);
    } else if (code >= KEY_PAD_BUTTON && code < KEY_PAD_BUTTON + PAD_BUTTONS) {
        std::snprintf(out, KEY_NAME_BYTES, "PAD BUTTON %d", code - KEY_PAD_BUTTON);
    } else if (code >= FIRST_PRINTABLE && code <= LAST_PRINTABLE && glyph_of(static_cast<char>(code)) != MISSING_GLYPH) {
        std::snprintf(out, KEY_NAME_BYTES, "%c", static_cast<char>(code));
    } else if (code == KEY_UNLISTED) {
        std::snprintf(out, KEY_NAME_BYTES, "UNLISTED KEY");
    } else {
        std::snprintf(out, KEY_NAME_BYTES, "KEY %d", code);
    }
}

}  // namespace

void key_name(int code, char* out) {
    // Codes from KEY_PAD_UP on are not Alt combinations and keep their own names.
    if (code >= KEY_ALT && code < KEY_PAD_UP) {
        char base[KEY_NAME_BYTES];
        name_without_alt(code - KEY_ALT, base);
        // ALT- and the closing zero take 5 of the 24 bytes, leaving 19 for the base; the longest
        // table name, RIGHT PARENTHESIS, has 17.
        std::snprintf(out, KEY_NAME_BYTES, "ALT-%.*s", KEY_NAME_BYTES - 5, base);
        return;
    }
    name_without_alt(code, out);
}

}  // namespace platform
