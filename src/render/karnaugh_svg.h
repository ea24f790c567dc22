#pragma once

#include <string>
#include <vector>

#include "cube.h"
#include "map_cells.h"

// Karnaugh maps drawn as SVG, laid out as the terminal's maps: Gray-code order, the
// first of the last four variables on the rows, and for five to eight variables one
// four-variable map per value of the first variables, at most four side by side.

// A rectangle of cells in one of the side-by-side maps, in Gray-code positions. `wraps_rows`:
// the group goes on across the top and bottom edges, so this piece is drawn open toward the
// edge it touches; `wraps_columns` the same across the left and right edges.
struct map_block {
  unsigned map = 0, row = 0, column = 0, rows = 0, columns = 0;
  bool wraps_rows = false, wraps_columns = false;
  friend bool operator==(const map_block& a, const map_block& b) {
    return a.map == b.map && a.row == b.row && a.column == b.column && a.rows == b.rows &&
           a.columns == b.columns && a.wraps_rows == b.wraps_rows &&
           a.wraps_columns == b.wraps_columns;
  }
};

// The pieces a product is drawn as: one block where its cells are adjacent on paper, and
// several, each at the map's edge, where its group wraps around (as a'c' of three variables
// does, in columns 00 and 10). Five and six variables: a piece in each map the product meets.
std::vector<map_block> product_blocks(unsigned variables, cube product);

// The map of a function of n <= 8 variables as an <svg> element: a rect of class "cell" per
// minterm (data-map carries `name`), its 1, 0 or x, a translucent rounded rectangle per piece
// of each product in `groups` (coloured by position in the list, `colour_of`), and a red
// outline of class "fail" around each failing cell. `id` is unique in the page (it names the
// clip paths that cut open pieces at the map's edge).
std::string karnaugh_svg(unsigned variables, const std::vector<cell_kind>& cells,
                         const std::vector<cube>& groups, const std::string& name,
                         const std::string& id);

// The colour of the k-th product, for its group and its entry in a legend: never the red of a
// failing cell.
std::string colour_of(std::size_t k);
