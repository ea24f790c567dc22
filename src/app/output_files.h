#pragma once

#include <optional>
#include <string>

// The files that the grading options name (--gradescope, --junit, --html, --scores).

// Why `path` cannot be written, with the system's reason, found before any work is done; empty
// when it can. Leaves an existing file as it is and no new one behind.
std::optional<std::string> output_problem(const std::string& path);

// Writes a whole output file, to a new file beside it ("<path>.new") renamed over it when
// complete; false (with a message on standard error) when it cannot.
bool write_output(const std::string& path, const std::string& text);
