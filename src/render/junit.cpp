#include "junit.h"

#include <cstdio>

#include "criteria.h"
#include "markup_escape.h"

namespace {

std::string attribute(const std::string& text) {
  return "\"" + markup_escape(text, markup_place::attribute) + "\"";
}

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

junit_case junit_case_of(const folder_report& report, bool require_minimum, double seconds) {
  junit_case out;
  out.name = report.folder;
  out.seconds = seconds;
  if (report.folder_error) {
    out.error = true;
    out.failure_message = *report.folder_error;
    return out;
  }
  const judgement correct = judge(report, criterion::correct);
  if (!correct.passed) {
    out.failure_message = verdict_statement(report.result.kind);
    out.details = explanation_text(correct);
    return out;
  }
  if (!require_minimum) return out;
  for (const criterion c : {criterion::products, criterion::literals}) {
    const judgement j = judge(report, c);
    if (!j.passed) {
      out.failure_message = std::string("not minimum: ") + j.headline;
      out.details = explanation_text(j);
      return out;
    }
    // A pass against a minimum that is not proven says so.
    if (c == criterion::literals && report.minimum && !report.minimum->proven) {
      out.details = explanation_text(j);
    }
  }
  return out;
}

std::string junit_xml(const std::vector<junit_case>& cases) {
  std::size_t failures = 0, errors = 0;
  double seconds = 0;
  for (const junit_case& c : cases) {
    seconds += c.seconds;
    if (c.error) {
      ++errors;
    } else if (c.failure_message) {
      ++failures;
    }
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<testsuite name=\"checker-report\" tests=\"" + std::to_string(cases.size()) +
         "\" failures=\"" + std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
         "\" time=\"" + seconds_text(seconds) + "\">\n";
  for (const junit_case& c : cases) {
    out += "  <testcase classname=\"checker-report\" name=" + attribute(c.name) + " time=\"" +
           seconds_text(c.seconds) + "\"";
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
