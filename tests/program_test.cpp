// The whole program: start-up with our own data in a scratch install, the real
// frame loop on the real timer, and shutdown; and the game binary itself.
#include "app/program.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/first_run.h"
#include "app/frame_tick.h"
#include "archive/level_archive.h"
#include "engine/actor.h"
#include "flow/attract.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "picture/picture_reader.h"
#include "picture/picture_writer.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "support/queued_events.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

namespace {

using namespace test_support;

constexpr const char* ARTWORK_NAMES[4] = {"redbrick.lbm", "regular.lbm", "badguy.lbm", "spiral.lbm"};
const std::string EMPTY_ARCHIVE("QRMX\0\0\0\0", 8);

int picture_set = 0;

// Every 24 x 24 tile of every set in a colour of its own; nothing transparent.
void artwork_row(uint8_t* row, int y) {
    for (int x = 0; x < 320; ++x) row[x] = static_cast<uint8_t>(1 + (x / 24 + 12 * (y / 24) + 7 * picture_set) % 200);
}

// A scratch install whose working directory holds data/ as the build makes it:
// the archive and the four artwork pictures (all but `missing`, when given).
struct GameData {
    ScratchInstall install;

    explicit GameData(int missing = -1) {
        std::filesystem::create_directory("data");
        write_file("data/levels.qxl", EMPTY_ARCHIVE);
        uint8_t palette[768];
        for (int i = 0; i < 256; ++i) {
            palette[3 * i] = static_cast<uint8_t>(i);
            palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
            palette[3 * i + 2] = static_cast<uint8_t>(i / 2);
        }
        for (int set = 0; set < 4; ++set) {
            if (set == missing) continue;
            picture_set = set;
            const std::string path = std::string("data/") + ARTWORK_NAMES[set];
            EXPECT_EQ(0, picture::write_picture(path.c_str(), 320, 200, artwork_row, palette));
        }
    }
};

// Enough frames of the real timer for anything these tests wait for.
constexpr int FRAMES_AT_MOST = 1000;

TEST(Program, ReplaysLevelZeroTakesAScreenshotAndQuitsOnAltQ) {
    GameData data;
    app::CommandLine line = {1, false, app::SCALE_NOT_GIVEN, false, nullptr, nullptr, nullptr, nullptr};
    ASSERT_EQ(app::PROGRAM_STARTED, app::start_program(line));
    EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id());
    EXPECT_TRUE(shown().active);
    EXPECT_FALSE(shown().live_play);
    EXPECT_EQ(0, shown().level);
    const engine::Actor& hero = shown().game.actors[engine::HERO];
    const int start_x = hero.x;
    const int start_y = hero.y;

    // The real timer drives the frames. A person at the keyboard: once the
    // replay has moved the hero, a screenshot; once it is written, quit.
    const uint8_t first_frame = frame::state.frame_counter;
    ASSERT_TRUE(app::start_timer());
    for (int n = 0; n < FRAMES_AT_MOST && hero.x == start_x && hero.y == start_y; ++n) {
        ASSERT_EQ(app::FRAME_GO_ON, app::frame_tick());
    }
    queue_keystroke(SDLK_c, KMOD_LALT);
    for (int n = 0; n < FRAMES_AT_MOST && !file_exists("cap000.lbm"); ++n) {
        ASSERT_EQ(app::FRAME_GO_ON, app::frame_tick());
    }
    queue_keystroke(SDLK_q, KMOD_LALT);
    const bool ran = app::run_frame_loop();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(app::timer_running());
    app::shut_down_program();
    EXPECT_FALSE(app::timer_running());

    EXPECT_NE(first_frame, frame::state.frame_counter);
    EXPECT_TRUE(hero.x != start_x || hero.y != start_y);
    const std::string top(frame::state.status_lines[frame::TOP_STATUS_LINE].text, frame::STATUS_LINE_LENGTH);
    EXPECT_EQ(0, top.rfind("LEVEL 0000       BEST 43450  ", 0)) << top;

