// Level packs: the notes in an archive's trailer, the catalogue and its best
// runs by level content, importing shared archives with proof, and qxtool's
// extract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/level_packs.h"
#include "archive/level_save.h"
#include "archive/pack_import.h"
#include "archive/pack_notes.h"
#include "archive/practice_passes.h"
#include "engine/movie.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

using namespace test_support;

namespace {

// Records in this archive come in pairs: level n is record 2n - 2 and its run is record 2n - 1, so
// level 3 sits at 4 with its run at 5. The record numbers in the tests below all follow from this.
const std::string DEMO_ARCHIVE = std::string(QUARRIMOX_DATA_DIR) + "/demo.qxl";

// One level as the tests pass it around. write_pack turns its place in the list into a level
// number, so the struct carries none itself.
struct Level {
    std::string record;
    std::string run;  // "" without one
};

// A record that is absent and a read that fails both come back as an empty string, so a test
// expecting "" asks whether a record can be read there at all. The buffer must be large enough for
// the longest record used here.
std::string read_record(const std::string& path, int record) {
    std::vector<uint8_t> bytes(5000);
    const int got = archive::read_archive_record(path.c_str(), record, bytes.data(), static_cast<int>(bytes.size()));
    return got > 0 ? std::string(bytes.begin(), bytes.begin() + got) : "";
}

// Shipped level n with its shipped run.
Level shipped(int n) { return {read_record(DEMO_ARCHIVE, 2 * (n - 1)), read_record(DEMO_ARCHIVE, 2 * n - 1)}; }

// The same level without a run.
Level bare(int n) { return {shipped(n).record, ""}; }

// Overwrites the first four bytes of the run, lowest byte first: 999999 is 0x0F423F, so they
// become 3F 42 0F 00. The moves behind them stay as they were, which is how the tests get a run
// whose claimed score its play does not earn. The run must have at least four bytes.
std::string with_score(std::string run, uint32_t score) {
    for (int i = 0; i < 4; ++i) run[i] = static_cast<char>(score >> (8 * i));
    return run;
}

// Goes through the engine's own header reader, so with_score's byte order is checked against the
// engine's. The score comes back unsigned to make sums such as "plus 1000" match with_score's
// parameter.
uint32_t score_of(const std::string& run) {
    return static_cast<uint32_t>(
        engine::read_movie_header(reinterpret_cast<const uint8_t*>(run.data()), static_cast<int>(run.size())).score);
}

// The pointer borrows the string's storage, so the string must outlive the call that uses it. A
// temporary will do inside one expression, but the pointer must not be kept after it.
const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Builds a whole archive from a list of levels. The entries in writes point into the caller's
// strings, which stay alive until write_new_archive returns. Level index i goes to record 2i and
// its run to 2i + 1.
void write_pack(const std::string& path, const std::vector<Level>& levels, const archive::PackNotes* notes = nullptr) {
    std::vector<archive::RecordWrite> writes;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int n = static_cast<int>(i);
        writes.push_back({2 * n, bytes(levels[i].record), static_cast<int>(levels[i].record.size())});
        // A level without a run leaves a gap in the record numbers, so the next level still starts
        // at its even number: with {bare(1), shipped(2)} the records written are 0, 2 and 3.
        if (!levels[i].run.empty()) {
            writes.push_back({2 * n + 1, bytes(levels[i].run), static_cast<int>(levels[i].run.size())});
        }
    }
    // The buffer is shared by all calls and may hold bytes of an earlier pack; trailer_length
    // alone decides how much of it is written, and 0 means no notes.
    static uint8_t trailer[archive::TRAILER_CAPACITY];
    const int trailer_length = notes != nullptr ? archive::format_pack_notes(*notes, trailer) : 0;
    // A fatal assertion leaves this helper but not the test that called it, so after a failed
    // write the test goes on and may report further failures that follow from the first.
    ASSERT_EQ(archive::WRITE_DONE, archive::write_new_archive(path.c_str(), writes.data(),
                                                              static_cast<int>(writes.size()), trailer, trailer_length));
}

