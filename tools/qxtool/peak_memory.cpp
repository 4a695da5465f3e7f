#include "qxtool/peak_memory.h"

#include <sys/resource.h>

namespace qxtool {

double peak_memory_mb() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts kilobytes
}

}  // namespace qxtool