    // The screenshot: the whole screen in the game's palette, the status line on it.
    std::vector<uint8_t> pixels(640 * 480);
    uint8_t colour_map[768];
    picture::PictureTarget target = {pixels.data(), pixels.size(), colour_map, {}};
    ASSERT_EQ(nullptr, picture::read_picture_file("cap000.lbm", &target));
    EXPECT_EQ(640, target.shape.width);
    EXPECT_EQ(480, target.shape.height);
    EXPECT_EQ(0, std::memcmp(colour_map, platform::screen.current_palette, sizeof colour_map));
    EXPECT_FALSE(file_exists("cap001.lbm"));
    platform::draw_glyph(0, 0, 'L');  // the screen is a memory buffer again
    for (int y = 0; y < platform::GLYPH_HEIGHT; ++y) {
        EXPECT_EQ(0, std::memcmp(platform::screen_row(y), &pixels[640 * (24 + y) + 32], platform::GLYPH_WIDTH)) << y;
    }
}

TEST(Program, FailedArtworkEndsStartUpWithItsMessageAtOnce) {
    GameData data(2);
    app::CommandLine line = {1, false, app::SCALE_NOT_GIVEN, false, nullptr, nullptr, nullptr, nullptr};
    testing::internal::CaptureStdout();
    const int status = app::start_program(line);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app::EXIT_ARTWORK, status);
    EXPECT_EQ("badguy.lbm:Cannot open picture file.\n\n", out);
    EXPECT_FALSE(app::timer_running());
    EXPECT_EQ(frame::MODE_NONE, frame::current_mode_id());  // attract mode was never entered
    app::shut_down_program();
}

// The game binary run like a person runs it, its standard output and error
// caught. It runs from a copy in `folder`, so that the data it finds beside
// itself is the test's, not the build's.
struct GameRun {
    int status;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Whether the process has a handler for SIGTERM (its SigCgt mask in /proc).
bool catches_sigterm(pid_t pid) {
    const std::string status = read_file("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("SigCgt:");
    if (at == std::string::npos) return false;
    const unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
}

std::string copy_of_game(const std::string& folder) {
    const std::string binary = folder + "/quarrimox";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(QUARRIMOX_BINARY_DIR) + "/quarrimox", binary,
                               std::filesystem::copy_options::overwrite_existing);
    return binary;
}

std::string read_all(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Waits up to `milliseconds` for the child to end; false when it has not.
bool child_ends_within(int pidfd, int milliseconds) {
    pollfd ended = {pidfd, POLLIN, 0};
    return poll(&ended, 1, milliseconds) > 0;
}

// A run that ends ASKED_TO_QUIT gets SIGTERM (as closing the window asks)
// as soon as the game can take the request; otherwise it runs to its end.
enum class Ending { BY_ITSELF, ASKED_TO_QUIT };

GameRun run_game(std::vector<std::string> args, Ending ending = Ending::BY_ITSELF,
                 const std::string& folder = std::filesystem::current_path().string()) {
    int out_fds[2];
    int err_fds[2];
    if (pipe(out_fds) != 0 || pipe(err_fds) != 0) return {-1, "", ""};
    const std::string binary = copy_of_game(folder);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_fds[1], STDOUT_FILENO);
        dup2(err_fds[1], STDERR_FILENO);
        for (int fd : {out_fds[0], out_fds[1], err_fds[0], err_fds[1]}) close(fd);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(out_fds[1]);
    close(err_fds[1]);
    if (ending == Ending::ASKED_TO_QUIT) {
        // Once the media layer has taken over SIGTERM it turns it into a quit
        // request, which the frame loop takes once start-up is done; before
        // that it would kill. The game's end wakes the wait at once.
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        bool ended = false;
        for (int i = 0; i < 500 && !ended && !catches_sigterm(pid); ++i) ended = child_ends_within(pidfd, 10);
        if (!ended) kill(pid, SIGTERM);
        close(pidfd);
    }
    // The game writes little, far less than a pipe holds: one pipe after the other.
    GameRun run = {-1, read_all(out_fds[0]), read_all(err_fds[0])};
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
    return run;
}

// Every line the program wrote on standard error that is its own.
std::vector<std::string> own_error_lines(const std::string& err) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < err.size()) {
        const size_t end = err.find('\n', start);
        const std::string line = err.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.rfind("quarrimox: ", 0) == 0) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(GameBinary, QuitRequestEndsWithStatusZero) {
    GameData data;
    const GameRun run = run_game({}, Ending::ASKED_TO_QUIT);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_TRUE(file_exists(data.install.user_file("qrmxrc")));
}

