#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cube.h"
#include "pla_file.h"

// PLA text of the report's tables, one output named f, inputs named a, b, c, ... as in the
// report's product texts; read back by read_pla (pla_file.h) they give the same tables.

// A function as type fd: one row per one (output 1) and per don't-care (output -), by minterm.
// `comment` goes first, one "# " line per line of it.
std::string pla_text_of_function(unsigned variables, const std::vector<std::uint32_t>& ones,
                                 const std::vector<std::uint32_t>& dont_cares,
                                 const std::string& comment);

// A cover as type f: one row per cube, in order.
std::string pla_text_of_cover(unsigned variables, const std::vector<cube>& cubes,
                              const std::string& comment);

// A multi-output cover as type f: one row per cube with its outputs ('1' or '0' each, all of
// the same count), in order; `output_names` (may be empty) as .ob.
std::string pla_text_of_rows(unsigned variables, const std::vector<cube>& cubes,
                             const std::vector<std::string>& outputs,
                             const std::vector<std::string>& output_names,
                             const std::string& comment);

// One row as a PLA writes it: the input part ('1', '0' or '-' per variable, the first
// leftmost), a blank, the output part ("01-1 10").
std::string pla_row_text(const cube& input, const std::string& outputs, unsigned variables);

// A file as it was read: its counts, names, type (`type`, which a cover may set to f so that
// only its 1s count) and rows, each output character as written.
std::string pla_text_of_file(const pla_file& pla, pla_type type, const std::string& comment);
