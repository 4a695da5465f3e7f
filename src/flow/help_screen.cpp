/*
 * Turns constant tables of text rows into pages and draws one page at a time over the cleared
 * screen. enter_help goes to the first page and draws it; after that each help_step reads the
 * pointer, keys and controller and either switches to the menu or asks turn_to for a neighbouring
 * page, which redraws only if the page changes. The page number in `help` is the only state kept
 * between calls. Rows hold pointers to settings fields instead of finished key names, so every
 * draw shows the bindings in force at that moment.
 */
#include "flow/help_screen.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "files/config.h"
#include "flow/play_keys.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/key_names.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace flow {

namespace {

// One line of a page: a heading (no `what`), or keys and what they do. The
// keys are words, or the player's binding of a move; a line may also name
// the controller's button bound to the same thing.
struct HelpLine {
    // Wins over `key` when set. A heading needs it, since format_line prints it directly; any
    // other row needs either this or `key`.
    const char* keys;
    // A pointer to a member can sit in a constexpr table and still give the player's current
    // choice when the row is formatted.
    int files::Settings::*key;  // with keys null: the player's key
    int files::Settings::*pad;  // the controller's button, or null
    int button;                 // with pad null: a button of its own, or 0
    const char* what;           // null: a heading
};

using S = files::Settings;

// These helpers fill HelpLine by position, so a field added to the struct or moved in it must be
// matched in each of them.
constexpr HelpLine heading(const char* text) { return {text, nullptr, nullptr, 0, nullptr}; }
constexpr HelpLine words(const char* names, const char* what) { return {names, nullptr, nullptr, 0, what}; }
constexpr HelpLine binding(int S::*key, int S::*pad, const char* what) { return {nullptr, key, pad, 0, what}; }
constexpr HelpLine with_pad(const char* names, int S::*pad, const char* what) { return {names, nullptr, pad, 0, what}; }
constexpr HelpLine with_button(const char* names, int button, const char* what) {
    return {names, nullptr, nullptr, button, what};
}

// The heading is spaced by hand to stand over columns 0, 19 and 34 of the rows below it. Rows are
// placed by index alone: the last of these 22 starts at 40 + 21 * LINE_SPACING, which has to stay
// above PAGE_LINE_Y.
constexpr HelpLine PLAY_LINES[] = {
    heading("YOUR KEY           CONTROLLER     PLAYING"),
    binding(&S::upkey, &S::padup, "CLIMB UP A LADDER"),
    binding(&S::downkey, &S::paddown, "CLIMB DOWN, DROP FROM A BAR"),
    binding(&S::leftkey, &S::padleft, "RUN LEFT"),
    binding(&S::rightkey, &S::padright, "RUN RIGHT"),
    binding(&S::digleftkey, &S::paddigleft, "DIG A HOLE TO THE LOWER LEFT"),
    binding(&S::digrightkey, &S::paddigright, "DIG A HOLE TO THE LOWER RIGHT"),
    words("P, PAUSE", "PAUSE - P OR A MOVE KEY GOES ON"),
    words("K", "GIVE UP, START THE LEVEL AGAIN"),
    with_button("H", PAD_HINT, "ASK FOR A HINT"),
    with_button("BACKSPACE", PAD_REWIND, "REWIND TWO SECONDS"),
    words("F7, F8", "PREVIOUS, NEXT LEVEL - NOTHING IS SCORED"),
    words("Q, ESCAPE", "LEAVE FOR THE DEMONSTRATION"),
    words("=, -, M", "LOUDER, QUIETER, SOUND OFF AND ON"),
    with_pad("SPACE, RETURN", &S::padstart, "GO ON AFTER A PASSED LEVEL, A CLICK TOO"),
    heading(""),
    heading("EVERYWHERE"),
    words("ALT-Q, ALT-X", "QUIT"),
    words("ALT-C", "SCREENSHOT INTO THE WORKING FOLDER"),
    words("ALT-RETURN", "WINDOW OR FULL SCREEN"),
    heading(""),
    heading("F10 IN THE TITLE MENU CHOOSES YOUR KEYS AND BUTTONS"),
};

// A description is cut after 44 characters. Key words are cut after 33, or after 18 when the row
// also names a controller button.
constexpr HelpLine MENU_LINES[] = {
    heading("DEMONSTRATION AND TITLE MENU"),
    words("SPACE", "TITLE MENU, IN THE MENU START THE GAME"),
    with_pad("F1", &S::padstart, "START AT THE FIRST UNSOLVED LEVEL"),
    words("F4", "START AT LEVEL 1, OR THE ONE ASKED FOR"),
    words("L", "CHOOSE A LEVEL"),
    words("H", "THESE KEYS"),
    words("F5", "CHANGE THE PLAYER NAME"),
    words("F10", "CHOOSE THE MOVE KEYS AND BUTTONS"),
    words("F7, F8", "PREVIOUS, NEXT DEMONSTRATION"),
    words("F2, F3", "GRAPHICS EDITOR, LEVEL EDITOR"),
    words("ESCAPE", "BACK TO THE DEMONSTRATION"),
    words("A CLICK ON A LINE", "DOES WHAT ITS KEY DOES"),
    heading(""),
    heading("LEVEL SELECT"),
    words("ARROWS, PAGE UP, PAGE DOWN", "MOVE, ALSO THE POINTER AND CONTROLLER"),
    with_pad("RETURN, CLICK", &S::padstart, "PLAY THE LEVEL"),
    words("W", "WATCH ITS BEST RUN, ANY KEY RETURNS"),
    words("E", "EXPORT THE LEVEL TO SHARE IT"),
    words("T", "THE TABLE OF PROGRESS"),
    words("TAB, LEFT/RIGHT BRACKET", "CHOOSE THE LEVEL PACK"),
    words("ESCAPE", "BACK TO THE TITLE MENU"),
    heading(""),
    heading("PLAYER NAME AND KEY CHOICE"),
    words("BACKSPACE, RETURN", "NAME: RUB OUT A LETTER, KEEP THE NAME"),
    words("ESCAPE", "NAME: CANCEL. KEYS: KEEP THE ONE ASKED FOR"),
};

constexpr HelpLine EDITOR_LINES[] = {
    heading("LEVEL EDITOR"),
    words("LEFT BUTTON", "PAINT THE SELECTED TILE"),
    words("RIGHT BUTTON", "ERASE"),
    words("BACKQUOTE, 1 TO 9, 0, -", "SELECT TILE 0 TO 11, OR CLICK THE PALETTE"),
    words("ALT-F", "FILL THE FIELD WITH THE TILE"),
    words("U, SHIFT-U", "UNDO, REDO"),
    words("SPACE", "TRY THE LEVEL OUT, K STARTS IT AGAIN"),
    words("ALT-S", "ASK THE SOLVER WHETHER IT CAN BE PASSED"),
    words("LEFT, RIGHT", "PREVIOUS, NEXT LEVEL NUMBER"),
    words("LEFT/RIGHT BRACKET", "PREVIOUS, NEXT LEVEL, LOADED"),
    words("L, W", "LOAD, SAVE UNDER THE SHOWN NUMBER"),
    words("ESCAPE", "STOP THE SOLVER, OR BACK TO THE DEMO"),
    heading(""),
    heading("GRAPHICS EDITOR"),
    words("LEFT/RIGHT BRACKET", "PREVIOUS, NEXT LEFT COLOUR"),
    words("U, SHIFT-U", "UNDO, REDO"),
    words("V, R, F, D", "LINE, RECTANGLE, FILL, BRUSH"),
    words("B, SHIFT-B", "SELECT A BRUSH, PAINT WITH IT"),
    words("-, =, .", "SMALLER, LARGER, SMALLEST BRUSH"),
    words("X, Y, Z", "MIRROR, FLIP, ROTATE"),
    words(",", "THE NEXT CLICK PICKS THE LEFT COLOUR"),
    words("SHIFT-S, SHIFT-L", "SAVE, RELOAD THE PICTURE"),
    words("ALT-1 TO ALT-4", "BACKGROUND, DIGGER, GOLEM, SLEEPER SET"),
    words("ESCAPE", "BACK TO THE DEMONSTRATION"),
};

struct HelpPage {
    const char* title;
    const HelpLine* lines;
    int count;
};

// N is deduced from the table, so the count follows when rows are added. Only a pointer to the
// rows is kept; the array must outlive the page, as the tables above do.
template <int N>
constexpr HelpPage page(const char* title, const HelpLine (&lines)[N]) {
    return {title, lines, N};
}

// The order here is the order of turning, and help.page is an index into it.
constexpr HelpPage PAGES[] = {
    page("PLAYING", PLAY_LINES),
    page("MENUS", MENU_LINES),
    page("EDITORS", EDITOR_LINES),
};
constexpr int PAGE_COUNT = sizeof PAGES / sizeof PAGES[0];

constexpr int TITLE_Y = 8;
constexpr int FIRST_LINE_Y = 40;
constexpr int LINES_X = 16;
constexpr int KEY_COLUMN = 18;   // characters
constexpr int PAD_COLUMN = 14;
constexpr int WHAT_COLUMN = 44;
// This is 18 + 1 + 14 = 33, so with the space that follows, descriptions start in column 34 in
// both row layouts.
constexpr int WORDS_COLUMN = KEY_COLUMN + 1 + PAD_COLUMN;  // keys as words may run into the controller's
// The longest row takes 33 + 1 + 44 = 78 characters and a terminating null.
constexpr int LINE_BYTES = 96;
constexpr int PAGE_LINE_Y = 458;
constexpr int PAGE_LINE_TOP = PAGE_LINE_Y - 6;  // clicks from here down turn the page
constexpr int PREVIOUS_RIGHT = 160;  // a click left of this on the page line turns back
constexpr int NEXT_LEFT = platform::SCREEN_WIDTH - PREVIOUS_RIGHT;
constexpr int START_BUTTON = 13;  // the handheld's button that starts a game
constexpr const char* PREVIOUS_TEXT = "< PREVIOUS PAGE";
constexpr const char* NEXT_TEXT = "NEXT PAGE >";
constexpr const char* BACK_TEXT = "ESCAPE OR A CLICK: BACK";

struct HelpScreen {
    int page;
};

// Stays from 0 to PAGE_COUNT - 1, because enter_help sets 0 and turn_to rejects anything outside;
// draw_page relies on that when it indexes PAGES.
HelpScreen help = {0};

// Lays a row out in fixed columns. The F1 row, for example, becomes "F1" padded to 18 characters,
// a space, the name of the padstart button padded to 14, a space, and the description.
void format_line(const HelpLine& line, char* out, int size) {
    const auto n = static_cast<size_t>(size);
    if (line.what == nullptr) {
        std::snprintf(out, n, "%s", line.keys);
        return;
    }
    char key[platform::KEY_NAME_BYTES] = "";
    char pad[platform::KEY_NAME_BYTES] = "";
    if (line.key != nullptr) platform::key_name(files::settings.*line.key, key);
    if (line.pad != nullptr) platform::key_name(files::settings.*line.pad, pad);
    if (line.button != 0) platform::key_name(line.button, pad);
    const char* names = line.keys != nullptr ? line.keys : key;
    // Without a button to name, the key words may use both columns: "ARROWS, PAGE UP, PAGE DOWN"
    // has 26 characters and would lose its end in 18.
    if (line.pad == nullptr && line.button == 0) {
        std::snprintf(out, n, "%-*.*s %.*s", WORDS_COLUMN, WORDS_COLUMN, names, WHAT_COLUMN, line.what);
    } else {
        // The width pads a short name and the precision cuts a long one, so no name can push the
        // next column out of line.
        std::snprintf(out, n, "%-*.*s %-*.*s %.*s", KEY_COLUMN, KEY_COLUMN, names, PAD_COLUMN, PAD_COLUMN, pad,
                      WHAT_COLUMN, line.what);
    }
}

void draw_page() {
    const HelpPage& shown_page = PAGES[help.page];
    platform::clear_screen();
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "KEYS: %s - PAGE %d OF %d", shown_page.title, help.page + 1, PAGE_COUNT);
    // draw_centred_line is given no row of its own; text_y has to be set before each call, here
    // and for the page line below.
    platform::screen.text_y = TITLE_Y;
    platform::draw_centred_line(line);
    for (int i = 0; i < shown_page.count; ++i) {
        format_line(shown_page.lines[i], line, sizeof line);
        platform::draw_text(line, LINES_X, FIRST_LINE_Y + i * platform::LINE_SPACING);
    }
    if (help.page > 0) platform::draw_text(PREVIOUS_TEXT, LINES_X, PAGE_LINE_Y);
    if (help.page + 1 < PAGE_COUNT) {
        // The text is placed by its left edge, so its width (11 glyphs) is taken off to leave the
        // same margin on the right as LINES_X gives on the left.
        const int width = static_cast<int>(std::char_traits<char>::length(NEXT_TEXT)) * platform::GLYPH_WIDTH;
        platform::draw_text(NEXT_TEXT, platform::SCREEN_WIDTH - LINES_X - width, PAGE_LINE_Y);
    }
    platform::screen.text_y = PAGE_LINE_Y;
    platform::draw_centred_line(BACK_TEXT);
    platform::update_screen();
}

