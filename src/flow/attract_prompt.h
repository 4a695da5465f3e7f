// The demonstration's invitation to play: a blinking line under the player
// line, below the play field, so it hides nothing of the run being shown.
// While one level's run is watched from the level select, the line says so
// instead.
#pragma once

namespace flow {

constexpr const char* PROMPT_TEXT = "PRESS SPACE FOR THE MENU, F1 TO PLAY";
constexpr const char* WATCH_PROMPT_FORMAT = "WATCHING LEVEL %d - ANY KEY RETURNS";
constexpr int PROMPT_BLINK_FRAMES = 30;  // on, then off, for 0.6 s each
constexpr int PROMPT_BYTES = 48;

struct AttractPrompt {
    char text[PROMPT_BYTES];
    int frames;  // into the blink's cycle
};

// Starts the demonstration's prompt shown (a new demonstration).
void start_attract_prompt(AttractPrompt& prompt);

// Starts the prompt of one level's run watched alone.
void start_watch_prompt(AttractPrompt& prompt, int level);

// Blinks the prompt; called by attract mode every frame.
void attract_prompt_step(AttractPrompt& prompt);

}  // namespace flow
