#include "platform/mixer_device.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

namespace {
int mixer_fd = -1;
int last_request = -1;
}  // namespace

bool open_mixer_device(const char* path) {
    close_mixer_device();
    mixer_fd = open(path, O_RDWR);
    return mixer_fd >= 0;
}

void close_mixer_device() {
    if (mixer_fd < 0) return;
    close(mixer_fd);
    mixer_fd = -1;
}

bool mixer_device_open() { return mixer_fd >= 0; }

void set_pcm_volume(int level) {
    int value = level | (level << 8);
    last_request = value;
    // A device that refuses the request leaves the volume as it was; nothing
    // else depends on it.
    if (mixer_fd >= 0) ioctl(mixer_fd, SOUND_MIXER_WRITE_PCM, &value);
}

int last_pcm_request() { return last_request; }

}  // namespace platform
