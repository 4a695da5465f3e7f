// Every writer of the game under injected faults: each step of a save fails
// in turn (open, write, short write, interrupted write, fsync, close, rename,
// and a disk that fills up part way). After every fault the files hold either
// what they held before, and the save said it failed, or the new content, and
// the save said it succeeded; no temporary file is left behind.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/first_run.h"
#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/level_save.h"
#include "archive/pack_import.h"
#include "archive/player_name.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "picture/artwork_save.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "picture/picture_writer.h"
#include "picture/screenshot.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "support/fault_injection.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

const std::string EMPTY_ARCHIVE("QRMX\0\0\0\0", 8);

// One writer of the game, seen from outside.
struct Writer {
    const char* name;
    std::function<void()> prepare;           // puts the files as they are before the save
    std::function<bool()> save;              // saves; true when it reported success
    std::function<std::string()> contents;   // what the game loads from the files now
    // Besides the old contents, what a failed save may leave: part of a save
    // of several files, each of them whole.
    std::string partial = "";
};

// Counts for one writer over all its faults. Only faults that really struck are in injected, and
// lost counts each fault after which a rule was broken, a temporary file left behind included.
struct Tally {
    int injected = 0;
    int reported_failures = 0;
    int lost = 0;
};

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Every record the reader gets from the archive, or its failure.
std::string archive_contents(const std::string& path) {
    // The reader works on one archive path shared by the whole process, so the path is set on each
    // call, whatever a save or an earlier test left there.
    archive::set_archive_path(path.c_str());
    std::string text;
    std::vector<uint8_t> buffer(5000);
    for (int record = 0; record < 12; ++record) {
        const int got = archive::archive_read_record(record, buffer.data(), static_cast<int>(buffer.size()));
        // A negative count is a failure and replaces the whole text. A record of zero bytes still
        // leaves its number and a colon, so a record without data and an unreadable archive never
        // compare equal.
        if (got < 0) return "unreadable archive " + std::to_string(got);
        text += std::to_string(record) + ":" + std::string(buffer.begin(), buffer.begin() + got) + "\n";
    }
    return text;
}

// Builds an archive from pairs of record number and content. The write entries only point at the
// bytes, so data has to live until the write is over. The ASSERT leaves this helper only; the
// calling test goes on.
void write_archive(const std::string& path, const std::vector<std::pair<int, std::string>>& records) {
    std::vector<std::vector<uint8_t>> data;
    std::vector<archive::RecordWrite> writes;
    for (const auto& [record, text] : records) data.push_back(bytes_of(text));
    for (size_t i = 0; i < records.size(); ++i) {
        writes.push_back({records[i].first, data[i].data(), static_cast<int>(data[i].size())});
    }
    const int count = static_cast<int>(writes.size());
    ASSERT_EQ(archive::WRITE_DONE, archive::write_new_archive(path.c_str(), writes.data(), count));
}

// A PNG file as a viewer loads it: a digest of its pixels.
std::string png_contents(const std::string& path) {
    // Absent and damaged are different answers, because a failed save may leave no picture but
    // never a broken one.
    if (!file_exists(path)) return "absent";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return "damaged";
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it, and the
    // pixels then arrive as three bytes each, whatever the file stores.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return "damaged";
    // FNV-1a in 32 bits: the start value, then for each byte an exclusive or and a multiplication.
    // The digest keeps the compared text and the failure messages short.
    uint32_t hash = 2166136261u;
    for (uint8_t b : pixels) hash = (hash ^ b) * 16777619u;
    return "png " + std::to_string(hash);
}

// A picture file as the reader loads it: a digest of its pixels and colours.
std::string picture_contents(const std::string& path) {
    if (!file_exists(path)) return "absent";
    std::vector<uint8_t> pixels(640 * 480);
    uint8_t colour_map[768];
    picture::PictureTarget target{pixels.data(), pixels.size(), colour_map, {}};
    // The reader answers null on success and a message otherwise. The message is returned as the
    // contents, so a broken picture differs from each good one.
    if (const char* message = picture::read_picture_file(path.c_str(), &target)) return message;
    uint32_t hash = 2166136261u;
    // The whole buffer is hashed, not just the picture's own area. It starts out as zeros, so what
    // a small picture does not cover adds the same bytes each time.
    for (uint8_t b : pixels) hash = (hash ^ b) * 16777619u;
    // The colours go into the same digest, so a picture with the right pixels and the wrong
    // palette counts as different.
    for (uint8_t b : colour_map) hash = (hash ^ b) * 16777619u;
    return std::to_string(target.shape.width) + "x" + std::to_string(target.shape.height) + " " + std::to_string(hash);
}