TEST(GameBinary, MissingArtworkPrintsTheMessageAndExitsWithStatusOne) {
    for (int missing = 0; missing < 4; ++missing) {
        GameData data(missing);
        const GameRun run = run_game({});
        EXPECT_EQ(1, run.status) << missing;
        EXPECT_EQ(std::string(ARTWORK_NAMES[missing]) + ":Cannot open picture file.\n\n", run.out);
        // One line a person can act on: the file, the folders searched, what to do.
        const std::vector<std::string> lines = own_error_lines(run.err);
        ASSERT_EQ(1u, lines.size()) << run.err;
        EXPECT_NE(std::string::npos, lines[0].find(ARTWORK_NAMES[missing])) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find(data.install.dir().path() + "/data")) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("build the game's data")) << lines[0];
    }
}

// A picture that cannot be used is named on standard error and in the log, a
// damaged one in the user directory is kept aside, and the game goes on with
// the shipped picture.
TEST(GameBinary, AnUnusablePictureFallsBackOnTheShippedOne) {
    struct Case {
        const char* config;     // qrmxrc
        const char* user_file;  // a file put in the user directory, or null
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"hero=nosuch.lbm\n", nullptr, "",
         "the hero picture nosuch.lbm named in qrmxrc is nowhere to be found; using the shipped regular.lbm"},
        {"hero=mine.lbm\n", "mine.lbm", "FORM\0\0\x10\0ILBMBMHD", "mine.lbm cannot be used"},
        {"", "redbrick.lbm", std::string(5000, '\x5a'), "redbrick.lbm cannot be used"},
    };
    for (const Case& c : cases) {
        GameData data;
        std::filesystem::create_directory(".quarrimox");
        write_file(data.install.user_file("qrmxrc"), c.config);
        if (c.user_file != nullptr) write_file(data.install.user_file(c.user_file), c.content);
        const GameRun run = run_game({}, Ending::ASKED_TO_QUIT);
        EXPECT_EQ(0, run.status) << c.message << ": " << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        EXPECT_NE(std::string::npos, read_file(data.install.user_file("ERROR.LOG")).find(c.message));
        if (c.user_file == nullptr) continue;
        EXPECT_FALSE(file_exists(data.install.user_file(c.user_file))) << c.user_file;
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(data.install.dir().path() + "/.quarrimox")) {
            if (entry.path().filename().string().rfind(std::string(c.user_file) + ".damaged-", 0) == 0) {
                kept = read_file(entry.path().string()) == c.content;
            }
        }
        EXPECT_TRUE(kept) << c.user_file;
    }
}

// Files a user may keep elsewhere through a symbolic link are written through
// it: the link stays, the file it points at gets the new content.
TEST(UserFiles, SymbolicallyLinkedOnesAreWrittenThrough) {
    GameData data;
    std::filesystem::create_directory(".quarrimox");
    std::filesystem::create_directory("elsewhere");
    write_file("elsewhere/levels.qxl", EMPTY_ARCHIVE);
    std::filesystem::create_symlink(data.install.dir().file("elsewhere/levels.qxl"), data.install.user_file("levels.qxl"));
    app::setup_data_directory();
    archive::set_archive_path(data.install.user_file("levels.qxl").c_str());
    const uint8_t level[4] = {1, 2, 3, 4};
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(0, level, 4));
    EXPECT_TRUE(std::filesystem::is_symlink(data.install.user_file("levels.qxl")));
    uint8_t back[4] = {};
    archive::set_archive_path(data.install.dir().file("elsewhere/levels.qxl").c_str());
    EXPECT_EQ(4, archive::archive_read_record(0, back, 4));
    EXPECT_EQ(0, std::memcmp(level, back, 4));
}

