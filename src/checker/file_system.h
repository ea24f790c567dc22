#pragma once

#include <cstdio>

// The few file-system calls the checker needs that the C library cannot make safely: telling a
// regular file from a pipe, a device or a folder without blocking, creating a file only where
// no name exists (a link included), and putting one file in another's place in one step. The
// platform code (POSIX or Windows) lives in file_system.cpp alone.

// Opens `path` for reading in binary mode when it names a regular file, after following links.
// Anything else (a missing file, a folder, a pipe, a device) gives nullptr, and opening a pipe
// never waits for a writer.
std::FILE* open_regular_file(const char* path);

// Creates `path` for writing in text mode, only if no file, folder or link (even a dangling one)
// has that name. Gives nullptr otherwise; `name_taken` then says whether the name existed.
std::FILE* create_new_file(const char* path, bool& name_taken);

// False when `path` is a regular file that this process may not write (a read-only file); true
// when it is writable or is no regular file (missing, a link, ...).
bool may_overwrite(const char* path);

// Puts the file `from` in the place of `to`, replacing whatever entry `to` is (a link itself is
// replaced, never followed). False when that cannot be done; `from` is then left as it was.
bool replace_file(const char* from, const char* to);