// A global because seeded_row is handed to the picture writer as a plain row function, with no
// parameter for a seed. It has to be set before write_picture is called.
uint8_t picture_seed;
void seeded_row(uint8_t* row, int y) {
    // Fills the widest row the writer takes, however narrow the picture is. Values wrap at 256:
    // with seed 5, pixel 10 of row 2 is 52 and pixel 60 is 302 - 256 = 46.
    for (int x = 0; x < picture::WRITER_MAX_WIDTH; ++x) row[x] = static_cast<uint8_t>(x * picture_seed + y);
}

void write_seeded_picture(const std::string& path, uint8_t seed, int width, int height) {
    picture_seed = seed;
    // The seed also fills all 768 palette bytes, so pictures of different seeds differ in their
    // colours too.
    std::vector<uint8_t> palette(768, seed);
    ASSERT_EQ(0, picture::write_picture(path.c_str(), width, height, seeded_row, palette.data()));
}

// Looks through the directory and all below it for a name with ".tmp-" in it; the first one found
// settles the answer.
bool temporary_files_left(const std::string& dir) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

// The fault budgets of a full disk: from nothing to one byte short of the
// whole save, in about sixteen steps.
std::vector<int64_t> disk_budgets(int64_t save_bytes) {
    std::vector<int64_t> budgets;
    // At least one byte, or the loop below would never end for a save of fewer than 16 bytes. A
    // save of 1000 bytes gives steps of 62: the budgets are 0, 62 and so on to 992, then 999 and
    // 1000.
    const int64_t step = save_bytes / 16 > 0 ? save_bytes / 16 : 1;
    for (int64_t b = 0; b < save_bytes - 1; b += step) budgets.push_back(b);
    budgets.push_back(save_bytes - 1);
    budgets.push_back(save_bytes);  // fits: nothing is injected, which ends the run
    return budgets;
}

// Runs one writer through all data faults. A first save without a fault gives the new contents and
// the number of bytes written; then each fault strikes at its first possible point, its second and
// so on, with the files prepared afresh each time, until a save finishes untouched. A save with
// three fsync calls, for example, is repeated with the fault at call 1, 2 and 3, and the fourth
// round ends that fault.
Tally run_faults(const Writer& w, const std::string& dir) {
    Tally tally;
    w.prepare();
    const std::string old_contents = w.contents();
    CallCounts full;
    {
        // The braces end the injection before the contents are read, so that reading neither adds
        // to the counts nor meets a fault.
        FaultInjection counting(Fault::NONE, 0);
        EXPECT_TRUE(w.save()) << w.name;
        full = counting.counts();
    }
    const std::string new_contents = w.contents();
    // If the save changed nothing, old and new could not be told apart and the checks below would
    // prove nothing.
    EXPECT_NE(old_contents, new_contents) << w.name;

    for (Fault fault : DATA_FAULTS) {
        const std::vector<int64_t> budgets = disk_budgets(full.bytes);
        // The loop has no end condition of its own; it stops when an injection was not triggered.
        for (size_t step = 0;; ++step) {
            // The number means bytes for a full disk and the position of a call, from 1, for the
            // other faults. The minimum keeps the index on the last budget, the size of the whole
            // save.
            const int64_t nth = fault == Fault::FULL_DISK ? budgets[std::min(step, budgets.size() - 1)]
                                                          : static_cast<int64_t>(step) + 1;
            // The round before may have ended with the new contents in place, so the old ones are
            // put back for each fault.
            w.prepare();
            bool reported = false;
            bool triggered = false;
            {
                FaultInjection injection(fault, nth);
                reported = w.save();
                triggered = injection.triggered();
            }
            // Nothing struck, so this round says nothing about faults and is left out of the
            // tally.
            if (!triggered) break;
            tally.injected += 1;
            tally.reported_failures += !reported;
            const std::string now = w.contents();
            // The report and the files have to agree. After a reported success only the new
            // contents will do; after a reported failure only the old ones, or the partial state
            // if the writer names one.
            const bool kept =
                reported ? now == new_contents : now == old_contents || (!w.partial.empty() && now == w.partial);
            // A harmless fault is one the writer has to get over, so it must still report success.
            const bool harmless_passed = !fault_is_harmless(fault) || reported;
            const bool clean = !temporary_files_left(dir);
            if (!kept || !harmless_passed || !clean) {
                tally.lost += 1;
                // Records the failure and goes on, so one run shows all the points at which a
                // writer breaks a rule.
                ADD_FAILURE() << w.name << ": " << fault_name(fault) << " #" << nth
                              << (reported ? " reported success" : " reported failure")
                              << (kept ? "" : ", files hold: " + now) << (clean ? "" : ", temporary file left");
            }
        }
    }
    std::printf("[ faults ] %-26s %4d injected, %4d reported as failed saves, %d files lost\n", w.name, tally.injected,
                tally.reported_failures, tally.lost);
    return tally;
}

