#pragma once

#include <string>

// The files that the grading options name (--gradescope, --junit, --html).

// Writes a whole output file; false (with a message on standard error) when it cannot.
bool write_output(const std::string& path, const std::string& text);
