#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map_cells.h"

// A Karnaugh map of a function of n <= 6 variables as lines of text: rows and columns in Gray-code
// order, the first variables on the rows; five and six variables as two or four maps of four
// variables side by side, one per value of the first variables. `cells[m]` is minterm m's kind.
// With `colour`, failing cells are red (ANSI escapes).
std::vector<std::string> karnaugh_map(unsigned variables, const std::vector<cell_kind>& cells,
                                      bool colour);