// Gives each test a scratch installation of its own with an empty user directory, and the helpers
// that reset it and judge a writer.
class SaveFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(user_dir());
        // The last argument replaces a USER that is already set, so the tests do not depend on who
        // runs them.
        setenv("USER", "fallback", 1);
    }
    // ArtworkSave points this set at a vector local to the test. The pointer is taken back here,
    // where it happens even after a failed assertion, before a later test could follow it.
    void TearDown() override { picture::artwork_sets[0].pixels = nullptr; }

    std::string user_dir() const { return install.dir().path() + "/.quarrimox"; }
    std::string archive_file() const { return install.user_file("levels.qxl"); }

    void clear_user_dir() {
        std::filesystem::remove_all(user_dir());
        std::filesystem::create_directory(user_dir());
    }

    // Besides losing nothing, a writer must have met at least one fault and reported at least one
    // failure. Otherwise a writer that the injection does not reach would pass without being
    // tested.
    void expect_no_loss(const Writer& w) {
        const Tally tally = run_faults(w, install.dir().path());
        EXPECT_GT(tally.injected, 0) << w.name;
        EXPECT_GT(tally.reported_failures, 0) << w.name;
        EXPECT_EQ(0, tally.lost) << w.name;
    }

    ScratchInstall install{memory_directory()};
};

// Each level is one letter repeated 180 times, so a record that is mixed up or cut short shows at
// once in the compared text.
const std::string LEVEL_A(180, 'a');
const std::string LEVEL_B(180, 'b');
const std::string LEVEL_C(180, 'c');

// Puts the score first, lowest byte first, then 16 filler bytes and 40 of the given letter, 60
// bytes in all. A score of 2000, which is 0x7D0, starts with D0 07 00 00.
std::string movie_with_score(uint32_t score, char fill) {
    std::string movie{char(score), char(score >> 8), char(score >> 16), char(score >> 24)};
    return movie + std::string(16, 'n') + std::string(40, fill);
}

// The new record 3 goes between records that are already there, with 3000 bytes of record 5 behind
// it, so the rewrite has to carry the neighbours over unchanged.
TEST_F(SaveFaultsTest, ArchiveRewrite) {
    const std::string new_movie = movie_with_score(700, 'x');
    expect_no_loss({"archive rewrite",
                    [&] {
                        clear_user_dir();
                        write_archive(archive_file(), {{0, LEVEL_A}, {1, movie_with_score(5, 'm')}, {2, LEVEL_B},
                                                       {4, LEVEL_C}, {5, std::string(3000, 'q')}});
                    },
                    [&] {
                        archive::set_archive_path(archive_file().c_str());
                        return archive::archive_write_record(3, reinterpret_cast<const uint8_t*>(new_movie.data()),
                                                             static_cast<int>(new_movie.size())) == archive::WRITE_DONE;
                    },
                    [&] { return archive_contents(archive_file()); }});
}

// The file already exists with records 0 and 1, and the new set is 0, 2 and 4. A successful save
// must therefore also drop record 1, not only add to what was there.
TEST_F(SaveFaultsTest, LevelPack) {
    const std::string packed = install.dir().file("packed.qxl");
    expect_no_loss({"level pack",
                    [&] {
                        std::filesystem::remove(packed);
                        write_archive(packed, {{0, LEVEL_C}, {1, movie_with_score(9, 'm')}});
                    },
                    [&] {
                        const archive::RecordWrite levels[] = {
                            {0, reinterpret_cast<const uint8_t*>(LEVEL_A.data()), 180},
                            {2, reinterpret_cast<const uint8_t*>(LEVEL_B.data()), 180},
                            {4, reinterpret_cast<const uint8_t*>(LEVEL_C.data()), 180},
                        };
                        return archive::write_new_archive(packed.c_str(), levels, 3) == archive::WRITE_DONE;
                    },
                    [&] { return archive_contents(packed); }});
}

// The run of the level in record 2 is kept in record 3. The prepared best is 1000 and the new one
// 2000, so the run is worth storing and the save really writes.
TEST_F(SaveFaultsTest, BestScore) {
    const std::string better = movie_with_score(2000, 'b');
    expect_no_loss({"best score",
                    [&] {
                        clear_user_dir();
                        write_archive(archive_file(), {{0, LEVEL_A}, {2, LEVEL_B}, {3, movie_with_score(1000, 'o')}});
                    },
                    [&] {
                        archive::set_archive_path(archive_file().c_str());
                        return archive::store_best_run(2, reinterpret_cast<const uint8_t*>(better.data()),
                                                       static_cast<int>(better.size())) == archive::BEST_STORED;
                    },
                    [&] { return archive_contents(archive_file()); }});
}

