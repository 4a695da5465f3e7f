/*
 * Replays a tick's change records on the screen and the sound device. show_changes walks them in
 * order and sends each to the drawing, sprite or sound call for its kind; the game itself is only
 * read.
 */
#include "frame/game_changes.h"

#include "frame/dirty_rects.h"
#include "frame/play_field.h"
#include "frame/play_sprites.h"
#include "platform/sound.h"

namespace frame {

namespace {

// Any effect other than falling or digging plays as the pop.
int sound_of(int effect) {
    switch (effect) {
    case engine::SOUND_FALL: return platform::SOUND_FALL;
    case engine::SOUND_DIG: return platform::SOUND_DIG;
    default: return platform::SOUND_POP;
    }
}

}  // namespace

void show_changes(const engine::Game& game, const engine::TickReport& changes) {
    using engine::Change;
    for (int i = 0; i < changes.count; ++i) {
        const engine::ChangeRecord& c = changes.changes[i];
        switch (c.kind) {
        case Change::DRAW_CELL: draw_cell(game, c.where); break;
        // The meaning of value depends on the kind: a tile here, a sound effect in the two sound
        // cases.
        case Change::DRAW_TILE: draw_cell_tile(c.where, c.value); break;
        case Change::BRICK_RESTORED: draw_restored_brick(c.where); break;
        case Change::ESCAPE_LADDERS: draw_escape_ladders(game); break;
        case Change::SPRITE_ON: give_play_sprite(c.where); break;
        case Change::SPRITE_OFF: take_play_sprite(c.where); break;
        case Change::SOUND_START: platform::request_sound(sound_of(c.value)); break;
        // A stop is requested as SOUND_STOP plus the sound's own number, so it names which sound
        // ends.
        case Change::SOUND_STOP: platform::request_sound(platform::SOUND_STOP + sound_of(c.value)); break;
        }
    }
}

}  // namespace frame
