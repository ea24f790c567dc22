#pragma once

#include <string>

#include "folder_report.h"

// What a grade rests on, before any criterion: whether there was anything to grade. A folder
// that gives no cover file, or neither a function nor a cover, earns nothing, whatever the
// checker says of an empty cover against an empty function. An existing cover file without
// products is judged as any cover: correct (and minimal) for a function without ones.
enum class standing {
  unreadable,   // the folder or a file in it cannot be read
  unchecked,    // more than 16 variables: the checker checked nothing
  no_function,  // the function file is missing or empty, and the cover has no product
  no_cover,     // no cover file: neither output.txt nor output.pla
  wrong,        // the checker's verdict is an error
  correct,
};

standing standing_of(const folder_report& report);

// For a folder with nothing to grade (unreadable, unchecked, no function, no cover), why, in
// one line: "no cover: there is no output.txt (nor output.pla)", "nothing to check: no
// output.txt and no input.txt in FOLDER". Empty for a wrong or correct cover.
std::string standing_reason(const folder_report& report);

// Whether the cover (an existing file or none) holds no product.
bool cover_has_no_product(const folder_report& report);

// What the files held, for a folder without a cover: "there is no output.txt (nor
// output.pla)", "output.txt is empty", "output.txt lists no product".
std::string cover_absence(const folder_report& report);

// Whether the number of variables is known: the cover's lines give it (or a PLA cover's .i, even
// without rows), so a folder whose output.txt is missing or empty has none, and its function was
// read against a table of one entry. No minimum is searched for then, nor maps or PLA files made.
bool variables_known(const folder_report& report);