// The level being replaced already has a run in the record after it. The contents list both
// records, so a change to just one of them in a failed save would show.
TEST_F(SaveFaultsTest, LevelEditorSave) {
    expect_no_loss({"level editor save",
                    [&] {
                        clear_user_dir();
                        write_archive(archive_file(), {{0, LEVEL_A}, {2, LEVEL_B}, {3, movie_with_score(1000, 'o')}});
                    },
                    [&] {
                        archive::set_archive_path(archive_file().c_str());
                        return archive::save_level_record(2, reinterpret_cast<const uint8_t*>(LEVEL_C.data()), true) ==
                               archive::LEVEL_SAVED;
                    },
                    [&] { return archive_contents(archive_file()); }});
}

// The current settings as the text a configuration file would hold, which makes them comparable as
// one string; empty if they cannot be formatted.
std::string settings_text() {
    char text[files::CONFIG_TEXT_CAPACITY];
    return files::format_config(text, sizeof text) >= 0 ? text : "";
}

TEST_F(SaveFaultsTest, Configuration) {
    const std::string path = install.user_file("qrmxrc");
    expect_no_loss({"configuration",
                    [&] {
                        clear_user_dir();
                        write_file(path, "upkey=61\nhero=old.lbm\n");
                    },
                    [&] {
                        // The settings are global, and contents() below reads the file into them.
                        // Each save therefore starts again from the defaults and sets its two
                        // changes anew.
                        files::set_default_config();
                        files::settings.upkey = 'z';
                        std::strcpy(files::settings.hero, "new.lbm");
                        return files::write_config(path.c_str());
                    },
                    [&] {
                        // Goes through the game's own reader, so the comparison is about the
                        // settings the game would get and not about the bytes of the file.
                        files::read_config_file(path.c_str());
                        return settings_text();
                    }});
}

// Before the first run there is no file, so the old contents are "absent", and a failed save must
// not leave even an empty file behind.
TEST_F(SaveFaultsTest, FirstRunConfiguration) {
    const std::string path = install.user_file("qrmxrc");
    expect_no_loss({"first-run configuration",
                    [&] { clear_user_dir(); },
                    [&] {
                        files::set_default_config();
                        return files::create_config(path.c_str());
                    },
                    [&] { return file_exists(path) ? read_file(path) : "absent"; }});
}

TEST_F(SaveFaultsTest, PlayerName) {
    const std::string path = install.user_file("player.nam");
    expect_no_loss({"player name",
                    [&] {
                        clear_user_dir();
                        // The name file is 16 bytes, the seven letters padded with nine zeros; the
                        // explicit length keeps those zeros in the string.
                        write_file(path, std::string("oldname\0\0\0\0\0\0\0\0\0", 16));
                    },
                    [&] {
                        // contents() loads the stored name into this same global, so the new name
                        // has to be set before each save. Clearing first leaves no rest of a
                        // longer name behind the terminator.
                        std::memset(archive::player_name, 0, sizeof archive::player_name);
                        std::strcpy(archive::player_name, "newname");
                        return archive::save_player_name();
                    },
                    [&] {
                        archive::load_player_name();
                        return std::string(archive::player_name);
                    }});
}

TEST_F(SaveFaultsTest, ArtworkSave) {
    const std::string path = install.user_file("redbrick.lbm");
    std::vector<uint8_t> edited(picture::ARTWORK_PIXELS);
    // Runs of seven equal pixels: 0 to 6 get 0, 7 to 13 get 1, and the values wrap at 256. This
    // differs from the seeded picture that is on disk before the save.
    for (size_t i = 0; i < edited.size(); ++i) edited[i] = static_cast<uint8_t>(i / 7);
    expect_no_loss({"artwork save",
                    [&] {
                        clear_user_dir();
                        write_seeded_picture(path, 3, picture::ARTWORK_WIDTH, picture::ARTWORK_HEIGHT);
                    },
                    [&] {
                        files::set_default_config();
                        // Lends the set a buffer that this test owns; edited has to outlive each
                        // save made through it.
                        picture::artwork_sets[0].pixels = edited.data();
                        return picture::save_artwork_set(0) == 0;
                    },
                    [&] { return picture_contents(path); }});
}

