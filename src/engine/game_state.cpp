/*
 * Gives the header's extern values their single definitions, with every flag off, every number
 * zero and the holder's name empty.
 */
#include "engine/game_state.h"

namespace engine {

bool game_active = false;
bool live_play = false;
int current_level = 0;
int32_t score = 0;
int32_t best_score = 0;
char best_holder[NAME_BYTES] = {};
int bonus = 0;
bool bonus_frozen = false;
int bonus_ticks = 0;
int status_changed = 0;
int tick_cycle = 0;
uint8_t penalty_flags = 0;
int level_passed = 0;
int hero_died = 0;
int objects_left = 0;

}  // namespace engine
