// The first run: the user directory, its archive and its configuration.
#pragma once

namespace app {

// Returns once the user directory, the archive and the configuration exist;
// otherwise logs why and exits with status 1. A user file that exists but
// cannot be read (or is not a regular file) is never replaced: the program
// stops with a message naming it.
// A user archive that is damaged (empty, random, cut short) is renamed
// "levels.qxl.damaged-DATE" and the shipped pack copied in its place, and
// so are the temporary files of saves cut off by a crash removed.
void setup_data_directory();

// What the player should see on the screen after start-up (a damaged archive
// kept aside), or "".
constexpr int START_NOTICE_CAPACITY = 72;
const char* start_notice();

}  // namespace app
