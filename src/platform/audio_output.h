// The media layer's audio output, opened for the mixer: 11025 Hz, unsigned
// 8-bit, mono, one 512-sample chunk of the mixer per callback (in a browser
// tab at twice the rate: audio_output_web.cpp).
#pragma once

namespace platform {

// Opens the output, paused. False, after writing the media layer's reason to
// standard error, when there is none.
bool open_audio_output();

// Closes the output while nothing plays, so that no thread wakes up only to
// play silence; true when it did. A browser tab keeps its output open: there
// the output may only start sounding after a click. So does the handheld.
bool rest_audio_output();

// Whether the output may rest from the start until the first sound opens it:
// on the desktop. A browser tab's output must start with the page's click,
// and the handheld's stays open from start to end.
bool output_opens_with_first_sound();

}  // namespace platform
