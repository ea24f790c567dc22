#pragma once

#include <string>

#include "folder_report.h"

// The report of one folder as one line of JSON (no line feed).
std::string json_line(const folder_report& report);
