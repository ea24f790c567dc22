#pragma once

#include <cstdio>

// Whether a standard stream goes to a terminal (a person) rather than a file or a pipe.
bool stream_is_terminal(std::FILE* stream);

// Colour only for a person at a terminal that can show it, and never when NO_COLOR is set.
bool colour_wanted(std::FILE* stream);