TEST_F(SaveFaultsTest, Screenshot) {
    // Bands of colour: a screen that packs small keeps the number of writes, and so of faults, modest.
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) {
        // Twenty bands of 24 rows each, in colours 0 to 19.
        std::memset(platform::screen_row(y), y / 24, platform::SCREEN_WIDTH);
    }
    // cap000 is taken (its PNG twin too): the shot goes to cap001.lbm and cap001.png.
    write_file("cap000.png", "an older shot's twin");
    Writer screenshot = {"screenshot",
                         [&] {
                             // Earlier shots have to go, or the next one would find cap001 taken
                             // and get another number, which the contents below do not look at.
                             std::filesystem::remove("cap001.lbm");
                             std::filesystem::remove("cap001.png");
                             write_seeded_picture("cap000.lbm", 5, 64, 8);
                         },
                         [&] { return picture::save_screenshot().result == picture::PICTURE_WRITTEN; },
                         [&] {
                             // Three parts joined by " / ": the older shot, the new picture and
                             // its PNG twin. The older one is included to show that a new shot
                             // leaves it alone.
                             return picture_contents("cap000.lbm") + " / " + picture_contents("cap001.lbm") + " / " +
                                    png_contents("cap001.png");
                         }};
    // A failure on the way to the PNG may leave the picture whole without it.
    screenshot.prepare();
    // One save without faults is made to learn the complete contents, from which the permitted
    // partial state is derived.
    ASSERT_TRUE(screenshot.save());
    screenshot.partial = screenshot.contents();
    // Keeps the text up to and including the last separator, whose three characters the + 3 steps
    // over, and puts "absent" in place of the PNG digest. A PNG that is there but damaged is thus
    // still a failure.
    screenshot.partial.replace(screenshot.partial.rfind(" / ") + 3, std::string::npos, "absent");
    expect_no_loss(screenshot);
    // prepare never writes this file again, so damage done in any of the rounds above would still
    // be visible here.
    EXPECT_EQ("an older shot's twin", read_file("cap000.png"));
}

TEST_F(SaveFaultsTest, FirstRunArchiveCopy) {
    // The source lies outside the user directory, so clear_user_dir leaves it alone and it has to
    // be written only once.
    const std::string shipped = install.dir().file("shipped.qxl");
    write_archive(shipped, {{0, LEVEL_A}, {2, LEVEL_B}, {4, LEVEL_C}});
    expect_no_loss({"first-run archive copy",
                    [&] { clear_user_dir(); },
                    [&] { return files::copy_file(shipped.c_str(), archive_file().c_str()) == files::COPY_DONE; },
                    [&] { return file_exists(archive_file()) ? archive_contents(archive_file()) : "absent"; }});
}

// Every file in the user directory (and the packs folder in it) as the
// game reads it.
std::string user_files(const std::string& dir) {
    std::string text;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // Only .qxl files count; other files in the directory do not enter the comparison.
        if (entry.is_regular_file() && entry.path().extension() == ".qxl") names.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order, so without sorting the same files could give
    // different texts.
    std::sort(names.begin(), names.end());
    // Names are cut to the part below dir. Each archive_contents call also moves the shared
    // archive path, which stays on the last file in the list.
    for (const std::string& name : names) text += name.substr(dir.size()) + "\n" + archive_contents(name);
    return text;
}

// A shared archive of `levels` shipped levels with their runs.
void write_shared_archive(const std::string& path, int levels) {
    const std::string demo = std::string(QUARRIMOX_DATA_DIR) + "/demo.qxl";
    std::vector<std::pair<int, std::string>> records;
    std::vector<uint8_t> buffer(5000);
    // Each level takes two records, itself and its run: two levels are records 0 to 3.
    for (int record = 0; record < 2 * levels; ++record) {
        const int got = archive::read_archive_record(demo.c_str(), record, buffer.data(), 5000);
        // Each of these records must exist and hold data, so the demo archive needs a run for each
        // level taken from it.
        ASSERT_GT(got, 0);
        records.push_back({record, std::string(buffer.begin(), buffer.begin() + got)});
    }
    write_archive(path, records);
}

void say_nothing(const char*) {}

// An archive of two levels has to come in as a pack. The contents cover all archives below the
// user directory, so neither a half-added pack nor a change to the player's own archive can pass
// unseen.
TEST_F(SaveFaultsTest, PackImport) {
    const std::string shared = install.dir().file("shared.qxl");
    write_shared_archive(shared, 2);
    expect_no_loss({"pack import",
                    [&] {
                        clear_user_dir();
                        write_archive(archive_file(), {{0, LEVEL_A}});
                    },
                    [&] { return archive::import_level_file(shared.c_str(), say_nothing) == archive::IMPORT_PACK_ADDED; },
                    [&] { return user_files(user_dir()); }});
}

