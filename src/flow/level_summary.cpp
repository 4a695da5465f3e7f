/*
 * Shows the screen after a passed level and settles what the attempt leaves in the archive.
 * show_level_summary totals the score, draws its lines, then records a practice pass or, when the
 * total beats the best held in the game, passes the run to store_new_best, whose result picks the
 * message. The Summary it returns carries the total and whether it stands as a new best.
 * summary_step then waits, one call at a time, for the key, button or click that starts the next
 * level.
 */
#include "flow/level_summary.h"

#include <cstdio>
#include <cstring>

#include "archive/best_scores.h"
#include "archive/level_packs.h"
#include "archive/player_name.h"
#include "archive/practice_passes.h"
#include "flow/play.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "engine/movie.h"
#include "files/config.h"
#include "files/error_log.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/present.h"

namespace flow {

namespace {

constexpr int SUMMARY_TOP = 150;
constexpr int SUMMARY_LEFT = 240;   // where the aligned lines begin
constexpr int DASHES_LEFT = 280;
constexpr int DISMISS_BUTTON = 13;
constexpr int LINE_BYTES = 64;
constexpr const char* BEATEN_MEANWHILE_TEXT = "A BETTER SCORE WAS SAVED MEANWHILE";
constexpr const char* EQUALLED_MEANWHILE_TEXT = "THE SAME SCORE WAS SAVED MEANWHILE";
constexpr const char* NOT_SAVED_TEXT = "YOUR HIGH SCORE COULD NOT BE SAVED!!!";
constexpr const char* GO_ON_TEXT = "SPACE, RETURN, START OR A CLICK: NEXT LEVEL";
constexpr int GO_ON_Y = SUMMARY_TOP + 12 * platform::LINE_SPACING;  // under the high score's line
constexpr const char* PRACTICE_TEXT = "PRACTICE: HINTS OR REWINDS USED, RUN NOT RECORDED";
constexpr const char* PRACTICE_NOT_SAVED_TEXT = "THE PASS COULD NOT BE SAVED: SEE ERROR.LOG";

// Line feeds count as characters and take a cell like any other.
void draw_centred(const char* text, int y) {
    const int length = static_cast<int>(std::strlen(text));
    platform::draw_text(text, platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2), y);
}

}  // namespace

// Completes the header of the recorded run in place, in shown.movie, before handing the same
// buffer to the archive. The result tells whether the run was stored, since the archive may hold
// an equal or better one by now.
archive::StoreResult store_new_best(frame::ShownGame& shown, int32_t final_score) {
    uint8_t* bytes = shown.movie.bytes;
    // Read first, so that the header fields not set here survive the write back.
    engine::MovieHeader header = engine::read_movie_header(bytes, engine::MOVIE_FIRST_PAIR);
    header.score = final_score;
    // The whole field, as the name file holds it.
    static_assert(sizeof header.holder == sizeof archive::player_name);
    std::memcpy(header.holder, archive::player_name, sizeof header.holder);
    engine::write_movie_header(bytes, header);
    // The length comes from the game's state, so shown.game must still be the one that recorded
    // this run.
    return archive::store_pack_best_run(shown.pack, shown.level, bytes, engine::movie_record_length(shown.game));
}

Summary show_level_summary(frame::ShownGame& shown) {
    const engine::Game& game = shown.game;
    // Holds the crystals' points for the first line only; the final total replaces it further
    // down.
    int32_t score = game.score;
    const engine::FinalScore final_score = engine::score_passed_level(game);
    char line[LINE_BYTES];
    int y = SUMMARY_TOP;
    platform::clear_screen();
    platform::draw_text("YOU PASSED THE LEVEL!", SUMMARY_LEFT, y);

    y += platform::LINE_SPACING;
    std::snprintf(line, sizeof line, "CRYSTALS       %05ld\n", static_cast<long>(score));
    draw_centred(line, y);

    y += platform::LINE_SPACING;
    // The bonus is shown in hundreds: 37 prints as 03700. With the line feed this makes 21
    // characters, which start 10 glyphs left of the centre.
    std::snprintf(line, sizeof line, "TIME BONUS     %03d00\n", game.bonus);
    draw_centred(line, y);

    y += platform::LINE_SPACING;
    if (final_score.clean_bonus == engine::NO_TRAPPING_POINTS) {
        platform::draw_text("NO TRAPPING    20000\n", SUMMARY_LEFT, y);
        y += platform::LINE_SPACING;
    } else if (final_score.clean_bonus == engine::NO_KILLING_POINTS) {
        platform::draw_text("NO KILLING     10000\n", SUMMARY_LEFT, y);
        y += platform::LINE_SPACING;
    }
    score = final_score.total;

    platform::draw_text("-----------", DASHES_LEFT, y);
    // The leading line feed fills a cell: 22 characters start 11 glyphs left of the centre, which
    // puts the F in the same column as the lines above.
    std::snprintf(line, sizeof line, "\nFINAL SCORE    %05ld\n", static_cast<long>(score));
    draw_centred(line, y + platform::LINE_SPACING);

    // A helped attempt passes, but its run is no one's best.
    if (shown.practice) {
        draw_centred(PRACTICE_TEXT, y + 3 * platform::LINE_SPACING);
        // The built-in level, number 0, gets no practice pass recorded; for others a failed write
        // only adds a message, and the summary goes on.
        if (shown.level > 0 && !archive::record_practice_pass(shown.pack, shown.level)) {
            draw_centred(PRACTICE_NOT_SAVED_TEXT, y + 4 * platform::LINE_SPACING);
        }
    }
    // Equalling the best is not enough. The built-in level's best is never
    // written back; any other is checked again against the archive as it is
    // now, since another copy of the game may have stored a better one.
    bool new_best = !shown.practice && score > game.best_score;
    if (new_best && shown.level > 0) {
        const archive::StoreResult stored = store_new_best(shown, score);
        // Only a stored run keeps the claim to a new best. The other results clear it, so their
        // messages and the high score line, which share a row, are never drawn over each other.
        // The built-in level skips this and keeps the plain comparison's answer.
        new_best = stored == archive::BEST_STORED;
        if (stored == archive::BEST_NOT_BETTER) draw_centred(BEATEN_MEANWHILE_TEXT, y + 3 * platform::LINE_SPACING);
        if (stored == archive::BEST_EQUALLED) draw_centred(EQUALLED_MEANWHILE_TEXT, y + 3 * platform::LINE_SPACING);
        if (stored == archive::BEST_NOT_SAVED) {
            draw_centred(NOT_SAVED_TEXT, y + 3 * platform::LINE_SPACING);
            files::error_log("the best run of level %d was not saved\n", shown.level);
        }
    }
    if (new_best) {
        std::snprintf(line, sizeof line, "YOU JUST GOT THE HIGH SCORE FOR LEVEL %04d!!!", shown.level);
        draw_centred(line, y + 3 * platform::LINE_SPACING);
    }
    draw_centred(GO_ON_TEXT, GO_ON_Y);
    platform::update_screen();
    return Summary{score, new_best};
}

// Does nothing until one of the inputs arrives. Escape goes on to the next level like the others,
// and a click counts by the lowest bit of the click state.
void summary_step(frame::ShownGame& shown) {
    if (platform::key_pressed(platform::KEY_SPACE) || platform::key_pressed(platform::KEY_RETURN) ||
        platform::key_pressed(platform::KEY_ESCAPE) || platform::key_pressed(files::settings.padstart) ||
        platform::joystick_button(DISMISS_BUTTON) || (frame::state.pointer.clicks & 1) != 0) {
        platform::clear_screen();
        play_next_level(shown);
    }
}

}  // namespace flow
