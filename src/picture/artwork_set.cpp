#include "picture/artwork_set.h"

namespace picture {

ArtworkSet artwork_sets[ARTWORK_SET_COUNT];

}  // namespace picture
