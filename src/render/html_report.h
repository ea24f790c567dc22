#pragma once

#include <string>
#include <vector>

#include "explanation.h"
#include "folder_report.h"
#include "grade.h"
#include "summary.h"

// One folder's part of the page: its verdict, counts and cost against the minimum, the failing
// minterms and faulty products in the report's words, and for up to eight variables the
// Karnaugh map with the cover's groups, beside a map of the minimum cover when one is known.
// Kept as text over a batch instead of the report. With answer::hidden (a page handed to
// students), neither the minimum cover's map nor its products are shown, only its counts. Under
// the counts, the folder's score and every criterion's points under `weights`.
std::string html_section(const folder_report& report, std::size_t index,
                         answer shown = answer::shown,
                         const criterion_weights& weights = default_weights,
                         bool minimum_at_top = false);

// With one function for every folder (--function), its minimum cover once, at the top of the
// page: its products and, up to eight variables, its map. `report` is a folder's that has a
// minimum; a section whose minimum is the same (same_minimum) is made with `minimum_at_top`,
// so that it gives only the minimum's counts and points to this one.
std::string html_shared_minimum(const folder_report& report, const std::string& function_name);
bool same_minimum(const folder_report& a, const folder_report& b);

// The whole page, self-contained (inline CSS, no scripts, nothing fetched): the batch summary
// as a class table (a verdict cell coloured by standing, the score, the cost marker, the
// warnings' count and the first one),
// the shared mistakes (mistake_groups' text, may be empty), then each folder's section. `top`
// (html_shared_minimum) comes first, under the title.
std::string html_page(const std::vector<summary_row>& summary, const std::string& mistakes,
                      const std::vector<std::string>& sections, const std::string& top = "");