// Starts from zeroed notes, so levels past the end of names keep an empty name. There must be no
// more names than level_names has room for.
archive::PackNotes named(const char* title, std::vector<const char*> names) {
    archive::PackNotes notes{};
    archive::set_note_text(notes.title, title, static_cast<int>(std::strlen(title)));
    for (size_t i = 0; i < names.size(); ++i) {
        archive::set_note_text(notes.level_names[i], names[i], static_cast<int>(std::strlen(names[i])));
    }
    return notes;
}

// The import reports through a plain function pointer that carries no test object, so its lines
// are gathered in this global. It keeps growing until a test clears it, which matters wherever two
// imports could give similar messages.
std::vector<std::string> said;
// Copies the line, so the text need not stay valid once the callback returns.
void collect(const char* line) { said.push_back(line); }

// Both texts have to stand in the same line. A level named in one message and "dropped" in another
// do not add up to a match.
bool said_with(const std::string& a, const std::string& b = "") {
    return std::any_of(said.begin(), said.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

// Directory order is unspecified, so the names are sorted to make them comparable. A missing
// directory gives the same empty list as an empty one, so the tests need not care whether the
// import has created the packs folder.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class LevelPacksTest : public testing::Test {
protected:
    // The messages outlive a test, so they are cleared first. The player starts with two levels
    // and no runs: the next level added becomes number 3, in records 4 and 5, and a run stored for
    // level 1 or 2 must have come from the test itself.
    void SetUp() override {
        said.clear();
        std::filesystem::create_directory(user_dir());
        write_pack(player_levels(), {bare(1), bare(2)});
    }
    std::string user_dir() const { return install.dir().path() + "/.quarrimox"; }
    std::string player_levels() const { return install.user_file("levels.qxl"); }
    std::string packs_dir() const { return install.user_file("packs"); }
    // Files to import lie at the top of the scratch install, outside the player's folder. Relative
    // names given to qxtool are found here too.
    std::string incoming(const std::string& name) const { return install.dir().file(name); }

    ScratchInstall install;
};

TEST(PackNotes, RideBehindTheRecordsThroughRewritesAndOldReadersSeeOnlyTheRecords) {
    ScratchDir dir;
    const std::string path = dir.file("pack.qxl");
    // The empty name in the middle shows that names are kept by level number and do not close up
    // when one is missing.
    const archive::PackNotes notes = named("Deep Seams", {"Shaft", "", "Gallery"});
    write_pack(path, {shipped(1), shipped(2), shipped(3)}, &notes);

    // A score of 1 makes this run differ from the one already in the file, so reading it back
    // proves that the record was really replaced.
    const std::string best = with_score(shipped(2).run, 1);
    // The write and the save below take no path; they work on the archive set here, so this must
    // come before them.
    archive::set_archive_path(path.c_str());
    // Record 3 is the run of level 2. Writing it rewrites an archive with a trailer, and the notes
    // have to come through that.
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(3, bytes(best), static_cast<int>(best.size())));

    archive::PackNotes read{};
    archive::read_pack_notes(path.c_str(), &read);
    EXPECT_STREQ("Deep Seams", read.title);
    EXPECT_STREQ("Shaft", read.level_names[0]);
    EXPECT_STREQ("", read.level_names[1]);
    EXPECT_STREQ("Gallery", read.level_names[2]);
    EXPECT_EQ(shipped(3).record, read_record(path, 4));
    EXPECT_EQ(best, read_record(path, 3));
    // Three levels use records 0 to 5, so 6 is the first number behind them, where a reader that
    // took the trailer for a record would find it.
    EXPECT_EQ("", read_record(path, 6)) << "the notes are no record";

    // The editor's save over level 1 takes its name away with its run.
    ASSERT_EQ(archive::LEVEL_SAVED, archive::save_level_record(1, bytes(shipped(5).record), true));
    // The same struct is read into again and still holds "Shaft" from before, so the empty name
    // below also shows that old contents are overwritten.
    archive::read_pack_notes(path.c_str(), &read);
    EXPECT_STREQ("Deep Seams", read.title);
    EXPECT_STREQ("", read.level_names[0]);
    EXPECT_STREQ("Gallery", read.level_names[2]);

    // What only looks like a trailer (its length runs into the records) is none.
    std::string damaged = read_file(path);
    damaged[damaged.size() - 8] = 0x7f;
    write_file(path, damaged);
    // read still holds "Deep Seams", so a reader that gave up without clearing the struct would
    // fail here.
    archive::read_pack_notes(path.c_str(), &read);
    EXPECT_STREQ("", read.title);
}

