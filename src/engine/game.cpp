#include "engine/game.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint64_t HASH_SEED = 0x243F6A8885A308D3u;
constexpr uint64_t HASH_MULTIPLIER = 0x9E3779B97F4A7C15u;
constexpr int RIDE_COUNTER_LIMIT = 6;  // past the grace of five ticks its value no longer matters

struct Hasher {
    uint64_t h = HASH_SEED;

    void word(uint64_t w) {
        h = (h ^ w) * HASH_MULTIPLIER;
        h ^= h >> 29;
    }
    void bytes(const void* data, size_t length) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (; length >= 8; p += 8, length -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, length);
        word(tail ^ (uint64_t{length} << 56));
    }
    void value(int64_t v) { word(static_cast<uint64_t>(v)); }
};

// The hero's animation and last action decide the future only while a dig
// runs (they end the dig's frames); his ride counter only up to the end of
// the grace; the falling flag of the tick before only chooses a sound.
void hash_hero(Hasher& hash, const Actor& h) {
    const bool digging = h.flags & DIGGING;
    hash.value(h.x);
    hash.value(h.y);
    hash.value(h.flags & ~WAS_FALLING);
    hash.value(h.ride_dir);
    const bool counts = digging || ((h.flags & RIDING) && h.counter < RIDE_COUNTER_LIMIT);
    hash.value(counts ? h.counter : RIDE_COUNTER_LIMIT);
    hash.value(digging ? h.anim : 0);
    hash.value(digging ? h.state : 0);
}

// An enemy's animation frame and facing are only drawn; its counter runs
// only in a hole or while dead, and its hole matters only while held.
void hash_enemy(Hasher& hash, const Actor& e) {
    const bool held = e.flags & TRAPPED;
    hash.value(e.x);
    hash.value(e.y);
    hash.value(e.flags);
    hash.value((e.flags & (TRAPPED | DEAD)) ? e.counter : 0);
    hash.value(held ? e.trap_cell : 0);
    hash.value(e.map_bit);
    hash.value((e.flags & CARRYING) ? e.carry_timer : 0);
}

}  // namespace

FinalScore score_passed_level(const Game& game) {
    FinalScore s{};
    s.time_bonus = POINTS_PER_BONUS * game.bonus;
    if (!(game.penalty_flags & TRAPPED_ENEMY)) {
        s.clean_bonus = NO_TRAPPING_POINTS;
    } else if (!(game.penalty_flags & KILLED_ENEMY)) {
        s.clean_bonus = NO_KILLING_POINTS;
    }
    s.total = game.score + s.time_bonus + s.clean_bonus;
    return s;
}

int32_t final_score(const Game& game) { return score_passed_level(game).total; }

uint64_t game_hash(const Game& game) {
    Hasher hash;
    // The decoded copy of the level is the same for every state of one level
    // and is left out; the hero masks follow from the column masks and the
    // hero's cell whenever they are not stale.
    hash.bytes(game.play_grid, sizeof game.play_grid);
    hash.bytes(game.actor_map, sizeof game.actor_map);
    hash_hero(hash, game.actors[HERO]);
    hash.value(game.enemy_count);
    for (int k = 1; k <= game.enemy_count; ++k) hash_enemy(hash, game.actors[k]);
    hash.value(game.enemy_step_index);
    for (const HoleRecord& hole : game.holes) {
        hash.value(hole.timer);
        if (hole.timer != 0) hash.value(hole.cell);
    }
    hash.value(game.flash_cell);
    hash.value(game.hidden_count);
    for (int i = 0; i < game.hidden_count; ++i) hash.value(game.hidden_cells[i]);
    hash.value(game.objects_left);
    const RouteMasks& m = game.masks;
    hash.bytes(m.pass_storage, sizeof m.pass_storage);
    hash.bytes(m.not_ladder, sizeof m.not_ladder);
    hash.bytes(m.blocked_below, sizeof m.blocked_below);
    hash.bytes(m.stand, sizeof m.stand);
    hash.value(m.hero_masks_stale);
    hash.value(game.tick_cycle);
    hash.value(game.score);
    hash.value(game.bonus);
    hash.value(game.bonus_frozen);
    hash.value(game.bonus_ticks);
    hash.value(game.penalty_flags);
    hash.value(game.level_passed);
    hash.value(game.hero_died);
    hash.value(game.movie_cursor);
    hash.value(game.movie_pair_taken);
    return hash.h;
}

}  // namespace engine
