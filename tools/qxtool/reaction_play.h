// The scripted player of tests/window/human_play, without a window: a person
// who knows the route of the level's shipped run and reacts like one. He holds
// each move's key until he sees the digger as far as the run took him, lets
// go a screenshot's time later, and waits a reaction time before the next key;
// a wait of the run he waits as long, after his reaction. Each attempt starts
// at a moment of its own (the game starts each level at its frame counter's
// place in the engine's cycle), as the game in a window does.
#pragma once

namespace qxtool {

struct ReactionTimes {
    int low_ms;
    int high_ms;
};

constexpr int START_MOMENTS = 24;  // the engine's tick_cycle: 0 .. 23

struct ReactionFigure {
    int ticks;                          // of the shipped run
    int attempts;
    int passes;
    int start_passes[START_MOMENTS];    // passes by the moment the attempt started at
    int start_attempts[START_MOMENTS];
    int series;                         // runs of five attempts in a row, as human_play takes them
    int series_passed;                  // of those, the ones with a pass
};

constexpr int SERIES_ATTEMPTS = 5;

// Level n's shipped run (from the selected archive) played `attempts` times,
// attempt k from start moment k % 24, with reaction times drawn from a random
// seeded by the level number. False when the level has no run that passes.
bool measure_reaction_play(int level, long attempts, ReactionTimes times, ReactionFigure& figure);

}  // namespace qxtool
