#pragma once

#include <ostream>
#include <string>

#include "folder_report.h"

// The report of one folder as one line of JSON (no line feed), written to `out` as it is put
// together, a product at a time: a file of millions of products gives gigabytes of JSON, which
// never become one document in memory.
void write_json_line(std::ostream& out, const folder_report& report);

// The same line as a string, for a report known to be small.
std::string json_line(const folder_report& report);
