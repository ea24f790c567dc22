#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words every reader's messages share, so that a byte, a count or a list of lines reads the
// same in a warning about output.txt, input.txt or a PLA file.

// A character of a file, quoted: printable ones as they are ('a'), others as '\x01'.
std::string shown(char c);
// Text from a file, quoted, with every byte outside printable ASCII as \xNN.
std::string shown(std::string_view text);
// "1 line", "3 lines".
std::string counted(std::uint64_t count, std::string_view thing);

// How many lines of one cause a message names.
constexpr std::size_t shown_lines = 3;
// "line 4", "lines 4 and 9", "lines 4, 9, 12 and 5 more": the first shown_lines of `lines` (the
// first lines of a cause), `count` lines in all.
std::string places(const std::vector<std::uint64_t>& lines, std::uint64_t count);
