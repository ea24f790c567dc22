#pragma once

#include <cstdio>
#include <string>

// Writing a file so that it is whole or not there: a new file is created beside the target
// (same folder, so the same file system) under a name of this process's own, and is put in the
// target's place in one step once written. Nothing is ever written through a link.

// Creates a new file beside `target` for writing: `<target>.<process id>.tmp`, or with "-1",
// "-2", ... before ".tmp" while a name is taken (a run's leftover, a link, anything). Only a
// name where nothing exists is taken, a dangling link included. `text` opens it in text mode
// (the platform's line ends). Gives nullptr with errno set when no file could be made; `path`
// then is empty. The new file is watched (unfinished_file.h) from the instant it exists, until
// unwatch_unfinished().
std::FILE* create_beside(const std::string& target, bool text, std::string& path);

// False when `path` is a regular file (not a link) that this process may not write: a
// read-only file, which an atomic replacement would silently replace. True otherwise.
bool may_overwrite(const char* path);

// Puts the file `from` in the place of `to` in one step, replacing whatever entry `to` is (a
// link itself is replaced, never followed). False with errno set when that cannot be done;
// `from` is then left as it was.
bool replace_file(const char* from, const char* to);
