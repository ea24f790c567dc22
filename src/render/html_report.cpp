#include "html_report.h"

#include "explanation.h"
#include "grade.h"
#include "gradescope.h"
#include "karnaugh_svg.h"
#include "map_cells.h"
#include "markup_escape.h"
#include "output_lines.h"
#include "product_text.h"
#include "standing.h"

namespace {

// More products than this are neither drawn (the map would be a blur) nor listed: a file may
// hold millions of products, and the legend stops where the text report's lists stop.
constexpr std::size_t groups_drawn = 20;
constexpr std::size_t products_listed = 20;

std::string escaped(const std::string& text) { return markup_escape(text); }

std::string anchor(std::size_t index) { return "folder-" + std::to_string(index); }

// The report's own lines on one question, as preformatted text.
std::string part(const char* heading, const explanation_lines& lines) {
  if (lines.empty()) return "";
  return "<h3>" + std::string(heading) + "</h3>\n<pre>" + escaped(plain_text(lines)) + "</pre>\n";
}

// A product in the legend: its colour, text and faults.
// `alone`: the product's primality and redundancy are its own; a row of a multi-output cover
// has them for its outputs together, which the report says elsewhere.
std::string legend_entry(const product_report& p, unsigned n, bool drawn, bool alone) {
  std::string faults;
  if (!p.implicant) faults += ", covers zeros";
  if (alone && p.implicant && !p.prime) faults += ", not prime";
  if (alone && p.redundant) faults += ", redundant";
  if (p.duplicate_of) faults += ", repeats product " + std::to_string(*p.duplicate_of);
  const std::string swatch =
      drawn ? "<span class=\"swatch\" style=\"background:" + colour_of(p.index) + "\"></span>"
            : "<span class=\"swatch\"></span>";
  return "<li>" + swatch + "<code>" + escaped(product_text(p.pos, p.abs, n)) + "</code>" +
         (faults.empty() ? "" : "<span class=\"fault\">" + faults.substr(1) + "</span>") +
         "</li>\n";
}

// The map of the report's minimum cover (or the best found) with its legend; of a multi-output
// minimum, output 0's: the rows that drive output 0. Empty when no product is drawn.
std::string minimum_figure(const folder_report& report, const std::string& id) {
  const auto n = static_cast<unsigned>(report.variables);
  const minimum_report& m = *report.minimum;
  std::vector<cube> drawn;
  for (std::size_t k = 0; k < m.cover.size(); ++k) {
    if (!report.pla_cover ||
        (k < report.minimum_drives.size() && report.minimum_drives[k].rfind('1', 0) == 0)) {
      drawn.push_back(m.cover[k]);
    }
  }
  if (drawn.empty()) return "";
  const std::string caption =
      m.proven ? "a minimum cover (proven)" : "the best cover found (minimum not proven)";
  std::string out = "<figure>\n" + karnaugh_svg(n, map_cells(report, false), drawn, "minimum", id) +
                    "\n<figcaption>" +
                    (report.pla_cover ? "output 0's rows of " + caption : caption) +
                    "</figcaption>\n<ol class=\"legend\" start=\"0\">\n";
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    out += "<li><span class=\"swatch\" style=\"background:" + colour_of(k) + "\"></span><code>" +
           escaped(product_text(drawn[k].pos, drawn[k].abs, n)) + "</code></li>\n";
  }
  return out + "</ol>\n</figure>\n";
}

bool map_drawn(const folder_report& report) {
  return variables_known(report) && !too_few_variables(report) &&
         report.result.kind != verdict_kind::too_many_variables && report.variables <= 8;
}

