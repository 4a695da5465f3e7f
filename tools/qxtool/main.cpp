// qxtool: the game's engine and files without a screen.
#include <cstdio>
#include <cstring>

#include "files/error_log.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/cmd_png.h"
#include "qxtool/commands.h"

namespace qxtool {
namespace {

// Both the dispatch table and the help text: main compares the first argument with `name` and
// calls `run`, while print_usage prints each `usage` in the order of the rows. A new command
// therefore needs just a row here and a handler. The help row has a null `run`, which is never
// called because main answers the word help before it searches the table. Further lines of a
// `usage` carry their own indent, since print_usage puts its prefix before the first line only.
const Command commands[] = {
    {"help", "help, --help, -h         this list", nullptr},
    {"trace", "trace [--level N] [--level-file F] [--archive A] [--movie F] [--actions F] [--cycle N]\n"
              "                           [--max-ticks N]\n"
              "                           one line per game tick of a replayed level", run_trace},
    {"verify", "verify [--archive A] [--every-level]\n"
               "                           replay every stored movie against its best score; with\n"
               "                           --every-level, a level without a movie fails too", run_verify},
    {"bench", "bench [--runs N]         game ticks and game snapshots per second on level 0", run_bench},
    {"solve", "solve (--level N [--archive A] | --level-file F) [--seconds S] [--threads T] [--first]\n"
              "                           [--memory MB] [-o MOVIE]\n"
              "                           search for a run that passes the level and write it as a movie\n"
              "                           solve --all [--archive A] [--seconds S] [--threads T] [--first] [--memory MB]\n"
              "                           every level of an archive, as a table", run_solve},
    {"hint", "hint (--level N [--archive A] | --level-file F) --movie M --at TICK [--seconds S] [-o MOVIE]\n"
             "                           play the run to TICK, search for a way on from there and write\n"
             "                           the whole run\n"
             "                           hint --bench [--archive A] [--seconds S]\n"
             "                           at a third and two thirds of every stored run, as a table", run_hint},
    {"png", "png IN.lbm OUT.png | png --tiles SET OUT.png   picture to PNG; SET 0..3 or a file\n"
            "                           png --level N [--archive A] OUT.png | png --level-file F OUT.png\n"
            "                           a level as the play field draws it\n"
            "                           png --sheet [--archive A] OUT.png   every level, small and numbered", run_png},
    {"import-art", "import-art IN.png OUT.lbm [--like SET] [--tile N]\n"
                   "                           a PNG (a whole set, a png --tiles sheet, or one tile N) as an\n"
                   "                           artwork picture in SET's palette (0..3 or a file; default 0)",
     run_import_art},
    {"pack", "pack DIR [--runs RUNS] [--title T] -o FILE\n"
             "                           build a level archive from the level texts in DIR; with --runs,\n"
             "                           each level's run from RUNS/NN.movie as its best run; --title names\n"
             "                           the pack, each text's title comment its level", run_pack},
    {"import", "import FILE              take in a shared archive: several levels become a new pack, one\n"
               "                           level joins your levels; every run is replayed, unproven ones dropped",
     run_import},
    {"extract", "extract --level N [--archive A] -o FILE\n"
                "                           one level with its best run, as a small archive to share", run_extract},
    {"difficulty", "difficulty [--archive A] [--level N] [--trials T] [--spread S | --reaction-ms LOW-HIGH]\n"
                   "                           how much of each level's run survives human timing; with\n"
                   "                           --reaction-ms, how often the scripted player of a real window passes", run_difficulty},
    {"polish", "polish --level N [--archive A] [-o MOVIE]\n"
               "                           cut needless waits and back-and-forth out of the level's run", run_polish},
    {"export", "export N [--archive A]   print level N as a level text", run_export},
    {"list", "list [--archive A]       the levels with their best scores and holders", run_list},
};

// Covers the two dashed spellings as well, which have no row of their own in the table. Any new
// spelling of help belongs here, not in a row with a null `run`.
bool asks_for_help(const char* word) {
    return std::strcmp(word, "help") == 0 || std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0;
}

// The stream decides the exit status: help that was asked for goes to stdout and gives 0, while a
// usage error goes to stderr and gives 2, so a script can tell them apart.
int print_usage(FILE* out) {
    std::fprintf(out, "usage: qxtool COMMAND [options]\n");
    for (const Command& c : commands) std::fprintf(out, "  qxtool %s\n", c.usage);
    return out == stdout ? 0 : 2;
}

}  // namespace
}  // namespace qxtool

int main(int argc, char** argv) {
    using namespace qxtool;
    // Set before the dispatch, so that it already holds whichever command runs.
    files::copy_error_log_to_stderr(true);
    // This test must come first, as the lines below read argv[1] as a string.
    if (argc < 2) return print_usage(stderr);
    // Has to stay ahead of the loop: "help" would match its row there and call a null pointer.
    if (asks_for_help(argv[1])) return print_usage(stdout);
    for (const Command& c : commands) {
        // The whole word must match, so "import" does not catch "import-art" and abbreviations are
        // unknown commands.
        if (std::strcmp(argv[1], c.name) != 0) continue;
        // The handler's argv[0] is its first own argument, not a program name: `qxtool trace
        // --level 3` has argc 4 and passes on 2, with "--level" at index 0. A bare `qxtool list`
        // passes on 0. The handler's result becomes the exit status.
        return c.run(argc - 2, argv + 2);
    }
    // Reached only when no row matched; the bad word is named ahead of the long usage list, and
    // the status is 2.
    std::fprintf(stderr, "qxtool: unknown command '%s'\n", argv[1]);
    return print_usage(stderr);
}
