#include "platform/mixer_device.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/mixer.h"

namespace platform {

bool open_mixer_device(const char* path) {
    close_mixer_device();
    mixer.device_fd = open(path, O_RDWR);
    return mixer.device_fd >= 0;
}

void close_mixer_device() {
    if (mixer.device_fd < 0) return;
    close(mixer.device_fd);
    mixer.device_fd = -1;
}

bool mixer_device_open() { return mixer.device_fd >= 0; }

void set_pcm_volume(int level) {
    int value = level | (level << 8);
    mixer.last_device_request = value;
    // A device that refuses the request leaves the volume as it was; nothing
    // else depends on it.
    if (mixer.device_fd >= 0) ioctl(mixer.device_fd, SOUND_MIXER_WRITE_PCM, &value);
}

int last_pcm_request() { return mixer.last_device_request; }

}  // namespace platform
