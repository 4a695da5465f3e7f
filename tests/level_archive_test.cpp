/*
 * Tests the file that stores numbered records: four letters of magic, a big-endian count, an
 * offset and a length of four bytes each per record, then the data. Each test starts with an empty
 * archive in a scratch directory, works on it mostly through the write and read helpers, and often
 * inspects the raw bytes. A write builds a temporary file under a lock and renames it over the
 * archive, which is why a failed write is expected to leave the old bytes in place. Damage is
 * answered with a result code and no rewrite.
 */
#include "archive/level_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fault_injection.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// The length is given because the text would otherwise end at its first zero byte. The count of 0
// makes this an archive without entries.
const std::string EMPTY_ARCHIVE("QRMX\0\0\0\0", 8);

uint32_t be32(const std::string& bytes, size_t at) {
    // Going through uint8_t first keeps bytes from 0x80 up from turning negative where char is
    // signed. The bytes 00 00 02 01 give 513.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

std::string be32_bytes(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

class LevelArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        write_file(archive(), EMPTY_ARCHIVE);
        archive::set_archive_path(archive().c_str());
    }

    std::string archive() const { return install.user_file("levels.qxl"); }
    bool temporary_files_left() const {
        for (const auto& entry : std::filesystem::directory_iterator(install.dir().path() + "/.quarrimox")) {
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
        }
        return false;
    }

    int write(int record, const std::string& data) {
        return archive::archive_write_record(record, reinterpret_cast<const uint8_t*>(data.data()),
                                             static_cast<int>(data.size()));
    }

    // The record's bytes, or the read's result as text when it is not positive.
    std::string read(int record, int capacity = 4116) {
        // One spare byte keeps the buffer from being empty when a test passes a capacity of 0.
        std::vector<uint8_t> buffer(capacity + 1);
        const int got = archive::archive_read_record(record, buffer.data(), capacity);
        if (got <= 0) return "result " + std::to_string(got);
        return std::string(buffer.begin(), buffer.begin() + got);
    }

    ScratchInstall install;
    // Declared after install, whose path it needs, since members are initialised in order of
    // declaration. It runs before SetUp, which writes the archive into this directory.
    bool made_dir = std::filesystem::create_directory(install.dir().path() + "/.quarrimox");
};

TEST_F(LevelArchiveTest, RecordsReadBackAndMissingOnesReadAsZero) {
    ASSERT_EQ(0, write(0, "level one"));
    ASSERT_EQ(0, write(3, "movie"));
    EXPECT_EQ("level one", read(0));
    EXPECT_EQ("movie", read(3));
    EXPECT_EQ("result 0", read(1));    // empty entry
    EXPECT_EQ("result 0", read(4));    // beyond N
    EXPECT_EQ("result 0", read(0, 0)); // no room
    EXPECT_EQ("level", read(0, 5));    // short read: exactly the capacity
    EXPECT_EQ(4u, be32(read_file(archive()), 4));
}

TEST_F(LevelArchiveTest, GrowingTheIndexLeavesEmptyEntriesAndKeepsRecords) {
    for (int record : {0, 2, 4, 6, 8, 9}) ASSERT_EQ(0, write(record, "record" + std::to_string(record)));
    ASSERT_EQ(10u, be32(read_file(archive()), 4));

    // Going from 10 to 19 entries moves the start of the data from byte 88 to byte 160, so the
    // stored offset of each kept record has to grow by 72.
    ASSERT_EQ(0, write(18, "level ten"));

    const std::string bytes = read_file(archive());
    EXPECT_EQ(19u, be32(bytes, 4));
    for (int entry = 10; entry <= 17; ++entry) {
        // Entry n lies at byte 8 * (n + 1), after the 8 header bytes; entry 10 has its offset at
        // 88 and its length at 92.
        EXPECT_EQ(0u, be32(bytes, 8 * (entry + 1))) << entry;
        EXPECT_EQ(0u, be32(bytes, 8 * (entry + 1) + 4)) << entry;
    }
    for (int record : {0, 2, 4, 6, 8, 9}) EXPECT_EQ("record" + std::to_string(record), read(record));
    EXPECT_EQ("level ten", read(18));
    // The data region starts right after the index and has no gaps.
    EXPECT_EQ(8u * 20, be32(bytes, 8));
    // Entry 18 lies at byte 152. The data is six records of 7 bytes and then the 9 of the last
    // one, so the file is 211 bytes long and this offset is 202.
    EXPECT_EQ(bytes.size() - 9, be32(bytes, 8 * 19));
}

