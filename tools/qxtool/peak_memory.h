// The most memory this process has held so far.
#pragma once

namespace qxtool {

// Peak resident memory in megabytes.
double peak_memory_mb();

}  // namespace qxtool
