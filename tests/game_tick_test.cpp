/*
 * Checks one tick of play from the engine up to the screen and down to the input device. The first
 * tests drive the fixture's own game with frames() or game_tick and look at position, cycle and
 * bonus. Others work on the shown game, a separate Game object, so they either copy the fixture's
 * game into it or start it with start_shown_play. The sprite tests compare the sprite slots with
 * the actors and follow a stop of play back to the decoded level. The last fixture pushes SDL
 * events and reads the action that live_action makes of them.
 */
#include "engine/game_tick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/live_action.h"
#include "engine/enemies.h"
#include "engine/hero.h"
#include "engine/holes.h"
#include "engine/objects.h"
#include "engine/tiles.h"
#include "files/config.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "support/engine_fixture.h"
#include "support/shown.h"

using namespace engine;
using namespace test_support;

namespace {

// Hero at row 13 column 2, an enemy at row 13 column 20, a flashing object.
const FieldRows field = floor_field("0090000000b0000000008000", "111111111111111111111111");

// Adds no state of its own; the game, its actors and the counters used by bare name come from the
// shared test support.
class GameTick : public EngineTest {};

// Idle ticks before the first action must leave the cycle and the bonus alone, not just the
// actors. The first real action releases everything in the same tick: the cycle goes from 5 to 6
// and the hero moves 2 to the right.
TEST_F(GameTick, NothingMovesBeforeTheFirstAction) {
    load(field, 5, false);
    const Actor hero_before = hero();
    const Actor enemy_before = actors[1];
    frames(ACTION_NONE, 200);
    EXPECT_EQ(hero_before.x, hero().x);
    EXPECT_EQ(enemy_before.x, actors[1].x);
    EXPECT_EQ(5, tick_cycle);
    EXPECT_EQ(100, bonus);
    EXPECT_EQ(0, bonus_ticks);
    EXPECT_TRUE(bonus_frozen);

    EXPECT_TRUE(game_tick(game, ACTION_RIGHT, report));
    EXPECT_FALSE(bonus_frozen);
    EXPECT_EQ(6, tick_cycle);
    EXPECT_EQ(hero_before.x + 2, hero().x);
    EXPECT_TRUE(game_tick(game, ACTION_NONE, report));  // once started, every tick runs the hero
    EXPECT_EQ(7, tick_cycle);
}

// The cycle runs from 0 to 23: starting at 22, three ticks give 23, 0 and 1.
TEST_F(GameTick, TickCycleWraps) {
    load(field, 22, false);
    frames(ACTION_LEFT, 3);
    EXPECT_EQ(1, tick_cycle);
}

// The action source offers a move on every step, so an unchanged hero shows that the cleared
// active flag alone stops the tick.
TEST_F(GameTick, InactiveGameDoesNothing) {
    load(field, 0, true);
    shown().game = game;
    shown().active = false;
    shown().live_play = true;
    shown().action_source = [] { return int{ACTION_RIGHT}; };
    const int x = hero().x;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame::step_shown_game(shown()));
    EXPECT_EQ(x, shown().game.actors[HERO].x);
    EXPECT_EQ(100, shown().game.bonus);
    shown().live_play = false;
    shown().action_source = [] { return 0; };
}

TEST_F(GameTick, BonusCountsDownFromTheFirstMove) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = field[r];
    rows[13] = "309000000000000000000000";  // no enemy, hero against a ladder
    load(rows, 0, false);
    frames(ACTION_NONE, 30);
    frames(ACTION_LEFT);
    // The tick that moved left already counts, so 58 more make 59, one short of the first bonus
    // point. The 30 idle ticks before it count for nothing.
    frames(ACTION_NONE, 58);
    EXPECT_EQ(100, bonus);
    frames(ACTION_NONE);  // the 60th tick of play
    EXPECT_EQ(99, bonus);
    // 72 further periods of 60 ticks take the bonus from 99 to 27.
    frames(ACTION_NONE, 72 * 60);
    EXPECT_EQ(27, bonus);

    bonus = 1;
    // Clearing the partial count makes the last point last a full 60 ticks.
    bonus_ticks = 0;
    frames(ACTION_NONE, 59);
    EXPECT_EQ(1, bonus);
    frames(ACTION_NONE);
    EXPECT_EQ(0, bonus);
    // Watched only from the tick after the bonus reached 0. From there the tick counter must rest
    // at 0 too, and no tick may report a status change, or the status would be redrawn for
    // nothing.
    bool changed = false;
    for (int i = 0; i < 200; ++i) {
        frames(ACTION_NONE);
        changed |= report.status_changed;
    }
    EXPECT_EQ(0, bonus);
    EXPECT_EQ(0, bonus_ticks);
    EXPECT_FALSE(changed);
}