// An archive with a single level has to come in as a level, not as a pack. The player's archive
// already holds a level and its run, and both must survive a failed import.
TEST_F(SaveFaultsTest, LevelImport) {
    const std::string shared = install.dir().file("one.qxl");
    write_shared_archive(shared, 1);
    expect_no_loss({"level import",
                    [&] {
                        clear_user_dir();
                        write_archive(archive_file(), {{0, LEVEL_A}, {1, movie_with_score(5, 'm')}});
                    },
                    [&] { return archive::import_level_file(shared.c_str(), say_nothing) == archive::IMPORT_LEVEL_ADDED; },
                    [&] { return user_files(user_dir()); }});
}

}  // namespace

namespace {

// A whole archive of three levels and a best run, and its bytes cut or spoilt
// in the ways a full disk, a copy that stopped or a stray write leave it.
struct DamagedArchive {
    const char* name;
    // Gets the bytes of a whole archive and returns the damaged ones; the original stays as it is
    // for the next kind of damage.
    std::function<std::string(const std::string&)> spoil;
};

std::string overlapping(const std::string& whole) {
    std::string bytes = whole;
    // The header takes 8 bytes and each index entry 8, so record 2's entry starts at 8 + 2 * 8 =
    // 24. Its first four bytes are the start of the record, replaced here by those at offset 8,
    // from record 0's entry.
    bytes.replace(8 + 2 * 8, 4, bytes.substr(8, 4));  // record 2 starts where record 0 does
    return bytes;
}

// The cuts follow the layout: 6 is inside the 8 bytes of the header, 20 is four bytes into the
// second index entry, and 8 + 6 * 8 + 10 = 66 is ten bytes past an index of six entries.
const DamagedArchive DAMAGED_ARCHIVES[] = {
    {"cut inside the header", [](const std::string& b) { return b.substr(0, 6); }},
    {"cut inside the index", [](const std::string& b) { return b.substr(0, 20); }},
    {"cut inside the first record", [](const std::string& b) { return b.substr(0, 8 + 6 * 8 + 10); }},
    {"last byte gone", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"random bytes", [](const std::string& b) {
         std::string r(b.size(), '\0');
         // Computed from the position alone, so the bytes look random but are the same in each
         // run. The first one is 0, not the Q an archive starts with.
         for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>((i * 2654435761u) >> 13);
         return r;
     }},
    {"records overlap", overlapping},
};

}  // namespace

// A damaged archive is never rewritten: every writer says the save failed,
// the log says why, and the bytes stay as they are for the player to recover.
TEST_F(SaveFaultsTest, ADamagedArchiveIsNeverRewritten) {
    const std::string better = movie_with_score(2000, 'b');
    // Points into better, which has to live as long as the saves that use it.
    const auto* movie = reinterpret_cast<const uint8_t*>(better.data());
    struct Save {
        const char* name;
        std::function<bool()> save;
    };
    const Save saves[] = {
        {"best score", [&] { return archive::store_best_run(2, movie, int(better.size())) == archive::BEST_STORED; }},
        {"level editor", [&] {
             return archive::save_level_record(2, reinterpret_cast<const uint8_t*>(LEVEL_C.data()), true) ==
                    archive::LEVEL_SAVED;
         }},
        {"record", [&] { return archive::archive_write_record(7, movie, int(better.size())) == archive::WRITE_DONE; }},
    };
    write_archive(archive_file(), {{0, LEVEL_A}, {2, LEVEL_B}, {3, movie_with_score(1000, 'o')}, {4, LEVEL_C}});
    const std::string whole = read_file(archive_file());
    archive::set_archive_path(archive_file().c_str());
    for (const DamagedArchive& damage : DAMAGED_ARCHIVES) {
        const std::string damaged = damage.spoil(whole);
        for (const Save& s : saves) {
            // Written again for each writer, so that none of them meets what the one before may
            // have done to the file.
            write_file(archive_file(), damaged);
            // Removed so that the lines checked below can only come from this save.
            std::filesystem::remove(install.user_file("ERROR.LOG"));
            EXPECT_FALSE(s.save()) << damage.name << ", " << s.name;
            // Compares raw bytes, because the reader may refuse a damaged file and could then not
            // show whether it changed.
            EXPECT_EQ(damaged, read_file(archive_file())) << damage.name << ", " << s.name;
            EXPECT_FALSE(temporary_files_left(user_dir())) << damage.name << ", " << s.name;
            const std::string log = file_exists(install.user_file("ERROR.LOG")) ? read_file(install.user_file("ERROR.LOG")) : "";
            EXPECT_NE(std::string::npos, log.find("could not save")) << damage.name << ", " << s.name << ": " << log;
            // Two wordings are accepted, since the kinds of damage differ in whether the file can
            // still be told to be an archive.
            EXPECT_TRUE(log.find("damaged") != std::string::npos || log.find("not a level archive") != std::string::npos)
                << damage.name << ", " << s.name << ": " << log;
        }
    }
}

