#include "battery_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "markup_escape.h"
#include "score_sheet.h"
#include "visible_text.h"

namespace {

constexpr std::size_t stderr_lines_shown = 5;

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string cell_text(const battery_cell& cell) {
  std::string text = cell.run.status == run_status::finished ? share_text(cell.points)
                                                             : run_status_key(cell.run.status);
  if (near_time_limit(cell.run)) text += "*";
  return text;
}

double total_of(const battery_row& row) {
  double total = 0;
  for (const battery_cell& c : row.cells) total += c.points;
  return total;
}

std::size_t count_of(const battery_row& row, run_status status) {
  return static_cast<std::size_t>(
      std::count_if(row.cells.begin(), row.cells.end(),
                    [&](const battery_cell& c) { return c.run.status == status; }));
}

}  // namespace

std::string share_text(double points) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", points);
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string battery_run_head(const std::string& folder, const std::string& function,
                             const run_outcome& run) {
  std::string out = "== " + visible_name(folder) + " / " + visible_name(function) + ": " +
                    visible_name(run_status_line(run)) + "\n";
  if (run.status != run_status::finished && !run.stderr_head.empty()) {
    out += "standard error (" + std::to_string(run.stderr_bytes) + " bytes), first lines:\n";
    std::size_t from = 0;
    for (std::size_t n = 0; n < stderr_lines_shown && from < run.stderr_head.size(); ++n) {
      std::size_t end = run.stderr_head.find('\n', from);
      if (end == std::string::npos) end = run.stderr_head.size();
      out += "  " +
             visible_name(run.stderr_head.substr(from, std::min<std::size_t>(end - from, 200))) +
             "\n";
      from = end + 1;
    }
  }
  return out;
}

std::string battery_matrix(const std::vector<std::string>& functions,
                           const std::vector<battery_row>& rows, double maximum,
                           const std::string& isolation_line) {
  std::vector<std::vector<std::string>> table;
  std::vector<std::string> head = {"folder"};
  for (const std::string& f : functions) head.push_back(visible_name(f));
  head.push_back("total");
  table.push_back(head);
  bool near = false;
  for (const battery_row& row : rows) {
    std::vector<std::string> line = {visible_name(row.folder)};
    for (const battery_cell& c : row.cells) {
      line.push_back(cell_text(c));
      near = near || near_time_limit(c.run);
    }
    line.push_back(share_text(total_of(row)) + " / " + share_text(maximum));
    table.push_back(line);
  }
  std::vector<std::size_t> widths(head.size(), 0);
  for (const auto& line : table) {
    for (std::size_t k = 0; k < line.size(); ++k) widths[k] = std::max(widths[k], line[k].size());
  }
  std::string out = "\n";
  for (const auto& line : table) {
    std::string text;
    for (std::size_t k = 0; k < line.size(); ++k) {
      text += k + 1 < line.size() ? padded(line[k], widths[k] + 2) : line[k];
    }
    out += text + "\n";
  }
  if (near)
    out += "* the run came within 20% of its time limit: its result may depend on the load\n";
  out += isolation_line + "\n";
  return out;
}

std::string battery_sheet(const std::vector<std::string>& functions,
                          const std::vector<battery_row>& rows, double maximum,
                          const std::string& isolation_key) {
  std::vector<std::string> head = {"folder", "score", "maximum"};
  for (const std::string& f : functions) head.push_back(f);
  head.insert(head.end(), {"timed_out", "crashed", "no_output", "isolation"});
  std::string out;
  const auto add_row = [&out](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + csv_field(fields[i]);
    out += "\r\n";
  };
  add_row(head);
  for (const battery_row& row : rows) {
    std::vector<std::string> fields = {row.folder, share_text(total_of(row)), share_text(maximum)};
    for (const battery_cell& c : row.cells) fields.push_back(share_text(c.points));
    fields.push_back(std::to_string(count_of(row, run_status::timed_out)));
    fields.push_back(std::to_string(count_of(row, run_status::crashed)));
    fields.push_back(std::to_string(count_of(row, run_status::no_output)));
    fields.push_back(isolation_key);
    add_row(fields);
  }
  return out;
}

