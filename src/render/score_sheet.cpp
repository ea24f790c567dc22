#include "score_sheet.h"

#include "gradescope.h"
#include "standing.h"
#include "summary.h"

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one (overlong
// forms, surrogates and code points beyond U+10FFFF included).
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0u) != 0x80) return 0;
    code = (code << 6) | (byte(at + k) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

std::string row_of(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + csv_field(fields[i]);
  return out + "\r\n";
}

}  // namespace

std::string csv_field(std::string_view text) {
  // A spreadsheet runs a cell that starts like a formula (or a blank before one): the usual
  // guard makes it text with a leading '.
  std::string valid =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
          ? "'"
          : "";
  bool quoted = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text, at);
    if (length == 0) {
      valid += "\xEF\xBF\xBD";  // U+FFFD
      ++at;
      continue;
    }
    const char c = text[at];
    if (c == '"' || c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) quoted = true;
    valid.append(text.substr(at, length));
    at += length;
  }
  if (!quoted) return valid;
  std::string out = "\"";
  for (const char c : valid) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string score_sheet_header() {
  std::vector<std::string> fields = {"folder", "score", "maximum"};
  for (const criterion c : all_criteria)
    fields.push_back(std::string(criterion_key(c)) + "_points");
  fields.push_back("form_points");
  for (const char* name :
       {"verdict", "products", "literals", "minimum_products", "minimum_literals", "minimum_proven",
        "warnings", "first_warning", "error"}) {
    fields.push_back(name);
  }
  return row_of(fields);
}

std::string score_sheet_row(const folder_report& report, const criterion_weights& weights) {
  const grade g = grade_of(report, weights);
  std::vector<std::string> fields = {report.folder, points_text(g.score), points_text(g.maximum)};
  for (std::size_t k = 0; k < all_criteria.size(); ++k) fields.push_back(points_text(g.points[k]));
  fields.push_back(form_apart(weights) ? points_text(g.points[form_weight]) : "");
  fields.push_back(verdict_cell(report));
  if (report.folder_error) {
    fields.insert(fields.end(), {"", "", "", "", "", "0", "", *report.folder_error});
    return row_of(fields);
  }
  fields.push_back(std::to_string(cover_products(report)));
  fields.push_back(std::to_string(cover_literals(report)));
  if (report.minimum) {
    fields.push_back(std::to_string(report.minimum->products));
    fields.push_back(std::to_string(report.minimum->literals));
    fields.push_back(report.minimum->proven ? "yes" : "no");
  } else {
    fields.insert(fields.end(), {"", "", ""});
  }
  fields.push_back(std::to_string(report.warnings.size()));
  fields.push_back(report.warnings.empty() ? "" : report.warnings.front());
  fields.push_back("");
  return row_of(fields);
}