// Blanks at both ends go, control characters turn into question marks one for one, and text that
// is too long is cut to fit rather than refused.
TEST(PackNotes, TextIsCutToPrintableCharacters) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"  Quarry  ", "Quarry"},
        {"tab\there\x01", "tab?here?"},
        {std::string(60, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        // The buffer is left uninitialised on purpose of the comparison: it holds only if
        // set_note_text writes the terminating zero itself, also for the text that is cut.
        char out[archive::NOTE_TEXT_CAPACITY];
        archive::set_note_text(out, c.in.data(), static_cast<int>(c.in.size()));
        EXPECT_STREQ(c.out, out) << c.in;
    }
}

TEST_F(LevelPacksTest, ForgedRunIsDroppedAndNamedTheRestComeIn) {
    Level forged = shipped(2);
    // The moves are those of the shipped run, but the claim is 1000 points higher, so playing the
    // run back cannot confirm it.
    forged.run = with_score(forged.run, score_of(forged.run) + 1000);
    const archive::PackNotes notes = named("Three Shafts", {"First", "Second", "Third"});
    write_pack(incoming("three.qxl"), {shipped(1), forged, shipped(3)}, &notes);

    ASSERT_EQ(archive::IMPORT_PACK_ADDED, archive::import_level_file(incoming("three.qxl").c_str(), collect));
    EXPECT_TRUE(said_with("level 2 (Second)", "dropped")) << said.front();
    EXPECT_FALSE(said_with("level 1")) << "proven runs pass silently";

    const std::string pack = packs_dir() + "/three.qxl";
    // Records 1, 3 and 5 are the runs of levels 1, 2 and 3. Dropping the middle one must leave the
    // others at their numbers.
    EXPECT_EQ(shipped(1).run, read_record(pack, 1));
    EXPECT_EQ("", read_record(pack, 3)) << "the forged run stays out";
    EXPECT_EQ(shipped(3).run, read_record(pack, 5));
    EXPECT_EQ(forged.record, read_record(pack, 2)) << "the level itself comes in";
    archive::LevelPack described;
    ASSERT_TRUE(archive::describe_pack(archive::PACK_IMPORTED, pack.c_str(), &described));
    EXPECT_STREQ("Three Shafts", described.title);
    EXPECT_EQ(3, described.level_count);
    // A level counts as solved when it has a run. Level 1 kept its run and level 2 lost its forged
    // one, so 2 is the first unsolved even though level 3 has a run.
    EXPECT_EQ(2, archive::first_unsolved_pack_level(described));
}

