#include "standing.h"

namespace {

std::string function_absence(const folder_report& report) {
  return report.function_state == file_state::missing ? "there is no " + report.function_file
                                                      : report.function_file + " is empty";
}

}  // namespace

standing standing_of(const folder_report& report) {
  if (report.folder_error) return standing::unreadable;
  if (report.result.kind == verdict_kind::too_many_variables) return standing::unchecked;
  // An existing cover without products is a cover like any other: the right answer for a
  // function without ones, and wrong for one with ones.
  if (cover_has_no_product(report)) {
    if (report.function_state != file_state::given) return standing::no_function;
    if (report.cover_state == file_state::missing) return standing::no_cover;
  }
  return report.result.is_error() ? standing::wrong : standing::correct;
}

bool cover_has_no_product(const folder_report& report) {
  return report.beyond_tables ? report.cover_rows == 0 : report.products.empty();
}

std::string cover_absence(const folder_report& report) {
  switch (report.cover_state) {
    case file_state::missing:
      return "there is no output.txt (nor output.pla)";
    case file_state::empty:
      return report.cover_file + " is empty";
    case file_state::given:
      break;
  }
  return report.cover_file + " lists no product";
}

std::string standing_reason(const folder_report& report) {
  switch (standing_of(report)) {
    case standing::unreadable:
      return "error: " + *report.folder_error;
    case standing::unchecked:
      return report.outputs.empty()
                 ? "not checked: more than 16 variables"
                 : "not checked: the work budget ran out before some output's verdict";
    case standing::no_function:
      if (report.function_state == file_state::missing &&
          report.cover_state == file_state::missing) {
        return "nothing to check: no output.txt and no input.txt in " + report.folder;
      }
      return "no function given: " + function_absence(report) + ", and " + cover_absence(report);
    case standing::no_cover:
      return "no cover: " + cover_absence(report);
    case standing::wrong:
    case standing::correct:
      break;
  }
  return "";
}

bool variables_known(const folder_report& report) {
  // A PLA cover without rows still gives its inputs.
  return !report.folder_error && (report.cover_state == file_state::given || report.variables > 0);
}