TEST(GameBinary, FailuresThatEndTheProgramSayWhatToDoOnStandardError) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(const ScratchInstall&)> prepare;
        int status;
        std::vector<std::string> words;  // the line names these
    };
    const Case cases[] = {
        {"no archive anywhere",
         {},
         [](const ScratchInstall&) {},
         1,
         {"levels.qxl", "/data", "/usr/games/lib/quarrimox"}},
        {"user directory cannot be made",
         {},
         [](const ScratchInstall& install) { setenv("QUARRIMOX_DIR", install.dir().file("no/such").c_str(), 1); },
         1,
         {"user directory", "/no/such/.quarrimox", "QUARRIMOX_DIR"}},
        {"unknown option", {"--frobnicate"}, [](const ScratchInstall&) {}, 2, {"--frobnicate", "--help"}},
        {"bad scale", {"--scale", "many"}, [](const ScratchInstall&) {}, 2, {"--scale", "16"}},
    };
    for (const Case& c : cases) {
        ScratchInstall install;
        c.prepare(install);
        const GameRun run = run_game(c.args);
        EXPECT_EQ(c.status, run.status) << c.name;
        const std::vector<std::string> lines = own_error_lines(run.err);
        ASSERT_EQ(1u, lines.size()) << c.name << ": " << run.err;
        for (const std::string& word : c.words) {
            EXPECT_NE(std::string::npos, lines[0].find(word)) << c.name << ": " << lines[0];
        }
    }
}

TEST(GameBinary, InstalledCopyFindsItsDataFromAnyWorkingDirectory) {
    // <prefix>/bin/quarrimox with its data in <prefix>/share/quarrimox, started
    // from an unrelated folder that holds no data.
    ScratchDir prefix;
    std::filesystem::create_directory(prefix.file("share"));
    {
        GameData data;  // made in a scratch working directory, then moved into place
        std::filesystem::rename(data.install.dir().file("data"), prefix.file("share/quarrimox"));
    }
    ScratchInstall elsewhere;
    const GameRun run = run_game({}, Ending::ASKED_TO_QUIT, prefix.file("bin"));
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(file_exists(elsewhere.user_file("levels.qxl")));
    EXPECT_FALSE(file_exists(elsewhere.dir().file("ERROR.LOG")));  // the log lives in the user directory
    EXPECT_TRUE(file_exists(elsewhere.user_file("ERROR.LOG")));
}

TEST(GameBinary, AConfigurationWithoutAllItsLinesStillStartsTheGame) {
    for (const std::string& config : {std::string(), std::string("upkey=1c2\nhero=reg"), std::string(5000, '\x93')}) {
        GameData data;
        std::filesystem::create_directory(".quarrimox");
        write_file(data.install.user_file("qrmxrc"), config);
        const GameRun run = run_game({}, Ending::ASKED_TO_QUIT);
        EXPECT_EQ(0, run.status) << config.size();
        EXPECT_EQ("", run.out) << config.size();
        EXPECT_EQ(config, read_file(data.install.user_file("qrmxrc")));  // read, never rewritten
    }
}

TEST(GameBinary, AStartLevelOutside1To256IsRefusedWithTheUsage) {
    GameData data;
    for (const char* level : {"1073741825", "0", "257", "-1", "7x"}) {
        const GameRun run = run_game({level});
        EXPECT_EQ(2, run.status) << level;
        const std::vector<std::string> lines = own_error_lines(run.err);
        ASSERT_EQ(1u, lines.size()) << level << ": " << run.err;
        EXPECT_NE(std::string::npos, lines[0].find(std::string("1 to 256, not ") + level)) << lines[0];
    }
    EXPECT_FALSE(file_exists(data.install.user_file("qrmxrc")));  // nothing set up
}

TEST(GameBinary, APlayerNameFileThatIsAFifoStopsStartUpAtOnce) {
    GameData data;
    std::filesystem::create_directory(".quarrimox");
    ASSERT_EQ(0, mkfifo(data.install.user_file("player.nam").c_str(), 0600));  // nobody writes to it
    const GameRun run = run_game({});
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(std::filesystem::is_fifo(data.install.user_file("player.nam")));
}

TEST(GameBinary, TheErrorLogFollowsNoSymbolicLink) {
    GameData data;
    write_file("victim", "precious");
    std::filesystem::create_directory(".quarrimox");
    std::filesystem::create_symlink(std::filesystem::absolute("victim"), data.install.user_file("ERROR.LOG"));
    const GameRun run = run_game({}, Ending::ASKED_TO_QUIT);  // the first run logs its set-up
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(file_exists(data.install.user_file("qrmxrc")));
    EXPECT_EQ("precious", read_file("victim"));
}

TEST(GameBinary, HelpPrintsUsageWithoutStarting) {
    GameData data;
    const GameRun run = run_game({"--help"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0u, run.out.rfind("usage: ", 0)) << run.out;
    EXPECT_FALSE(file_exists(data.install.user_file("qrmxrc")));  // nothing set up
}

}  // namespace
