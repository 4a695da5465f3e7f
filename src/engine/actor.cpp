/*
 * Defines the global actor array and enemy count, both initially zero.
 */
#include "engine/actor.h"

namespace engine {

Actor actors[MAX_ACTORS];
int enemy_count = 0;

}  // namespace engine
