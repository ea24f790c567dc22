#include "karnaugh_svg.h"

#include <algorithm>

#include "map_labels.h"
#include "minterm_text.h"

namespace {

constexpr unsigned cell = 40;          // a cell's side, in pixels
constexpr unsigned label_width = 44;   // room for the row labels on the left
constexpr unsigned label_height = 44;  // room for the map's title and the column labels
constexpr unsigned gap = 24;           // between side-by-side maps

// How a function's variables fall on the maps: from minterm bit 0 up, column variables, row
// variables, then the variables that choose the map. At most four maps stand side by side; seven
// and eight variables give two and four such rows of maps.
struct layout {
  unsigned columns_vars, row_vars, outer_vars;
  explicit layout(unsigned n)
      : columns_vars(std::min(n, 4u) - std::min(n, 4u) / 2),
        row_vars(std::min(n, 4u) / 2),
        outer_vars(n > 4 ? n - 4 : 0) {}
  unsigned inner() const { return columns_vars + row_vars; }
  unsigned map_width() const { return label_width + (1u << columns_vars) * cell; }
  unsigned map_height() const { return label_height + (1u << row_vars) * cell + 2; }
  unsigned per_row() const { return 1u << std::min(outer_vars, 2u); }
  unsigned map_left(unsigned map) const { return map % per_row() * (map_width() + gap); }
  unsigned map_top(unsigned map) const { return map / per_row() * (map_height() + gap); }
};

// Whether the product covers the Gray-code position `at` over `width` variables from `low`.
bool covers(cube product, unsigned low, unsigned width, std::uint32_t at) {
  const std::uint32_t mask = ((1u << width) - 1) << low;
  const std::uint32_t fixed = ~std::uint32_t{product.abs} & mask;
  return ((gray(at) << low) & fixed) == (std::uint32_t{product.pos} & fixed);
}

// The runs of adjacent positions a product covers along one side: one, or two at the edges.
std::vector<std::pair<unsigned, unsigned>> runs(cube product, unsigned low, unsigned width) {
  std::vector<std::pair<unsigned, unsigned>> out;  // (first, length)
  for (unsigned at = 0; at < (1u << width); ++at) {
    if (!covers(product, low, width, at)) continue;
    if (!out.empty() && out.back().first + out.back().second == at) {
      ++out.back().second;
    } else {
      out.emplace_back(at, 1);
    }
  }
  return out;
}

std::string number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::vector<map_block> product_blocks(unsigned variables, cube product) {
  const layout l(variables);
  std::vector<map_block> out;
  const auto row_runs = runs(product, l.columns_vars, l.row_vars);
  const auto column_runs = runs(product, 0, l.columns_vars);
  for (const auto& [map, maps] : runs(product, l.inner(), l.outer_vars)) {
    for (unsigned m = map; m < map + maps; ++m) {
      for (const auto& [row, rows] : row_runs) {
        for (const auto& [column, columns] : column_runs) {
          out.push_back(
              {m, row, column, rows, columns, row_runs.size() > 1, column_runs.size() > 1});
        }
      }
    }
  }
  return out;
}

std::string colour_of(std::size_t k) {
  // Hues far apart for neighbouring products, then again a little shifted; all of them between
  // 30 and 330, away from the red (hue 0) that marks failing cells.
  static constexpr unsigned hues[] = {210, 30, 130, 280, 170, 60, 320, 100, 250, 190};
  const unsigned hue = 30 + (hues[k % 10] - 30 + static_cast<unsigned>(k / 10) * 17) % 300;
  return "hsl(" + std::to_string(hue) + ",75%,45%)";
}

std::string karnaugh_svg(unsigned variables, const std::vector<cell_kind>& cells,
                         const std::vector<cube>& groups, const std::string& name,
                         const std::string& id) {
  const layout l(variables);
  const unsigned maps = 1u << l.outer_vars;
  const unsigned rows = 1u << l.row_vars, columns = 1u << l.columns_vars;
  const unsigned across = l.per_row(), down = maps / across;
  const unsigned width = across * l.map_width() + (across - 1) * gap;
  const unsigned height = down * l.map_height() + (down - 1) * gap;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"kmap\" data-map=\"" + name +
                    "\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                    std::to_string(height) + "\">\n";
  const auto cell_x = [&](unsigned map, unsigned column) {
    return l.map_left(map) + label_width + column * cell;
  };
  const auto cell_y = [&](unsigned map, unsigned row) {
    return l.map_top(map) + label_height + row * cell;
  };

  // Titles, labels and cells.
  const std::string corner =
      letters(l.outer_vars, l.row_vars) + "\\" + letters(l.outer_vars + l.row_vars, l.columns_vars);
  std::string failing;
  out += "<defs>";
  for (unsigned map = 0; map < maps; ++map) {
    out += "<clipPath id=\"" + id + "-" + std::to_string(map) + "\"><rect x=\"" +
           std::to_string(cell_x(map, 0)) + "\" y=\"" + std::to_string(cell_y(map, 0)) +
           "\" width=\"" + std::to_string(columns * cell) + "\" height=\"" +
           std::to_string(rows * cell) + "\"/></clipPath>";
  }
  out += "</defs>\n";
  for (unsigned map = 0; map < maps; ++map) {
    const unsigned left = l.map_left(map), top = l.map_top(map);
    if (l.outer_vars) {
      out += "<text class=\"title\" x=\"" + std::to_string(left + label_width) + "\" y=\"" +
             std::to_string(top + 14) + "\">" + letters(0, l.outer_vars) + "=" +
             minterm_text(gray(map), l.outer_vars) + "</text>\n";
    }
    if (variables > 0) {
      out += "<text class=\"corner\" x=\"" + std::to_string(left + label_width - 4) + "\" y=\"" +
             std::to_string(top + label_height - 6) + "\">" + corner + "</text>\n";
    }
    for (unsigned c = 0; c < columns && l.columns_vars; ++c) {
      out += "<text class=\"label\" x=\"" + std::to_string(cell_x(map, c) + cell / 2) + "\" y=\"" +
             std::to_string(top + label_height - 6) + "\">" +
             minterm_text(gray(c), l.columns_vars) + "</text>\n";
    }
    for (unsigned r = 0; r < rows && l.row_vars; ++r) {
      out += "<text class=\"label\" x=\"" + std::to_string(left + label_width / 2) + "\" y=\"" +
             std::to_string(cell_y(map, r) + cell / 2 + 5) + "\">" +
             minterm_text(gray(r), l.row_vars) + "</text>\n";
    }
    for (unsigned r = 0; r < rows; ++r) {
      for (unsigned c = 0; c < columns; ++c) {
        const std::uint32_t m = (gray(map) << l.inner()) | (gray(r) << l.columns_vars) | gray(c);
        const cell_kind kind = cells[m];
        const bool fails = kind == cell_kind::covered_zero || kind == cell_kind::uncovered_one;
        const char* shown = kind == cell_kind::dont_care                                   ? "x"
                            : (kind == cell_kind::one || kind == cell_kind::uncovered_one) ? "1"
                                                                                           : "0";
        const std::string x = std::to_string(cell_x(map, c)), y = std::to_string(cell_y(map, r));
        out += "<rect class=\"cell\" data-map=\"" + name + "\" data-minterm=\"" +
               std::to_string(m) + "\" x=\"" + x + "\" y=\"" + y + "\" width=\"" +
               std::to_string(cell) + "\" height=\"" + std::to_string(cell) + "\"/>\n";
        out += "<text class=\"value" + std::string(fails ? " failing" : "") + "\" x=\"" +
               std::to_string(cell_x(map, c) + cell / 2) + "\" y=\"" +
               std::to_string(cell_y(map, r) + cell / 2 + 6) + "\">" + shown + "</text>\n";
        if (fails) {
          failing += "<rect class=\"fail\" x=\"" + std::to_string(cell_x(map, c) + 2) + "\" y=\"" +
                     std::to_string(cell_y(map, r) + 2) + "\" width=\"" + std::to_string(cell - 4) +
                     "\" height=\"" + std::to_string(cell - 4) + "\"/>\n";
        }
      }
    }
  }

  // The groups, each a little further inside than the one before, so that groups over the
  // same cells stay apart; failing cells are outlined on top of them.
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const double inset = 3 + static_cast<double>(k % 5) * 2.5;
    const std::string colour = colour_of(k);
    out += "<g class=\"group\" fill=\"" + colour + "\" stroke=\"" + colour + "\">\n";
    for (const map_block& b : product_blocks(variables, groups[k])) {
      // A piece of a wrapping group reaches past the edge it touches and is cut there, so
      // that it reads as open toward the other side, as drawn on paper.
      double x = cell_x(b.map, b.column) + inset, y = cell_y(b.map, b.row) + inset;
      double w = b.columns * cell - 2 * inset, h = b.rows * cell - 2 * inset;
      const double reach = cell / 2.0;
      if (b.wraps_columns) {
        if (b.column == 0) x -= reach;
        w += reach;
      }
      if (b.wraps_rows) {
        if (b.row == 0) y -= reach;
        h += reach;
      }
      out += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
             "\" height=\"" + number(h) + "\" rx=\"10\"";
      if (b.wraps_rows || b.wraps_columns) {
        out += " clip-path=\"url(#" + id + "-" + std::to_string(b.map) + ")\"";
      }
      out += "/>\n";
    }
    out += "</g>\n";
  }
  out += failing + "</svg>";
  return out;
}
