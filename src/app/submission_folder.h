#pragma once

#include <optional>
#include <string>

#include "byte_source.h"
#include "file_bytes.h"
#include "regular_file.h"

// Opening a submission's files: each file is opened once, its kind (and, for a submission, the
// place it leads to) is checked on the open file, and every later reading goes through that
// open file, never through its name again. Someone who can write to the folder while it is
// graded may swap a file for a pipe, a device or a link once it has been looked at; what was
// opened is what is read. Nothing is mapped into memory: a file cut short meanwhile reads as
// shorter, it cannot stop the process.

// An opened file (its bytes read through it), nothing when it does not exist, or why it cannot
// be read. A file that exists but cannot be read is an error, so that it is not mistaken for a
// missing one.
using opened_file = byte_source_of<regular_file>;
struct file_read {
  std::optional<file_bytes> bytes;
  std::optional<std::string> error;
  // The open file the bytes are read through, to ask after the readings whether one came short
  // (the file was cut short while it was read).
  std::shared_ptr<const opened_file> opened;
};

// Opens a regular file. Anything else (a named pipe, a device, a folder) is an error and is not
// read: a pipe would wait for a writer for ever, a device could be endless.
file_read open_regular_file(const std::string& path);

// Opens the file `name` of the submission folder `folder`, whose canonical path is `home`. A
// submission comes from someone else: a link that leads out of the folder is an error and its
// target is not read, so that no other file's contents reach the report (a link that is found
// before the file is opened is not even opened); a link to a file inside the folder is read as
// that file.
file_read open_submission_file(const std::string& folder, const std::string& home,
                               const std::string& name);

// Called, when set, between a file's opening and the checks made on the open file: a test's way
// to swap something in at that instant.
extern void (*after_opening)(const std::string& path);

// A submission folder that is itself a link (a student's zip can hold one): why it is refused,
// when it leads out of the folder it is listed in (the path's parent) and `follow_links` is
// false; else empty, and `note` then names where a link leads ("class/s2 is a link to ...").
std::optional<std::string> folder_link(const std::string& folder, bool follow_links,
                                       std::string& note);

// Empty when `folder` is a readable folder, else why not; `home` gets its canonical path.
std::optional<std::string> folder_problem(const std::string& folder, std::string& home);