TEST_F(LevelPacksTest, RefusedFilesChangeNothing) {
    // Both halves of each byte are checked, and any half equal to 9 is cleared: 0x92 becomes 0x02
    // and 0x29 becomes 0x20. For 0x99 the first test leaves 0x09, which the second then clears to
    // 0x00, so the order of the two does no harm.
    Level no_digger = shipped(1);
    for (char& c : no_digger.record) {
        if ((c & 0xf0) == 0x90) c = static_cast<char>(c & 0x0f);
        if ((c & 0x0f) == 0x09) c = static_cast<char>(c & 0xf0);
    }
    const Level short_record = {shipped(1).record.substr(0, 100), ""};
    struct Case {
        const char* name;
        std::vector<Level> levels;  // empty: the file holds `text`
        std::string text;
        const char* message;
    };
    // The last two files begin with a good level and go wrong at the second, so a half import
    // would show. The explicit length of 8 keeps the zero bytes after the first four letters,
    // where a plain C string would end.
    const Case cases[] = {
        {"text.qxl", {}, "just some text, no archive at all", "is not a level archive"},
        {"tiny.qxl", {}, "QR", "is not a level archive"},
        {"empty.qxl", {}, std::string("QRMX\0\0\0\0", 8), "holds no levels"},
        {"broken.qxl", {shipped(2), no_digger}, "", "level 2 cannot be played"},
        {"cut.qxl", {shipped(2), short_record}, "", "level 2 is not a level record"},
    };
    // Taken once before all the cases and compared byte for byte at the end, so a change made by
    // any one of the refused files is caught.
    const std::string before = read_file(player_levels());
    for (const Case& c : cases) {
        // Without this a message left by an earlier case could satisfy the check of a later one.
        said.clear();
        if (c.levels.empty()) {
            write_file(incoming(c.name), c.text);
        } else {
            write_pack(incoming(c.name), c.levels);
        }
        EXPECT_EQ(archive::IMPORT_REFUSED, archive::import_level_file(incoming(c.name).c_str(), collect)) << c.name;
        EXPECT_TRUE(said_with(c.message, "nothing imported")) << c.name << ": " << (said.empty() ? "" : said[0]);
    }
    said.clear();
    // A path that names a directory is refused with a message of its own, before the contents come
    // into question.
    EXPECT_EQ(archive::IMPORT_REFUSED, archive::import_level_file(install.dir().path().c_str(), collect));
    EXPECT_TRUE(said_with("is a directory, not a regular file"));
    EXPECT_EQ(archive::IMPORT_REFUSED, archive::import_level_file(incoming("missing.qxl").c_str(), collect));
    EXPECT_EQ(before, read_file(player_levels()));
    EXPECT_TRUE(files_in(packs_dir()).empty());
}

TEST_F(LevelPacksTest, AClashGetsANewNameAndTitleAndOverwritesNothing) {
    const archive::PackNotes notes = named("Twins", {});
    write_pack(incoming("twins.qxl"), {shipped(3), shipped(4)}, &notes);
    ASSERT_EQ(archive::IMPORT_PACK_ADDED, archive::import_level_file(incoming("twins.qxl").c_str(), collect));
    // Kept from before the second import, to show that the clash leaves the first pack's bytes
    // alone.
    const std::string first = read_file(packs_dir() + "/twins.qxl");
    ASSERT_EQ(archive::IMPORT_PACK_ADDED, archive::import_level_file(incoming("twins.qxl").c_str(), collect));

    // The hyphen sorts before the full stop, so "twins-2.qxl" comes first. The catalogue lists the
    // two packs in that order as well, which is why "Twins (2)" stands at index 1 below.
    EXPECT_EQ((std::vector<std::string>{"twins-2.qxl", "twins.qxl"}), files_in(packs_dir()));
    EXPECT_EQ(first, read_file(packs_dir() + "/twins.qxl"));
    archive::PackCatalogue catalogue;
    archive::find_level_packs(&catalogue);
    // Fatal, because the lines below read entries 0 to 2.
    ASSERT_EQ(3, catalogue.count) << "your levels and the two imports (no shipped pack here)";
    EXPECT_EQ(archive::PACK_PLAYER, catalogue.packs[0].kind);
    EXPECT_STREQ("Your levels", catalogue.packs[0].title);
    EXPECT_STREQ("Twins (2)", catalogue.packs[1].title);
    EXPECT_STREQ("Twins", catalogue.packs[2].title);
}

TEST_F(LevelPacksTest, PackFileNamesComeOnlyFromTheFileNameGivenHere) {
    // The title holds path steps. If it took part in naming the file, the pack would land outside
    // the packs folder or under another name.
    const archive::PackNotes notes = named("../../escape", {});
    write_pack(incoming("we ird;name.qxl"), {shipped(3), shipped(4)}, &notes);
    ASSERT_EQ(archive::IMPORT_PACK_ADDED, archive::import_level_file(incoming("we ird;name.qxl").c_str(), collect));
    EXPECT_EQ(std::vector<std::string>{"we_ird_name.qxl"}, files_in(packs_dir()));
    // The top folder must hold just the player's folder and the incoming file, so nothing was
    // written beside them under a name taken from the title.
    EXPECT_EQ((std::vector<std::string>{".quarrimox", "we ird;name.qxl"}), files_in(install.dir().path()));
}