TEST_F(LevelArchiveTest, RewritingMovesTheRecordToTheEnd) {
    ASSERT_EQ(0, write(0, "AAA"));
    ASSERT_EQ(0, write(1, "BBBB"));
    ASSERT_EQ(0, write(2, "CC"));
    ASSERT_EQ(0, write(0, "ZZZZZ"));
    const std::string bytes = read_file(archive());
    // Three entries end the index at byte 32. The old AAA is gone, the others close up and the new
    // bytes follow them.
    EXPECT_EQ("BBBBCCZZZZZ", bytes.substr(8 * 4));
    EXPECT_EQ("ZZZZZ", read(0));
    EXPECT_EQ("BBBB", read(1));
    EXPECT_EQ("CC", read(2));
}

TEST_F(LevelArchiveTest, LengthZeroDeletesAndStillGrowsTheIndex) {
    ASSERT_EQ(0, write(0, "AAA"));
    ASSERT_EQ(0, write(1, "BB"));
    ASSERT_EQ(0, write(0, ""));
    EXPECT_EQ("result 0", read(0));
    EXPECT_EQ("BB", read(1));
    ASSERT_EQ(0, write(5, ""));
    EXPECT_EQ(6u, be32(read_file(archive()), 4));
    EXPECT_EQ("BB", read(1));
}

TEST_F(LevelArchiveTest, BadRecordNumbersAreRefusedBeforeAnyFileIsTouched) {
    std::filesystem::remove(archive());
    EXPECT_EQ(archive::WRITE_BAD_RECORD, write(512, "x"));
    EXPECT_EQ(archive::WRITE_BAD_RECORD, write(-1, "x"));
    EXPECT_FALSE(file_exists(archive() + ".lock"));
    // A missing archive is an error; the write does not create one.
    EXPECT_EQ(archive::WRITE_CANNOT_OPEN, write(0, "x"));
    EXPECT_EQ("result -1", read(0));
}

TEST_F(LevelArchiveTest, DamagedHeadersGiveTheirResultsAndAreNeverModified) {
    struct Case {
        std::string content;
        int read_result;
        int write_result;
    };
    // The third case is valid but for its magic: one entry, offset 16, length 1, and that one byte
    // of data.
    const Case cases[] = {
        {"", archive::READ_SHORT_HEADER, archive::WRITE_SHORT_HEADER},
        {"QRMX\0\0\0", archive::READ_SHORT_HEADER, archive::WRITE_SHORT_HEADER},
        {std::string("QRMZ\0\0\0\1\0\0\0\x10\0\0\0\1x", 17), archive::READ_BAD_MAGIC, archive::WRITE_BAD_MAGIC},
        // An index announcing more entries than the writer's table holds.
        {"QRMX" + be32_bytes(513), archive::READ_INDEX_TOO_LARGE, archive::WRITE_INDEX_TOO_LARGE},
        {"QRMX" + be32_bytes(0x7fffffff), archive::READ_INDEX_TOO_LARGE, archive::WRITE_INDEX_TOO_LARGE},
    };
    for (const Case& c : cases) {
        write_file(archive(), c.content);
        EXPECT_EQ("result " + std::to_string(c.read_result), read(0)) << c.content.size();
        EXPECT_EQ(c.write_result, write(0, "new")) << c.content.size();
        EXPECT_EQ(c.content, read_file(archive()));
    }
}

// An archive cut short anywhere is damaged as a whole: no record of it reads
// as missing (a level would seem unsolved) and no rewrite spreads the loss.
TEST_F(LevelArchiveTest, AnArchiveCutShortIsDamagedAndNeverRewritten) {
    ASSERT_EQ(0, write(0, "first record"));
    ASSERT_EQ(0, write(1, "second"));
    const std::string bytes = read_file(archive());
    // The whole archive is 42 bytes: 24 of header and index, then 12 and 6 of data. Losing 3
    // leaves 39, so record 1 would end past the file although record 0 is whole; reading record 0
    // must fail all the same.
    const std::string cases[] = {
        bytes.substr(0, bytes.size() - 3),  // "second" loses its tail
        bytes.substr(0, 12),                // the index itself is cut
        "QRMX" + be32_bytes(1) + be32_bytes(100000) + be32_bytes(10),  // an offset far beyond the end
    };
    for (const std::string& cut : cases) {
        write_file(archive(), cut);
        for (int record : {0, 1, 5}) EXPECT_EQ("result " + std::to_string(archive::READ_CUT_SHORT), read(record));
        EXPECT_EQ(archive::WRITE_CUT_SHORT, write(2, "x"));
        EXPECT_EQ(archive::READ_CUT_SHORT, archive::check_archive(archive().c_str()));
        EXPECT_EQ(cut, read_file(archive()));
        EXPECT_FALSE(temporary_files_left());
    }
    EXPECT_NE(std::string::npos, std::string(archive::describe_read_result(archive::READ_CUT_SHORT)).find("cut short"));
}