// A save that fails for want of room names the cause in words.
TEST_F(SaveFaultsTest, AFullDiskIsNamedAsTheCause) {
    write_archive(archive_file(), {{0, LEVEL_A}, {2, LEVEL_B}});
    archive::set_archive_path(archive_file().c_str());
    int result = 0;
    {
        // Room for ten bytes, far less than the one level of 180 bytes that is being saved, so the
        // save cannot succeed.
        FaultInjection full(Fault::FULL_DISK, 10);
        result = archive::archive_write_record(4, reinterpret_cast<const uint8_t*>(LEVEL_C.data()), 180);
    }
    EXPECT_NE(archive::WRITE_DONE, result);
    EXPECT_NE(std::string::npos, std::string(archive::describe_write_result(result)).find("No space left on device"))
        << archive::describe_write_result(result);
}

// The error log in every state a user directory may hold it in: a failed save
// (a rename that fails) must leave its line where the player looks, and
// nothing else may suffer.
TEST_F(SaveFaultsTest, TheErrorLogKeepsEveryLineAndHarmsNoOtherFile) {
    const std::string log = install.user_file("ERROR.LOG");
    const std::string other = install.dir().file("other name");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> check;
    };
    // Each case puts a log, or something in its place, before the save and then checks what became
    // of it. Where the path leads to another file or a FIFO, only that object's survival is
    // checked.
    const Case cases[] = {
        {"a log of an earlier run is appended to",
         [&] { write_file(log, "earlier run\n"); },
         [&] {
             // rfind with position 0 matches only at the very start, so this says that the old
             // line is still the first one.
             EXPECT_EQ(0u, read_file(log).rfind("earlier run\n", 0)) << read_file(log);
             EXPECT_NE(std::string::npos, read_file(log).find("could not save")) << read_file(log);
         }},
        {"a full log moves to ERROR.LOG.1",
         [&] { write_file(log, std::string(files::ERROR_LOG_LIMIT - 10, 'x')); },
         [&] {
             // Ten bytes short of the limit there is no room for another message, so the old text
             // has to move to the second file unchanged, and the new log holds only the new lines.
             EXPECT_EQ(std::string(files::ERROR_LOG_LIMIT - 10, 'x'), read_file(log + ".1"));
             EXPECT_NE(std::string::npos, read_file(log).find("could not save")) << read_file(log);
             EXPECT_LT(read_file(log).size(), 1000u);
         }},
        {"a hard-linked log is refused",
         [&] {
             write_file(other, "someone else's\n");
             ASSERT_EQ(0, link(other.c_str(), log.c_str()));
         },
         [&] { EXPECT_EQ("someone else's\n", read_file(other)); }},
        {"a log that is a symbolic link is not followed",
         [&] {
             write_file(other, "someone else's\n");
             std::filesystem::create_symlink(other, log);
         },
         [&] { EXPECT_EQ("someone else's\n", read_file(other)); }},
        {"a FIFO is passed over without waiting",
         [&] { ASSERT_EQ(0, mkfifo(log.c_str(), 0600)); },
         [&] { EXPECT_TRUE(std::filesystem::is_fifo(log)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_user_dir();
        std::filesystem::remove(other);
        std::filesystem::remove(log + ".1");
        write_archive(archive_file(), {{0, LEVEL_A}});
        // An open log would keep writing to the file that is about to be removed. It is closed so
        // that the failed save opens whatever prepare puts there.
        files::close_error_log();
        std::filesystem::remove(log);
        c.prepare();
        archive::set_archive_path(archive_file().c_str());
        int result = 0;
        {
            // Makes the first rename fail, so the save has something to report. The injection ends
            // with the braces, before the checks touch the files.
            FaultInjection rename_fails(Fault::RENAME, 1);
            result = archive::archive_write_record(2, reinterpret_cast<const uint8_t*>(LEVEL_B.data()), 180);
        }
        // Ends the use of this case's log before it is read and before the next case replaces it.
        files::close_error_log();
        EXPECT_NE(archive::WRITE_DONE, result);
        c.check();
    }
    std::filesystem::remove(other);
}

// Two copies of the game logging at once: every line arrives whole.
TEST_F(SaveFaultsTest, LinesOfTwoCopiesNeverCutIntoEachOther) {
    constexpr int LINES = 400;
    // Closed before the fork, so that each child opens the log for itself, as two separate copies
    // of the game would, and does not inherit a shared descriptor.
    files::close_error_log();
    std::vector<pid_t> children;
    for (char mark : {'a', 'b'}) {
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string body(100, mark);
            for (int i = 0; i < LINES; ++i) files::error_log("%c%s%c\n", mark, body.c_str(), mark);
            // _exit ends the child at once. A normal return would carry on with the test run in
            // the child and write out buffers copied from the parent.
            _exit(0);
        }
        children.push_back(pid);
    }
    // Both children must be finished before the log is read, or lines still to come would count as
    // lost.
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    // Only this file is read, so the 800 lines, 82,400 bytes with their line ends, have to stay
    // within the limit at which a log moves to ERROR.LOG.1.
    const std::string text = read_file(install.user_file("ERROR.LOG"));
    int whole = 0;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // A whole line is the mark, 100 letters and the mark again, 102 in all and the same letter
        // throughout. An "a" inside a line of "b" or a wrong length means that two lines were
        // mixed.
        const bool intact = line.size() == 102 && line.find_first_not_of(line[0]) == std::string::npos;
        EXPECT_TRUE(intact) << line;
        whole += intact;
    }
    // The check on each line cannot notice a line that never arrived; the total does.
    EXPECT_EQ(2 * LINES, whole);
}

