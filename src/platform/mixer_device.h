// The sound mixer device and its PCM volume. Many machines have no such
// device; then every request here does nothing, silently.
#pragma once

namespace platform {

constexpr const char* MIXER_DEVICE_PATH = "/dev/mixer";
constexpr int MIXER_FULL_LEVEL = 80;  // the level that belongs to volume 100

// Opens the device (read-write). False when there is none.
bool open_mixer_device(const char* path = MIXER_DEVICE_PATH);
void close_mixer_device();
bool mixer_device_open();

// Sets the PCM volume of both channels to `level` (0..80). The value given to
// the device holds the left level in its low byte and the right in the next.
void set_pcm_volume(int level);

// The value of the last PCM volume request, whether or not a device took it;
// -1 before the first request.
int last_pcm_request();

}  // namespace platform
