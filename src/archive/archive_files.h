// The archive files of this run, as one object: the player's level archive,
// the shipped archive of demonstration runs, and why the last rewrite of an
// archive failed in its own steps (for describe_write_result).
#pragma once

#include "files/data_dir.h"

namespace archive {

constexpr int SAVE_FAILURE_CAPACITY = 128;

struct ArchiveFiles {
    char levels[files::PATH_CAPACITY] = "";
    char demo_runs[files::PATH_CAPACITY] = "";  // empty when none was found
    char last_save_failure[SAVE_FAILURE_CAPACITY] = "no save has failed";
};

extern ArchiveFiles archive_files;

}  // namespace archive
