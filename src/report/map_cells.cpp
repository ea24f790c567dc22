#include "map_cells.h"

std::vector<cell_kind> map_cells(const folder_report& report, bool with_failures) {
  std::vector<cell_kind> cells(std::size_t{1} << report.variables, cell_kind::zero);
  for (const std::uint32_t m : report.ones) cells[m] = cell_kind::one;
  for (const std::uint32_t m : report.dont_cares) cells[m] = cell_kind::dont_care;
  if (with_failures) {
    for (const covered_zero& z : report.covered_zeros) cells[z.minterm] = cell_kind::covered_zero;
    for (const std::uint32_t m : report.uncovered_ones) cells[m] = cell_kind::uncovered_one;
  }
  return cells;
}