std::string battery_json_fields(const std::string& function, const battery_cell& cell,
                                const std::string& isolation_key) {
  const run_outcome& r = cell.run;
  nlohmann::ordered_json run;
  run["status"] = run_status_key(r.status);
  if (r.status == run_status::not_started || (r.signal && !r.through_sandbox) ||
      r.status == run_status::timed_out) {
    run["exit_status"] = nullptr;
  } else {
    run["exit_status"] = r.exit_status;
  }
  run["signal"] = r.signal ? nlohmann::ordered_json(r.signal_name) : nlohmann::ordered_json();
  run["seconds"] = std::round(r.seconds * 1000) / 1000;
  run["near_time_limit"] = near_time_limit(r);
  run["stdout_bytes"] = r.stdout_bytes;
  run["stderr_bytes"] = r.stderr_bytes;
  run["isolation"] = isolation_key;
  if (!r.why_not.empty()) run["reason"] = r.why_not;
  nlohmann::ordered_json fields;
  fields["function"] = function;
  fields["run"] = run;
  fields["points"] = std::round(cell.points * 100) / 100;
  fields["function_points"] = std::round(cell.function_points * 100) / 100;
  const std::string text =
      fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return text.substr(1, text.size() - 2) + ",";
}

std::string battery_student_text(const run_outcome& run, const std::string& cover_text) {
  std::string out = run_status_line(run, false) + "\n";
  if (!run.stderr_head.empty()) {
    out += "standard error (" + std::to_string(run.stderr_bytes) + " bytes), first lines:\n";
    std::size_t from = 0;
    for (std::size_t n = 0; n < stderr_lines_shown && from < run.stderr_head.size(); ++n) {
      std::size_t end = run.stderr_head.find('\n', from);
      if (end == std::string::npos) end = run.stderr_head.size();
      out += "  " + run.stderr_head.substr(from, std::min<std::size_t>(end - from, 200)) + "\n";
      from = end + 1;
    }
  }
  if (run.status == run_status::finished) out += cover_text;
  return out;
}

std::string battery_gradescope_json(const std::vector<std::string>& functions,
                                    const battery_row& row, const std::vector<std::string>& outputs,
                                    const std::string& isolation_line,
                                    const std::string& visibility) {
  nlohmann::ordered_json results;
  double score = 0;
  nlohmann::ordered_json tests = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < row.cells.size(); ++k) {
    const battery_cell& c = row.cells[k];
    score += c.points;
    nlohmann::ordered_json test;
    test["name"] = functions[k];
    test["score"] = std::round(c.points * 100) / 100;
    test["max_score"] = std::round(c.function_points * 100) / 100;
    test["status"] =
        c.points >= c.function_points && c.run.status == run_status::finished ? "passed" : "failed";
    test["output"] = outputs[k];
    tests.push_back(test);
  }
  results["score"] = std::round(score * 100) / 100;
  results["output"] = isolation_line;
  if (!visibility.empty()) results["visibility"] = visibility;
  results["tests"] = tests;
  return results.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string battery_matrix_html(const std::vector<std::string>& functions,
                                const std::vector<battery_row>& rows, double maximum,
                                const std::string& isolation_line) {
  std::string out = "<h2>Runs on the battery</h2>\n<p>" + markup_escape(isolation_line) +
                    "</p>\n<table class=\"summary\">\n<tr><th>folder</th>";
  for (const std::string& f : functions) out += "<th>" + markup_escape(f) + "</th>";
  out += "<th>total</th></tr>\n";
  bool near = false;
  for (const battery_row& row : rows) {
    out += "<tr><td>" + markup_escape(row.folder) + "</td>";
    for (const battery_cell& c : row.cells) {
      out += "<td>" + markup_escape(cell_text(c)) + "</td>";
      near = near || near_time_limit(c.run);
    }
    out += "<td>" + share_text(total_of(row)) + " / " + share_text(maximum) + "</td></tr>\n";
  }
  out += "</table>\n";
  if (near)
    out +=
        "<p>* the run came within 20% of its time limit: its result may depend on the load</p>\n";
  return out;
}
