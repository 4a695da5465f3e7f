// Handing a file the game wrote to the person playing: on the desktop the
// file is already where they look (the working folder); the browser keeps
// its files inside the page, so there the file is offered as a download.
#pragma once

namespace platform {

// Whether the browser offers downloads: the desktop has nothing to offer.
bool offers_downloads();

// Offers the file at `path` under the name `file_name`; the browser's copy
// is gone afterwards. False when it cannot be read or offered (the desktop
// offers nothing and answers true).
bool offer_file_to_user(const char* path, const char* file_name);

}  // namespace platform