// The game on screen, played by a person: the device gives the actions and
// every counted tick is recorded.
TEST_F(GameTick, LivePlayTakesTheDeviceAndRecords) {
    const engine::Game& played = shown().game;
    start_shown_play(field);
    const int x = played.actors[HERO].x;
    shown().action_source = app::live_action;
    for (int i = 0; i < 5; ++i) frame::step_shown_game(shown());  // no device: no action
    EXPECT_EQ(x, played.actors[HERO].x);
    EXPECT_TRUE(played.bonus_frozen);
    frame::stop_play(shown());

    shown().action_source = [] { return int{ACTION_RIGHT}; };
    start_shown_play(field);  // fresh recording
    for (int i = 0; i < 3; ++i) frame::step_shown_game(shown());
    // Three ticks of 2 each, measured from the first play's start, to which the second start has
    // returned the hero.
    EXPECT_EQ(x + 6, played.actors[HERO].x);
    // The recording is run-length coded as pairs of count and action, so three equal ticks fill
    // one pair: 3, then ACTION_RIGHT.
    EXPECT_EQ(3, shown().movie.bytes[MOVIE_FIRST_PAIR]);
    EXPECT_EQ(ACTION_RIGHT, shown().movie.bytes[MOVIE_FIRST_PAIR + 1]);
    frame::stop_play(shown());
    shown().action_source = [] { return 0; };
    shown().live_play = false;
}

TEST_F(GameTick, PlaySprites) {
    load(field, 0, true);
    put_hero(level_position(13, 4).x, level_position(13, 4).y - 2);
    hero().state = ACTION_LEFT;
    hero().anim = 5;
    // A hidden enemy's slot must still follow its actor: position and tile are compared below all
    // the same.
    actors[1].flags |= HIDDEN;
    frame::update_play_sprites(game);
    const frame::SpriteSlot* hero_sprite = frame::play_sprite(HERO);
    const frame::SpriteSlot* enemy_sprite = frame::play_sprite(1);
    EXPECT_EQ(hero().x, hero_sprite->x);
    EXPECT_EQ(hero().y, hero_sprite->y);
    EXPECT_EQ(96 + 2 + 12, hero_sprite->tile);
    EXPECT_EQ(actors[1].x, enemy_sprite->x);
    EXPECT_EQ(288 + enemy_frame(game, actors[1]), enemy_sprite->tile);

    // The flashing object: 16 frames of flash in every 64.
    ASSERT_EQ(level_cell(13, 10), flash_cell);
    // Tiles 56 to 59 rise and fall for two frames each, so 59 shows for four in a row; 62 then
    // fills the other 48 frames.
    const int expected[64] = {56, 56, 57, 57, 58, 58, 59, 59, 59, 59, 58, 58, 57, 57, 56, 56,
                              62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62,
                              62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62,
                              62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62};
    // Needed because the update made for the hero above has already advanced the phase, and the
    // table is read from its first entry.
    frame::give_level_sprites(game);  // the flash starts over
    const frame::SpriteSlot* flash_sprite = frame::play_sprite(FLASH_SPRITE_OWNER);
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < 64; ++p) {
            frame::update_play_sprites(game);
            EXPECT_EQ(expected[p], flash_sprite->tile) << p;
            EXPECT_EQ(cell_position(flash_cell).x, flash_sprite->x);
        }
    }
    frame::update_play_sprites(game);
    EXPECT_EQ(expected[0], flash_sprite->tile);  // the phase has wrapped
}

TEST_F(GameTick, StopPlayRestoresTheDecodedLevel) {
    load(field, 0, true);
    // The slots are fetched while play still owns them; after the stop, play_sprite no longer
    // finds the flash sprite, as the last check shows.
    frame::SpriteSlot* slots[] = {frame::play_sprite(HERO), frame::play_sprite(1),
                                  frame::play_sprite(FLASH_SPRITE_OWNER)};
    frames(ACTION_DIG_RIGHT);
    frames(ACTION_NONE, 5);
    frame::SpriteSlot* hole_sprite = frame::play_sprite(HOLE_SPRITE_OWNER);
    ASSERT_NE(nullptr, hole_sprite);
    // The dug hole exists only in the fixture's game until this copy, and stop_play works on the
    // shown one.
    shown().game = game;
    shown().active = true;
    // The hero's sprite is on the surface over a marked background.
    frame::SpriteSlot* drawn = frame::play_sprite(HERO);
    drawn->x = 100;
    drawn->y = 100;
    // The pixel at x 107, y 105 lies inside the sprite placed at 100, 100. 77 is saved as
    // background, then 5 stands in for the drawn sprite, so reading 77 after the stop proves the
    // background was put back.
    platform::screen_row(105)[107] = 77;
    frame::save_sprite_backgrounds();
    platform::screen_row(105)[107] = 5;
    // Emptied so that a rectangle found at 100, 100 afterwards can only come from stop_play.
    frame::clear_dirty_rects();
    frame::stop_play(shown());
    EXPECT_EQ(77, platform::screen_row(105)[107]);
    EXPECT_FALSE(drawn->flags & frame::SPRITE_DRAWN);
    bool marked = false;
    for (int i = 0; i < frame::state.dirty_rects.count; ++i) {
        marked |= frame::state.dirty_rects.rects[i].x == 100 && frame::state.dirty_rects.rects[i].y == 100;
    }
    EXPECT_TRUE(marked);
    for (const frame::SpriteSlot& slot : frame::state.sprite_slots) EXPECT_FALSE(slot.flags & frame::SPRITE_DRAWN);
    EXPECT_FALSE(shown().active);
    // The whole grid must match the decoded copy, which covers the dug hole as well as the hero's
    // starting cell.
    EXPECT_EQ(0, std::memcmp(shown().game.play_grid, shown().game.level_copy, sizeof play_grid));
    EXPECT_EQ(HERO_START, shown().game.play_grid[level_cell(13, 2)]);
    for (frame::SpriteSlot* slot : slots) EXPECT_FALSE(slot->flags & frame::SPRITE_VISIBLE);
    EXPECT_FALSE(hole_sprite->flags & frame::SPRITE_VISIBLE);
    EXPECT_EQ(nullptr, frame::play_sprite(FLASH_SPRITE_OWNER));
}

}  // namespace

