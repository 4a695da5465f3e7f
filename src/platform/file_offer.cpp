/*
 * Gives constant answers; neither the path nor the name is read.
 */
#include "platform/file_offer.h"

namespace platform {

bool offers_downloads() { return false; }

bool offer_file_to_user(const char*, const char*) { return true; }

}  // namespace platform