TEST_F(LevelPacksTest, OneLevelJoinsYourLevelsOrImprovesTheBestOfTheSameLevel) {
    // A new level goes after the last one, with its run.
    write_pack(incoming("one.qxl"), {shipped(5)});
    ASSERT_EQ(archive::IMPORT_LEVEL_ADDED, archive::import_level_file(incoming("one.qxl").c_str(), collect));
    // The player had two levels, so the new one is level 3: its record is 4 and its run is 5.
    EXPECT_EQ(shipped(5).record, read_record(player_levels(), 4));
    EXPECT_EQ(shipped(5).run, read_record(player_levels(), 5));

    // The same level again with a lower proven run keeps the best; a forged
    // higher one is dropped, not believed.
    Level worse = shipped(5);
    // Replaces the player's archive with one whose level 3 already has a best of 999999, so the
    // run in again.qxl ranks below it.
    write_pack(player_levels(), {bare(1), bare(2), {shipped(5).record, with_score(shipped(5).run, 999999)}});
    write_pack(incoming("again.qxl"), {worse});
    EXPECT_EQ(archive::IMPORT_NOTHING_NEW, archive::import_level_file(incoming("again.qxl").c_str(), collect));
    // Level 1 has no best here, so a forged run that was believed would be stored at once. That
    // record 1 stays empty shows the proof is checked before scores are compared.
    Level forged = {shipped(1).record, with_score(shipped(1).run, 999999)};
    write_pack(incoming("forged.qxl"), {forged});
    said.clear();
    EXPECT_EQ(archive::IMPORT_NOTHING_NEW, archive::import_level_file(incoming("forged.qxl").c_str(), collect));
    EXPECT_TRUE(said_with("level 1", "dropped"));
    EXPECT_EQ("", read_record(player_levels(), 1));

    // A proven run of a level without a best becomes its best.
    write_pack(incoming("proof.qxl"), {shipped(2)});
    // Level 2 is known but has no run, so nothing is added to the list; the run goes into record 3
    // of the level already there.
    EXPECT_EQ(archive::IMPORT_RUN_MERGED, archive::import_level_file(incoming("proof.qxl").c_str(), collect));
    EXPECT_EQ(shipped(2).run, read_record(player_levels(), 3));
    EXPECT_TRUE(files_in(packs_dir()).empty());
}

TEST_F(LevelPacksTest, AShippedRunNoBetterThanTheBestYourLevelsKeepIsNoNewBest) {
    // The catalogue finds the shipped pack in this data folder. It then comes first, ahead of the
    // player's levels, which is why the tests with a data folder expect PACK_SHIPPED at index 0.
    std::filesystem::create_directory(install.dir().file("data"));
    const std::string shipped_pack = install.dir().file("data/levels.qxl");
    write_pack(shipped_pack, {bare(1), bare(2)});
    write_pack(player_levels(), {bare(1), shipped(2)});  // the old copy holds level 2's best
    archive::PackCatalogue catalogue;
    archive::find_level_packs(&catalogue);
    ASSERT_EQ(archive::PACK_SHIPPED, catalogue.packs[0].kind);
    // A reference into the catalogue, which therefore has to stay alive and unchanged while pack
    // is used.
    const archive::LevelPack& pack = catalogue.packs[0];
    const std::string run = shipped(2).run;
    const uint32_t kept = score_of(run);
    // The order matters, as each case meets what the one before left behind. The lower and the
    // equal score must store nothing, so that the last is still measured against the 50 points
    // lower best in the player's levels.
    const struct {
        uint32_t score;
        archive::StoreResult result;
    } cases[] = {
        {kept - 50, archive::BEST_NOT_BETTER},
        {kept, archive::BEST_EQUALLED},
        {kept + 50, archive::BEST_STORED},
    };
    for (const auto& c : cases) {
        // The moves are the same in all three cases; the results differ by the score at the front
        // alone.
        const std::string played = with_score(run, c.score);
        EXPECT_EQ(c.result, archive::store_pack_best_run(pack, 2, bytes(played), static_cast<int>(played.size())))
            << c.score;
    }
    archive::BestRecord best;
    ASSERT_TRUE(archive::read_pack_best(pack, 2, &best));
    EXPECT_EQ(static_cast<int32_t>(kept + 50), best.score);
}