TEST_F(LevelArchiveTest, FailedStepsLeaveTheArchiveAloneAndNoTemporaryFile) {
    ASSERT_EQ(0, write(0, "keep me"));
    const std::string before = read_file(archive());
    struct Case {
        Fault fault;
        int nth;
        int result;
    };
    // nth picks which call of that kind fails, so the three opens tell the steps of one write
    // apart.
    const Case cases[] = {
        {Fault::OPEN, 1, archive::WRITE_CANNOT_LOCK},         // the lock file
        {Fault::OPEN, 2, archive::WRITE_CANNOT_OPEN},         // the archive
        {Fault::OPEN, 3, archive::WRITE_CANNOT_CREATE_TEMP},  // the temporary file
        {Fault::WRITE, 1, archive::WRITE_IO_FAILED},
        {Fault::FSYNC, 1, archive::WRITE_IO_FAILED},
        {Fault::CLOSE, 1, archive::WRITE_IO_FAILED},
        {Fault::RENAME, 1, archive::WRITE_RENAME_FAILED},
        {Fault::FULL_DISK, 10, archive::WRITE_IO_FAILED},
    };
    for (const Case& c : cases) {
        {
            // Lives in its own block so that the fault is gone before the checks below read the
            // archive and the directory.
            FaultInjection injection(c.fault, c.nth);
            EXPECT_EQ(c.result, write(0, "lost")) << fault_name(c.fault);
        }
        EXPECT_EQ(before, read_file(archive())) << fault_name(c.fault);
        EXPECT_FALSE(temporary_files_left()) << fault_name(c.fault);
    }
}

TEST_F(LevelArchiveTest, SeveralRecordsChangeInOneRewrite) {
    ASSERT_EQ(0, write(0, "old level"));
    ASSERT_EQ(0, write(1, "old movie"));
    ASSERT_EQ(0, write(2, "other"));
    archive::ArchiveLock lock;
    ASSERT_EQ(archive::WRITE_DONE, archive::lock_archive(&lock));
    const std::string level = "new level";
    // Record 0 gets its 9 bytes and record 1 is deleted by length 0, both in one rewrite under the
    // one lock.
    const archive::RecordWrite writes[] = {{0, reinterpret_cast<const uint8_t*>(level.data()), 9}, {1, nullptr, 0}};
    EXPECT_EQ(archive::WRITE_DONE, archive::archive_write_records(lock, writes, 2));
    const archive::RecordWrite twice[] = {{2, nullptr, 0}, {2, nullptr, 0}};
    EXPECT_EQ(archive::WRITE_BAD_RECORD, archive::archive_write_records(lock, twice, 2));
    archive::unlock_archive(&lock);
    EXPECT_EQ("new level", read(0));
    EXPECT_EQ("result 0", read(1));
    EXPECT_EQ("other", read(2));
    EXPECT_EQ("othernew level", read_file(archive()).substr(8 * 4));

    // Without the lock nothing is written.
    EXPECT_EQ(archive::WRITE_CANNOT_LOCK, archive::archive_write_records(lock, writes, 2));
}

TEST_F(LevelArchiveTest, OverlappingRecordsAreNotRewritten) {
    // Records 0 and 1 share their bytes: only a damaged archive looks like this.
    const std::string damaged = "QRMX" + be32_bytes(2) + be32_bytes(24) + be32_bytes(4) + be32_bytes(26) +
                                be32_bytes(4) + "abcdef";
    // Record 0 covers bytes 24 to 27 and record 1 bytes 26 to 29 of a 30-byte file. Nothing runs
    // past the end, so the answer is damaged and not cut short.
    write_file(archive(), damaged);
    EXPECT_EQ("result " + std::to_string(archive::READ_DAMAGED), read(0));
    EXPECT_EQ(archive::WRITE_DAMAGED, write(3, "x"));
    EXPECT_EQ(archive::WRITE_DAMAGED, write(1, "replacing one of the two"));
    EXPECT_EQ(damaged, read_file(archive()));
}

TEST_F(LevelArchiveTest, TheRenameIsLogged) {
    ASSERT_EQ(0, write(0, "x"));
    const std::string log = read_file(install.user_file("ERROR.LOG"));
    // Position 0 means the log starts with this line. The temporary name goes on after .tmp- with
    // a part the test leaves open.
    EXPECT_EQ(0u, log.find("trying to rename " + archive() + ".tmp-")) << log;
    EXPECT_NE(std::string::npos, log.find(" to " + archive() + "\n")) << log;
}

}  // namespace
