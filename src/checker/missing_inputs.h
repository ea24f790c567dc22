#pragma once

#include <string_view>

#include "run_files.h"

// The line written to standard error for an input file that cannot be opened ("error, cannot
// open the file ..."), without the file's name and line feed. The run itself reads such a file
// as empty and says nothing on the console: a checker started in the wrong folder, or beside an
// "output.txt.txt", would otherwise give its verdict on no files without a word.
inline constexpr std::string_view input_missing_text = "Blad nie mozna otworzyc pliku ";

// Writes one line to standard error for each of the two input files that cannot be opened (a
// missing file, or anything but a regular file), output.txt's first.
void report_missing_inputs(const text_source& output_txt, const text_source& input_txt);
