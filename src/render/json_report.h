#pragma once

#include <ostream>
#include <string>

#include "explanation.h"
#include "folder_report.h"

// The report of one folder as one line of JSON (no line feed), written to `out` as it is put
// together, a product at a time: a file of millions of products gives gigabytes of JSON, which
// never become one document in memory (json_writer). The layout: the folder (or its "error"),
// the function, every product, the failing minterms, the minimum and the warnings. With
// answer::hidden the minimum's "cover" is null.
void write_json_line(std::ostream& out, const folder_report& report, answer shown = answer::shown);

// The same line as a string, for a report known to be small.
std::string json_line(const folder_report& report, answer shown = answer::shown);
