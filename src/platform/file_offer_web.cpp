#include "platform/file_offer.h"

#include <emscripten.h>

namespace platform {

namespace {

// The file's bytes from the page's file system become a Blob, which a
// temporary link downloads under the given name; the page's copy is then
// removed, so the next offer of the same level takes the same name.
EM_JS(int, offer_download, (const char* path, const char* file_name), {
    try {
        const bytes = FS.readFile(UTF8ToString(path));
        FS.unlink(UTF8ToString(path));
        const blob = new Blob([bytes], {type : "application/octet-stream"});
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(file_name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        return 1;
    } catch (error) {
        console.error("the file could not be offered: " + error);
        return 0;
    }
});

}  // namespace

bool offers_downloads() { return true; }

bool offer_file_to_user(const char* path, const char* file_name) { return offer_download(path, file_name) != 0; }

}  // namespace platform
