#include "junit.h"

#include "criteria.h"
#include "explanation.h"
#include "markup_escape.h"
#include "output_lines.h"
#include "standing.h"

namespace {

std::string attribute(const std::string& text) {
  return "\"" + markup_escape(text, markup_place::attribute) + "\"";
}

// The warnings about the files' form on the message's one line: "; format warnings: ...; ...".
std::string warnings_in_brief(const folder_report& report) {
  std::string out;
  for (const std::string& warning : report.warnings) {
    out += (out.empty() ? "; format warnings: " : "; ") + warning;
  }
  return out;
}

}  // namespace

junit_case junit_case_of(const folder_report& report, bool require_minimum) {
  junit_case out;
  out.name = report.folder;
  if (report.folder_error) {
    out.error = true;
    out.failure_message = *report.folder_error;
    return out;
  }
  const std::string warnings = plain_text(warning_lines(report));
  const judgement correct = judge(report, criterion::correct, answer::hidden);
  if (!correct.passed) {
    const standing state = standing_of(report);
    out.failure_message = state == standing::no_function || state == standing::no_cover
                              ? standing_reason(report)
                              : verdict_statement(report);
    *out.failure_message += warnings_in_brief(report);
    out.details = explanation_text(correct);  // the warnings included
    return out;
  }
  out.details = warnings;
  if (!require_minimum) return out;
  for (const criterion c : {criterion::products, criterion::literals}) {
    const judgement j = judge(report, c, answer::hidden);
    if (!j.passed) {
      out.failure_message = std::string("not minimum: ") + j.headline + warnings_in_brief(report);
      out.details = explanation_text(j) + warnings;
      return out;
    }
    // A pass against a minimum that is not proven says so.
    if (c == criterion::literals && report.minimum && !report.minimum->proven) {
      out.details = explanation_text(j) + warnings;
    }
  }
  return out;
}

std::vector<junit_case> junit_cases_of(const folder_report& report, bool require_minimum) {
  if (report.folder_error || !outputs_stand_alone(report)) {
    return {junit_case_of(report, require_minimum)};
  }
  std::vector<junit_case> cases;
  const std::string warnings = plain_text(warning_lines(report));
  for (const pla_output_check& out : report.outputs) {
    junit_case c;
    c.name = report.folder + " " + output_title(out);
    if (out.verdict != pla_verdict::success) {
      c.failure_message = output_verdict_text(report, out) + warnings_in_brief(report);
    }
    c.details = warnings;
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string junit_xml(const std::vector<junit_case>& cases) {
  std::size_t failures = 0, errors = 0;
  for (const junit_case& c : cases) {
    if (c.error) {
      ++errors;
    } else if (c.failure_message) {
      ++failures;
    }
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<testsuite name=\"checker-report\" tests=\"" + std::to_string(cases.size()) +
         "\" failures=\"" + std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
         "\">\n";
  for (const junit_case& c : cases) {
    out += "  <testcase classname=\"checker-report\" name=" + attribute(c.name);
    if (!c.failure_message && c.details.empty()) {
      out += "/>\n";
      continue;
    }
    out += ">\n";
    if (c.failure_message) {
      const char* element = c.error ? "error" : "failure";
      out += std::string("    <") + element + " message=" + attribute(*c.failure_message);
      out += c.details.empty() ? "/>\n" : ">" + markup_escape(c.details) + "</" + element + ">\n";
    } else {
      out += "    <system-out>" + markup_escape(c.details) + "</system-out>\n";
    }
    out += "  </testcase>\n";
  }
  out += "</testsuite>\n";
  return out;
}
