// qxtool png and import-art: pictures converted to PNG for today's viewers,
// and PNG pictures from any painting program taken in as artwork.
#pragma once

namespace qxtool {

int run_png(int argc, char** argv);
int run_import_art(int argc, char** argv);

}  // namespace qxtool
