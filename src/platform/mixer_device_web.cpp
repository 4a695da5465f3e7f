// A browser tab has no mixer device: as on a desktop without one, every
// request only records its value.
#include "platform/mixer_device.h"

namespace platform {

namespace {
int last_request = -1;
}  // namespace

bool open_mixer_device(const char*) { return false; }

void close_mixer_device() {}

bool mixer_device_open() { return false; }

void set_pcm_volume(int level) { last_request = level | (level << 8); }

int last_pcm_request() { return last_request; }

}  // namespace platform
