// qxtool's usage and its manual page describe the same commands and options.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/tool_run.h"

namespace {

// Returns the page as plain text that can be searched for names as the usage prints them:
// "\fB\-\-help\fR" becomes "--help". If the page cannot be opened the result is empty, and the
// searches in it then fail.
std::string manual_page() {
    std::ifstream in(std::string(QUARRIMOX_SOURCE_DIR) + "/packaging/qxtool.1");
    std::stringstream text;
    text << in.rdbuf();
    // The page writes a minus sign as "\-" and switches fonts with "\fB" and the like.
    std::string plain = std::regex_replace(text.str(), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(plain, std::regex(R"(\\-)"), "-");
}

TEST(QxtoolHelp, EveryWayOfAskingPrintsTheUsage) {
    for (const char* ask : {"help", "--help", "-h"}) {
        const test_support::ToolRun run = test_support::qxtool(ask);
        EXPECT_EQ(run.status, 0) << ask;
        // An assertion that stops the test, because lines[0] must exist below.
        ASSERT_FALSE(run.lines.empty()) << ask;
        EXPECT_EQ(run.lines[0], "usage: qxtool COMMAND [options]") << ask;
    }
    EXPECT_NE(test_support::qxtool("--no-such-command").status, 0);
}

// The check runs one way: a name found only in the manual goes unnoticed.
TEST(QxtoolHelp, TheManualPageNamesEveryCommandAndOptionOfTheUsage) {
    const test_support::ToolRun run = test_support::qxtool("help");
    ASSERT_EQ(run.status, 0);
    const std::string manual = manual_page();
    // Two leading spaces mark a command's line, so the heading "usage: qxtool COMMAND" does not
    // match.
    const std::regex command_line(R"(^  qxtool ([a-z-]+))");
    // The match ends at the first character that is not a lowercase letter or hyphen, so
    // "--name=VALUE" would yield "--name".
    const std::regex option(R"(--[a-z-]+)");
    std::set<std::string> commands, options;
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (std::regex_search(line, m, command_line)) commands.insert(m[1]);
        for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
            options.insert(it->str());
        }
    }
    // With no commands collected, the loop below would pass without checking anything.
    ASSERT_FALSE(commands.empty());
    // A command must follow the bold macro ".B "; an option may stand anywhere in the text.
    for (const std::string& c : commands) EXPECT_NE(manual.find(".B " + c), std::string::npos) << c;
    for (const std::string& o : options) EXPECT_NE(manual.find(o), std::string::npos) << o;
}

}  // namespace