namespace {

// The person's action from the device's buttons and, failing those, the keys.
class DeviceAction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER));
        platform::input.joystick_layout = platform::JoystickLayout::HANDHELD;
        platform::reset_input();
        platform::pump_events();
        // A second reset, because pumping the events left over from SDL's start may have set input
        // state again.
        platform::reset_input();
        files::settings.digleftkey = 'z';
        files::settings.digrightkey = 'x';
        files::settings.upkey = 'w';
        files::settings.downkey = 's';
        files::settings.leftkey = 'a';
        files::settings.rightkey = 'd';
    }
    void TearDown() override {
        platform::input.joystick_layout = platform::DEFAULT_JOYSTICK_LAYOUT;
        platform::reset_input();
        SDL_Quit();
    }
    // Leaves exactly the given buttons and keys held: the reset drops those of the previous case,
    // so no release events are needed, and the pump turns the queued presses into input state.
    static void hold(const std::vector<int>& buttons, const std::vector<int>& keys) {
        platform::reset_input();
        for (int b : buttons) {
            SDL_Event e{};
            e.type = SDL_JOYBUTTONDOWN;
            e.jbutton.state = SDL_PRESSED;
            e.jbutton.button = static_cast<Uint8>(b);
            SDL_PushEvent(&e);
        }
        for (int k : keys) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = static_cast<SDLKey>(k);
            SDL_PushEvent(&e);
        }
        platform::pump_events();
    }
};

// Most rows drop the winner of the row before, which exposes the next in rank: without button 10,
// button 11 wins and the action changes from digging left to digging right. The row with 'z' shows
// that any action button beats even the highest key. Keys are pressed lowest rank first, so the
// order of pressing cannot explain the result.
TEST_F(DeviceAction, ButtonsFirstThenKeysInTheirOrder) {
    struct Case {
        std::vector<int> buttons;
        std::vector<int> keys;
        int action;
    } cases[] = {
        {{}, {}, ACTION_NONE},
        {{6, 2, 4, 0, 11, 10}, {}, ACTION_DIG_LEFT},
        {{6, 2, 4, 0, 11}, {}, ACTION_DIG_RIGHT},
        {{6, 2, 4, 0}, {}, ACTION_UP},
        {{6, 2, 4}, {'z'}, ACTION_DOWN},
        {{6, 2}, {}, ACTION_LEFT},
        {{6}, {}, ACTION_RIGHT},
        {{8, 13}, {}, ACTION_NONE},
        {{}, {'d', 'a', 's', 'w', 'x', 'z'}, ACTION_DIG_LEFT},
        {{}, {'d', 'a', 's', 'w', 'x'}, ACTION_DIG_RIGHT},
        {{}, {'d', 'a', 's', 'w'}, ACTION_UP},
        {{}, {'d', 'a', 's'}, ACTION_DOWN},
        {{}, {'d', 'a'}, ACTION_LEFT},
        {{}, {'d', 'q'}, ACTION_RIGHT},
    };
    for (const Case& c : cases) {
        hold(c.buttons, c.keys);
        EXPECT_EQ(c.action, app::live_action()) << c.buttons.size() << " buttons, " << c.keys.size() << " keys";
    }
}

// A volume button must not swallow the action held with it. From a volume of 50, button 17 gives
// 40 while button 10 still digs left; button 16 then returns it to 50 and yields no action.
TEST_F(DeviceAction, VolumeButtonsAreServedFirst) {
    const int before = platform::volume();
    hold({17, 10}, {});
    EXPECT_EQ(ACTION_DIG_LEFT, app::live_action());
    EXPECT_EQ(before > 0 ? before - 10 : 0, platform::volume());
    hold({16}, {});
    EXPECT_EQ(ACTION_NONE, app::live_action());
    EXPECT_EQ(before, platform::volume());
}

}  // namespace
