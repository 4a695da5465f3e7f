/*
 * Keeps the prompt's text beside its frame counter, so the blink can redraw it without knowing
 * which prompt was started.
 */
#include "flow/attract_prompt.h"

#include <cstdio>
#include <cstring>

#include "flow/bottom_line.h"

namespace flow {

namespace {

void draw_prompt(const AttractPrompt& prompt, bool shown) {
    // The width is the text's own even when hiding, so the blanks cover it.
    draw_lower_row(shown ? prompt.text : "", static_cast<int>(std::strlen(prompt.text)));
}

void start_prompt(AttractPrompt& prompt) {
    prompt.frames = 0;
    draw_prompt(prompt, true);
}

}  // namespace

void start_attract_prompt(AttractPrompt& prompt) {
    std::snprintf(prompt.text, sizeof prompt.text, "%s", PROMPT_TEXT);
    start_prompt(prompt);
}

void start_watch_prompt(AttractPrompt& prompt, int level) {
    std::snprintf(prompt.text, sizeof prompt.text, WATCH_PROMPT_FORMAT, level);
    start_prompt(prompt);
}

void attract_prompt_step(AttractPrompt& prompt) {
    // The count runs from 0 to 59: blanked at 30, drawn again at 0.
    prompt.frames = (prompt.frames + 1) % (2 * PROMPT_BLINK_FRAMES);
    if (prompt.frames == 0) draw_prompt(prompt, true);
    if (prompt.frames == PROMPT_BLINK_FRAMES) draw_prompt(prompt, false);
}

}  // namespace flow
