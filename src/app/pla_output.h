#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explanation.h"
#include "folder_report.h"

// --write-pla: a folder's function, cover and minimum cover as PLA files, so that other tools can
// check the same function. Written only into the folder the user names, never into a
// submission folder.

// Where each folder's files go: `dir` itself for a single folder; for several, one subfolder of
// `dir` each, named after the folder's last path component ("-2", "-3", ... added when two
// folders share a name). Empty when one of them is a submission folder or lies inside one, with
// the reason in `problem`.
std::vector<std::string> pla_output_folders(const std::string& dir,
                                            const std::vector<std::string>& folders,
                                            std::string& problem);

// Writes function.pla (type fd: the ones and don't-cares of the checker's table), cover.pla and,
// when a minimum was searched and `shown` allows it, minimum.pla (both type f) into `out`,
// creating it. Writes nothing for a folder that could not be read, whose cover has more than 16
// variables, or which gives no variables (no cover file, or a cover of 0 variables: ".i 0" is
// no PLA file that espresso reads). Returns what went wrong, if anything.
std::optional<std::string> write_pla_files(const std::string& out, const folder_report& report,
                                           answer shown = answer::shown);
