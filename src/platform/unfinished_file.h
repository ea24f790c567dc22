#pragma once

// Removing a new file that a signal interrupts: Ctrl-C, SIGTERM or SIGHUP while a file is being
// written removes it before the process ends as the signal says. One file is watched at a time
// (a run writes its files one after another). On Windows nothing is removed by a signal; the
// file is removed on every other way out.

// Sets the handlers up, once per process, before the first new file exists, so that no
// instant is left between creating a file and watching it. A signal that the process was
// started to ignore stays ignored. Also ignores SIGXFSZ, so that a file-size limit (as
// autograders set) makes a write fail like a full disk instead of killing the process.
void remove_unfinished_on_signals();

// The new file to remove if a signal comes; `path` empty, or none, stops watching. A path too
// long to hold is not watched.
void watch_unfinished(const char* path);
void unwatch_unfinished();