// A save killed at any moment leaves the old archive or the new one whole;
// the next start removes what the killed save left behind.
TEST_F(SaveFaultsTest, AKilledSaveLeavesOldOrNewAndTheNextStartCleansUp) {
    constexpr int KILLS = 100;
    const std::string big(3000, 'q');
    const std::string new_movie = movie_with_score(700, 'x') + std::string(2000, 'k');
    // Puts the same starting state in place before the counting save and before each kill, and
    // removes temporary files of an earlier round with the rest of the directory.
    auto prepare = [&] {
        clear_user_dir();
        write_archive(archive_file(), {{0, LEVEL_A}, {1, movie_with_score(5, 'm')}, {2, LEVEL_B}, {5, big}});
        write_file(install.user_file("qrmxrc"), "upkey=61\n");
    };
    auto save = [&] {
        archive::set_archive_path(archive_file().c_str());
        return archive::archive_write_record(3, reinterpret_cast<const uint8_t*>(new_movie.data()),
                                             static_cast<int>(new_movie.size())) == archive::WRITE_DONE;
    };
    prepare();
    const std::string old_contents = archive_contents(archive_file());
    int64_t calls = 0;
    {
        FaultInjection counting(Fault::KILL, 0);  // counts, kills nobody
        ASSERT_TRUE(save());
        calls = counting.counts().calls;
    }
    const std::string new_contents = archive_contents(archive_file());
    // With few calls the hundred points would fall on the same places again and again.
    ASSERT_GT(calls, 40);  // the kills fall all along the save

    std::vector<int64_t> points;
    uint32_t seed = 12345;
    for (int k = 0; k < KILLS; ++k) {
        // A linear congruential generator with a fixed seed: for the same number of calls the
        // points are the same in each run, so a failure can be repeated. The shift drops the low
        // bits, which vary least in such a generator, and the remainder plus 1 gives 1 to calls.
        seed = seed * 1103515245u + 12345u;
        points.push_back(1 + static_cast<int64_t>((seed >> 8) % static_cast<uint32_t>(calls)));
    }
    int temporary_left = 0;
    for (int64_t point : points) {
        prepare();
        const pid_t pid = fork();
        if (pid == 0) {
            // Set up in the child only, so the kill ends the copy while the test process goes on
            // to look at the files.
            FaultInjection kill(Fault::KILL, point);
            save();
            _exit(0);  // the point lay past the save's end
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Read before the next start, so this is what the kill itself left and not what a later
        // cleanup made of it.
        const std::string now = archive_contents(archive_file());
        EXPECT_TRUE(now == old_contents || now == new_contents) << "killed at call " << point << ": " << now;
        // Only counted: a temporary file may remain after a kill, as long as the next start
        // removes it.
        temporary_left += temporary_files_left(user_dir());

        files::set_default_config();
        app::setup_data_directory();  // the next start
        EXPECT_FALSE(temporary_files_left(user_dir())) << "killed at call " << point;
        // The cleanup may remove temporary files but must leave the archive as the kill left it,
        // old or new.
        EXPECT_EQ(now, archive_contents(archive_file())) << "killed at call " << point;
    }
    std::printf("[ faults ] %d kills during a save left %d temporary files; none after the next start\n", KILLS,
                temporary_left);
}