std::string maps(const folder_report& report, std::size_t index, answer shown) {
  const auto n = static_cast<unsigned>(report.variables);
  if (!variables_known(report)) {
    return "<p class=\"note\">No Karnaugh map: the cover's lines give the number of variables, "
           "and there are none.</p>\n";
  }
  if (too_few_variables(report)) {
    return "<p class=\"note\">No Karnaugh map: the cover gives too few variables for the "
           "minterms that the function lists.</p>\n";
  }
  if (report.result.kind == verdict_kind::too_many_variables || n > 8) {
    return "<p class=\"note\">No Karnaugh map: maps are drawn for up to 8 variables.</p>\n";
  }
  std::vector<cube> groups;
  for (const product_report& p : report.products) {
    if (groups.size() == groups_drawn) break;
    groups.push_back({p.pos, p.abs});
  }
  std::string out =
      "<div class=\"maps\">\n<figure>\n" +
      karnaugh_svg(n, map_cells(report, true), groups, "cover", anchor(index) + "-cover") +
      "\n<figcaption>this cover";
  if (report.products.size() > groups_drawn) {
    out += " (the first " + std::to_string(groups_drawn) + " products drawn)";
  }
  out += "; failing cells outlined in red</figcaption>\n<ol class=\"legend\" start=\"0\">\n";
  for (const product_report& p : report.products) {
    if (p.index == products_listed) {
      out += "<li>and " + std::to_string(report.products.size() - products_listed) + " more</li>\n";
      break;
    }
    out += legend_entry(p, n, p.index < groups_drawn, !report.pla_cover);
  }
  out += "</ol>\n</figure>\n";
  if (shown == answer::shown && report.minimum) {
    out += minimum_figure(report, anchor(index) + "-minimum");
  }
  return out + "</div>\n";
}

// The folder's score and each criterion's points, from grade_of as every other form that gives
// points, with the criterion's headline beside them.
std::string score_table(const folder_report& report, const criterion_weights& weights,
                        answer shown) {
  const grade g = grade_of(report, weights);
  const folder_report& logic = graded_logic(report, form_apart(weights));
  std::string out =
      "<table class=\"criteria\">\n<tr><th>criterion</th><th>points</th><th>of</th>"
      "<th>why</th></tr>\n";
  const auto row = [&](criterion c, const judgement& j, double earned, double weight) {
    out += "<tr class=\"" + std::string(j.passed ? "passed" : "failed") + "\"><td>" +
           criterion_name(c) + "</td><td>" + points_text(earned) + "</td><td>" +
           points_text(weight) + "</td><td>" + escaped(j.headline) + "</td></tr>\n";
  };
  for (std::size_t k = 0; k < all_criteria.size(); ++k) {
    judgement j = judge(logic, all_criteria[k], shown);
    if (&logic != &report) j.headline = "read line by line: " + j.headline;
    row(all_criteria[k], j, g.points[k], weights[k]);
  }
  if (form_apart(weights)) {
    row(criterion::form, judge(report, criterion::form, shown), g.points[form_weight],
        weights[form_weight]);
  }
  return out + "<tr><th>score</th><th>" + points_text(g.score) + "</th><th>" +
         points_text(g.maximum) + "</th><th></th></tr>\n</table>\n";
}

// The verdict cell's colour: a correct cover that is not known to be minimal stands apart from a
// minimal one; a malformed submission (wrong, with warnings about its files' form) stands out
// from one that is only wrong, and both from a folder with nothing to grade.
const char* verdict_class(const summary_row& r) {
  switch (r.state) {
    case standing::correct:
      return r.marker.empty() || r.marker == "minimal" ? "cell-correct" : "cell-over";
    case standing::wrong:
      if (r.products == "0") break;  // an empty cover file: nothing to grade either
      return r.warnings > 0 ? "cell-malformed" : "cell-wrong";
    case standing::unreadable:
    case standing::unchecked:
    case standing::no_function:
    case standing::no_cover:
      break;
  }
  return "cell-missing";
}