// Callers pass the current page plus or minus one without checking: a step back from page 0 asks
// for -1 and is ignored, so the pages do not wrap round.
void turn_to(int page) {
    if (page < 0 || page >= PAGE_COUNT || page == help.page) return;
    help.page = page;
    draw_page();
}

bool any_pressed(std::initializer_list<int> codes) {
    for (int code : codes) {
        if (platform::key_pressed(code)) return true;
    }
    return false;
}

// A click on the page line's ends turns the page; any other click goes back.
enum class Click { NONE, PREVIOUS, NEXT, BACK };

Click clicked() {
    if ((frame::state.pointer.clicks & 1) == 0) return Click::NONE;
    if (frame::state.pointer.y >= PAGE_LINE_TOP) {
        // With no page to turn to, the click falls through to BACK, matching draw_page, which
        // leaves out the text at that end.
        if (frame::state.pointer.x < PREVIOUS_RIGHT && help.page > 0) return Click::PREVIOUS;
        if (frame::state.pointer.x >= NEXT_LEFT && help.page + 1 < PAGE_COUNT) return Click::NEXT;
    }
    return Click::BACK;
}

}  // namespace

void enter_help(frame::ShownGame&) {
    help.page = 0;
    draw_page();
}

void help_step(frame::ShownGame& shown) {
    const Click click = clicked();
    // Leaving is tested before turning, so it wins when both are asked for in one step.
    // START_BUTTON works whatever button the player has bound to padstart.
    if (click == Click::BACK || any_pressed({platform::KEY_ESCAPE, files::settings.padstart}) ||
        platform::joystick_button(START_BUTTON)) {
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    if (click == Click::PREVIOUS ||
        any_pressed({platform::KEY_LEFT, platform::KEY_UP, platform::KEY_PAGE_UP, files::settings.padleft})) {
        turn_to(help.page - 1);
        // Returning here keeps a step from turning back and forward at once.
        return;
    }
    if (click == Click::NEXT || any_pressed({platform::KEY_RIGHT, platform::KEY_DOWN, platform::KEY_PAGE_DOWN,
                                             platform::KEY_SPACE, platform::KEY_RETURN, files::settings.padright})) {
        turn_to(help.page + 1);
    }
}

}  // namespace flow