TEST_F(LevelPacksTest, ABestFollowsItsLevelAcrossARenumberedShippedPack) {
    std::filesystem::create_directory(install.dir().file("data"));
    const std::string shipped_pack = install.dir().file("data/levels.qxl");
    // Shipped level 4 is number 2 of this pack. The run below is stored for that number, but
    // should belong to the level's content.
    write_pack(shipped_pack, {bare(3), bare(4)});
    archive::PackCatalogue catalogue;
    archive::find_level_packs(&catalogue);
    ASSERT_EQ(archive::PACK_SHIPPED, catalogue.packs[0].kind);
    // A copy, since describe_pack later fills it anew for the changed file.
    archive::LevelPack pack = catalogue.packs[0];
    const std::string run = shipped(4).run;
    ASSERT_EQ(archive::BEST_STORED, archive::store_pack_best_run(pack, 2, bytes(run), static_cast<int>(run.size())));
    EXPECT_EQ(archive::BEST_EQUALLED,
              archive::store_pack_best_run(pack, 2, bytes(run), static_cast<int>(run.size())));

    // The next version of the game: level 4 moved to number 1, level 3 changed.
    write_pack(shipped_pack, {bare(4), bare(6), bare(3)});
    ASSERT_TRUE(archive::describe_pack(archive::PACK_SHIPPED, shipped_pack.c_str(), &pack));
    archive::BestRecord best;
    // Number 1 now has the content that was number 2 when the run was stored, so its best has
    // moved along with it.
    ASSERT_TRUE(archive::read_pack_best(pack, 1, &best));
    EXPECT_EQ(static_cast<int32_t>(score_of(run)), best.score);
    // Number 2 now holds shipped level 6, which has no best yet. A best filed under its number
    // would wrongly turn up here.
    EXPECT_FALSE(archive::read_pack_best(pack, 2, &best));
    EXPECT_FALSE(archive::read_pack_best(pack, 3, &best));
    // The player's levels, once a copy of the shipped pack, still count.
    write_pack(player_levels(), {bare(1), shipped(6)});
    ASSERT_TRUE(archive::read_pack_best(pack, 2, &best));
    EXPECT_EQ(static_cast<int32_t>(score_of(shipped(6).run)), best.score);
    // Number 1 has its stored best and number 2 counts through the player's copy, found by
    // content, so 3 is the first left.
    EXPECT_EQ(3, archive::first_unsolved_pack_level(pack));
    EXPECT_EQ("", read_record(shipped_pack, 1)) << "the shipped pack is never written";
}