constexpr const char* style = R"(
body { font: 15px/1.4 system-ui, sans-serif; margin: 1.5em; color: #222; background: #fff; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; margin-top: 2em; border-bottom: 1px solid #ccc; }
h3 { font-size: 1em; margin: 1em 0 0.3em; }
table { border-collapse: collapse; } td, th { padding: 2px 10px; border: 1px solid #ddd; }
th { background: #f2f2f2; text-align: left; }
pre { background: #f7f7f7; padding: 0.6em; overflow-x: auto; white-space: pre-wrap; }
.verdict { font-weight: bold; } .success { color: #1a7f37; } .error { color: #c62828; }
.maps { display: flex; flex-wrap: wrap; gap: 2em; } figure { margin: 0.5em 0; }
figcaption { font-size: 0.9em; color: #555; margin-top: 0.3em; }
.legend { padding-left: 2.2em; margin: 0.4em 0; } .legend li { margin: 2px 0; }
.swatch { display: inline-block; width: 0.9em; height: 0.9em; margin-right: 0.4em;
  vertical-align: middle; border: 1px solid #999; border-radius: 3px; }
.fault { color: #c62828; margin-left: 0.6em; font-size: 0.9em; }
.note { color: #555; } table.criteria { margin-top: 0.6em; }
tr.passed td:first-child { color: #1a7f37; } tr.failed td:first-child { color: #c62828; }
.cell-correct { background: #dcf5e3; } .cell-over { background: #f3f0c4; }
.cell-wrong { background: #fbdcdc; } td.minimum, td.marker { white-space: nowrap; }
.cell-malformed { background: #ffe2b8; font-weight: bold; } .cell-missing { background: #e6e6e6; }
.legend-key span { padding: 1px 6px; margin-right: 0.6em; }
svg.kmap { font-family: ui-monospace, monospace; }
svg.kmap .cell { fill: #fff; stroke: #888; stroke-width: 1; }
svg.kmap .value { font-size: 16px; text-anchor: middle; fill: #222; }
svg.kmap .value.failing { fill: #c62828; font-weight: bold; }
svg.kmap .label, svg.kmap .title { font-size: 12px; text-anchor: middle; fill: #555; }
svg.kmap .title { text-anchor: start; font-weight: bold; }
svg.kmap .corner { font-size: 12px; text-anchor: end; fill: #555; }
svg.kmap .group rect { fill-opacity: 0.2; stroke-opacity: 0.9; stroke-width: 2; }
svg.kmap .fail { fill: none; stroke: #e00; stroke-width: 3; }
)";

}  // namespace

bool same_minimum(const folder_report& a, const folder_report& b) {
  return a.minimum && b.minimum && a.variables == b.variables &&
         a.minimum->cover == b.minimum->cover && a.minimum->proven == b.minimum->proven;
}

std::string html_shared_minimum(const folder_report& report, const std::string& function_name) {
  std::string out = "<section id=\"shared-minimum\">\n<h2>The minimum of " +
                    escaped(function_name) + ", every folder's function</h2>\n";
  const minimum_report& m = *report.minimum;
  const std::string line = minimum_cover_line(report) + " (" +
                           counted(m.products, "product", "products") + ", " +
                           counted(m.literals, "literal", "literals") + ")";
  out += "<p>" + escaped(line) + "</p>\n";
  if (map_drawn(report))
    out += "<div class=\"maps\">\n" + minimum_figure(report, "shared-minimum-map") + "</div>\n";
  return out + "</section>\n";
}

std::string html_section(const folder_report& report, std::size_t index, answer shown,
                         const criterion_weights& weights, bool minimum_at_top) {
  std::string out =
      "<section id=\"" + anchor(index) + "\">\n<h2>" + escaped(report.folder) + "</h2>\n";
  if (report.folder_error) {
    return out + "<p class=\"verdict error\">error: " + escaped(*report.folder_error) +
           "</p>\n</section>\n";
  }
  // A folder with nothing to check has its reason in the verdict's statement.
  const bool ok = standing_of(report) == standing::correct;
  out += "<p class=\"verdict " + std::string(ok ? "success" : "error") + "\">" +
         escaped(verdict_statement(report)) + "</p>\n";
  out +=
      "<table>\n<tr><th>variables</th><th>ones</th><th>don't-cares</th><th>zeros</th>"
      "<th>products</th><th>literals</th></tr>\n<tr><td>" +
      (variables_known(report) ? std::to_string(report.variables) : "-") + "</td><td>" +
      std::to_string(report.ones.size()) + "</td><td>" + std::to_string(report.dont_cares.size()) +
      "</td><td>" + std::to_string(report.zeros) + "</td><td>" +
      std::to_string(report.beyond_tables ? report.cover_rows : report.products.size()) +
      "</td><td>" + std::to_string(report.literals) + "</td></tr>\n</table>\n";
  out += score_table(report, weights, shown);
  // The files' form first: a malformed file is often the cause of every failure below.
  explanation_lines warnings;
  for (const std::string& warning : report.warnings) warnings.push_back({warning});
  explanation_lines notes;
  for (const std::string& note : report.notes) notes.push_back({note});
  out += part("Notes", notes);
  out += part("Warnings about the files' form", joined(warnings, intended_lines(report)));
  // A minimum drawn once at the top is only named here; the counts stay.
  const answer minimum_shown = minimum_at_top ? answer::hidden : shown;
  out += maps(report, index, minimum_shown);
  if (minimum_at_top) {
    out +=
        "<p class=\"note\">The minimum cover is shown once, at the <a "
        "href=\"#shared-minimum\">top of the page</a>.</p>\n";
  }
  out += part("Outputs", output_lines(report));
  const explanation_lines mismatch = variable_mismatch_lines(report);
  if (!mismatch.empty()) {
    out += part("Failing minterms", mismatch);
    out += part("Cost against the minimum", cost_lines(report, minimum_shown));
    return out + "</section>\n";
  }
  out += part("Failing minterms", failing_minterm_lines(report));
  out += part("Cost against the minimum", cost_lines(report, minimum_shown));
  out +=
      part("Products", joined(joined(not_implicant_lines(report), not_prime_lines(report, shown)),
                              redundancy_lines(report)));
  return out + "</section>\n";
}

// A class table row stays one line high: the first warning is cut after about `most`
// characters, at a blank, and ends in "..."; the folder's section has it whole.
std::string in_brief(const std::string& text, std::size_t most = 60) {
  std::size_t characters = 0, cut = std::string::npos, last_blank = std::string::npos;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters == most) {
      cut = at;
      break;
    }
    if (text[at] == ' ') last_blank = at;
    ++characters;
  }
  if (cut == std::string::npos) return escaped(text);
  if (last_blank != std::string::npos && last_blank > cut / 2) cut = last_blank;
  return escaped(text.substr(0, cut)) + " &hellip;";
}

std::string html_page(const std::vector<summary_row>& summary, const std::string& mistakes,
                      const std::vector<std::string>& sections, const std::string& top) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>checker-report</title>\n<style>" +
      std::string(style) + "</style>\n</head>\n<body>\n<h1>checker-report: " +
      counted(summary.size(), "submission", "submissions") + "</h1>\n" + top;
  out +=
      "<table class=\"summary\">\n<tr><th>folder</th><th>verdict</th><th>score</th>"
      "<th>products</th><th>literals</th><th>minimum</th><th>cost</th><th>not prime</th>"
      "<th>redundant</th><th>warnings about the files' form</th></tr>\n";
  for (std::size_t i = 0; i < summary.size(); ++i) {
    const summary_row& r = summary[i];
    out += "<tr><td><a href=\"#" + anchor(i) + "\">" + escaped(r.folder) + "</a></td><td class=\"" +
           verdict_class(r) + "\">" + escaped(r.verdict) + "</td><td>" + points_text(r.score) +
           "</td><td>" + escaped(r.products) + "</td><td>" + escaped(r.literals) +
           "</td><td class=\"minimum\">" + escaped(r.minimum) + "</td><td class=\"marker\">" +
           (r.marker.empty() ? "-" : escaped(r.marker)) + "</td>";
    for (const std::string* cell : {&r.not_prime, &r.redundant}) {
      out += "<td>" + escaped(*cell) + "</td>";
    }
    out +=
        "<td>" +
        (r.warnings == 0
             ? "0"
             : std::to_string(r.warnings) + " &ndash; " + in_brief(r.first_warning) +
                   (r.warnings > 1 ? " (and " + std::to_string(r.warnings - 1) + " more)" : "")) +
        "</td></tr>\n";
  }
  out += "</table>\n";
  if (!summary.empty()) {
    out +=
        "<p class=\"legend-key\">verdict: <span class=\"cell-correct\">correct</span><span "
        "class=\"cell-over\">correct, not minimal or not proven</span><span "
        "class=\"cell-wrong\">wrong</span><span class=\"cell-malformed\">wrong, with warnings "
        "about the files' form</span><span class=\"cell-missing\">nothing to grade</span></p>\n";
  }
  if (!mistakes.empty())
    out += "<h3>The same mistake in several submissions</h3>\n<pre>" +
           escaped(mistakes.substr(mistakes.find('\n') + 1)) + "</pre>\n";
  for (const std::string& section : sections) out += section;
  return out + "</body>\n</html>\n";
}
