// qxtool png: pictures converted to PNG for today's viewers.
#pragma once

namespace qxtool {

int run_png(int argc, char** argv);

}  // namespace qxtool