TEST_F(LevelPacksTest, APracticePassFollowsItsLevelAndSurvivesADamagedFile) {
    std::filesystem::create_directory(install.dir().file("data"));
    const std::string shipped_pack = install.dir().file("data/levels.qxl");
    write_pack(shipped_pack, {bare(3), bare(4), bare(5)});
    archive::PackCatalogue catalogue;
    archive::find_level_packs(&catalogue);
    archive::LevelPack pack = catalogue.packs[0];
    ASSERT_EQ(archive::PACK_SHIPPED, pack.kind);
    ASSERT_TRUE(archive::record_practice_pass(pack, 1));
    // The second pass of the same level must succeed without adding a line.
    ASSERT_TRUE(archive::record_practice_pass(pack, 1));
    ASSERT_TRUE(archive::record_practice_pass(pack, 2));
    // The passes lie beside the pack's bests, under the same path with a suffix, so they are kept
    // apart from the runs.
    const std::string passes = std::string(archive::pack_bests_path(pack)) + archive::PRACTICE_PASSES_SUFFIX;
    // A line takes 17 bytes. Three passes of two levels give 34 bytes; a repeated line would make
    // it 51.
    EXPECT_EQ(2u * 17u, read_file(passes).size()) << "one line a level, however often passed";
    EXPECT_EQ(3, archive::first_unsolved_pack_level(pack));
    EXPECT_EQ("", read_record(archive::pack_bests_path(pack), 1)) << "a practice pass stores no run";

    // The next version of the game: level 4 moved to number 1, level 3 changed.
    write_pack(shipped_pack, {bare(4), bare(6), bare(5)});
    ASSERT_TRUE(archive::describe_pack(archive::PACK_SHIPPED, shipped_pack.c_str(), &pack));
    archive::PracticePasses read{};
    archive::read_practice_passes(pack, &read);
    // The pass was recorded for number 2, whose content is now number 1. Number 2 holds a level
    // never passed, so the select would open there.
    EXPECT_TRUE(archive::pack_level_passed(pack, read, 1));
    EXPECT_FALSE(archive::pack_level_passed(pack, read, 2));
    EXPECT_EQ(2, archive::first_unsolved_pack_level(pack));

    // A damaged line loses only itself; one more pass writes the file whole again.
    write_file(passes, read_file(passes).substr(0, 17) + "not a hash\n\x01\x02");
    archive::read_practice_passes(pack, &read);
    EXPECT_EQ(1, read.count);
    ASSERT_TRUE(archive::record_practice_pass(pack, 3));
    archive::read_practice_passes(pack, &read);
    // The intact line and the new pass make two. The size of 34 bytes shows that the rewrite left
    // the damaged text out.
    EXPECT_EQ(2, read.count);
    EXPECT_EQ(2u * 17u, read_file(passes).size());

    // A place that cannot take the file refuses the pass and keeps what is there.
    std::filesystem::remove(passes);
    // A directory under the file's own name makes the write fail, whatever rights the test runs
    // with.
    std::filesystem::create_directory(passes);
    EXPECT_FALSE(archive::record_practice_pass(pack, 2));
    EXPECT_TRUE(std::filesystem::is_directory(passes));
}

TEST_F(LevelPacksTest, ExtractWritesOneLevelWithItsRunThatImportsAsProof) {
    const archive::PackNotes notes = named("Shipped", {"One", "Two", "Three"});
    write_pack(install.dir().file("source.qxl"), {shipped(1), shipped(2), shipped(3)}, &notes);
    const ToolRun run = qxtool("extract --level 3 --archive source.qxl -o three.qxl");
    ASSERT_EQ(0, run.status);
    // The level taken out becomes number 1 of the new archive, so its records are 0 and 1, not the
    // 4 and 5 it had in the source.
    EXPECT_EQ(shipped(3).record, read_record(incoming("three.qxl"), 0));
    EXPECT_EQ(shipped(3).run, read_record(incoming("three.qxl"), 1));
    EXPECT_EQ("", read_record(incoming("three.qxl"), 2));
    archive::PackNotes read{};
    archive::read_pack_notes(incoming("three.qxl").c_str(), &read);
    // The name moves with the level, from index 2 in the source to index 0.
    EXPECT_STREQ("Three", read.level_names[0]);

    const ToolRun imported = qxtool("import three.qxl");
    EXPECT_EQ(0, imported.status);
    EXPECT_EQ(shipped(3).record, read_record(player_levels(), 4));
    EXPECT_EQ(shipped(3).run, read_record(player_levels(), 5));
    // The import joins the level as number 3 of the player's levels, so its name goes back to
    // index 2.
    archive::read_pack_notes(player_levels().c_str(), &read);
    EXPECT_STREQ("Three", read.level_names[2]) << "the level keeps its name among your levels";
    // A file that cannot be imported ends with status 1, an argument out of range with 2. Level
    // numbers start at 1, so level 0 is such an argument.
    EXPECT_EQ(1, qxtool("import nothing-here.qxl").status);
    EXPECT_EQ(2, qxtool("extract --level 0 -o x.qxl").status);
}

}  // namespace
