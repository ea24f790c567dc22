#include "text_report.h"

#include <algorithm>

#include "explanation.h"
#include "gradescope.h"
#include "karnaugh_map.h"
#include "map_cells.h"
#include "output_lines.h"
#include "standing.h"
#include "visible_text.h"

namespace {

void add_line(std::string& out, const std::string& line) { out += line + "\n"; }

void add_map(std::string& out, const folder_report& report, bool colour) {
  const auto n = static_cast<unsigned>(report.variables);
  // With too few variables for the function's numbers, the map would be of another function.
  if (n > 6 || report.result.kind == verdict_kind::too_many_variables || !variables_known(report) ||
      too_few_variables(report)) {
    return;
  }
  add_line(out,
           "  Karnaugh map (1 one, 0 zero, x don't-care, ! fails: 0! a covered zero, "
           "1! an uncovered one):");
  for (const std::string& line : karnaugh_map(n, map_cells(report, true), colour)) {
    add_line(out, "    " + line);
  }
}

// The characters a terminal shows for UTF-8 text: every byte but a continuation byte.
std::size_t shown_width(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string verdict_line(const folder_report& report, bool colour) {
  if (!colour) return verdict_statement(report);
  const bool ok = standing_of(report) == standing::correct;
  return verdict_statement(report, ok ? "\x1b[1;32m" : "\x1b[1;31m", "\x1b[0m");
}

}  // namespace

std::string text_report(const folder_report& report, bool colour, answer shown) {
  std::string out;
  // Names and messages come from outside: what could drive the terminal is shown as \xNN.
  add_line(out, "== " + visible_name(report.folder));
  if (report.folder_error) {
    add_line(out, "  error: " + visible_name(*report.folder_error));
    return out;
  }
  out += plain_text(function_lines(report), "  ");
  add_line(out, "  " + verdict_line(report, colour));
  // The files' form first: a malformed file is often the cause of every failure below.
  out += plain_text(note_lines(report), "  ");
  out += plain_text(joined(warning_lines(report), intended_lines(report)), "  ");
  out += plain_text(
      joined(joined(output_lines(report), failure_lines(report, shown)), cost_lines(report, shown)),
      "  ");
  add_map(out, report, colour);
  return out;
}

std::string summary_table(const std::vector<summary_row>& folders) {
  std::vector<std::vector<std::string>> rows = {{"folder", "verdict", "score", "products",
                                                 "literals", "minimum", "cost", "not prime",
                                                 "redundant", "warnings"}};
  for (const summary_row& r : folders) {
    rows.push_back({visible_name(r.folder), r.verdict, points_text(r.score), r.products, r.literals,
                    r.minimum, r.marker.empty() ? "-" : r.marker, r.not_prime, r.redundant,
                    std::to_string(r.warnings)});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], shown_width(row[c]));
    }
  }
  std::string out = "== summary\n";
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c] + std::string(widths[c] - shown_width(row[c]) + 2, ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    add_line(out, line);
  }
  return out;
}
