// qxtool commands that work on the levels of an archive.
#pragma once

namespace qxtool {

int run_pack(int argc, char** argv);    // pack DIR [--runs RUNS] [--title T] -o FILE
int run_export(int argc, char** argv);  // export N [--archive A]
int run_list(int argc, char** argv);    // list [--archive A]
int run_import(int argc, char** argv);   // import FILE
int run_extract(int argc, char** argv);  // extract --level N [--archive A] -o FILE

// The archive a command reads: --archive when given, else the user
// directory's, else the first one on the data search path; it becomes the
// archive that archive_read_record reads. False when none.
bool choose_archive(const char* given, char* path_out);

// "qxtool COMMAND: no level archive ..." on standard error, with the folders
// searched and what to do.
void report_no_archive(const char* command);

}  // namespace qxtool
