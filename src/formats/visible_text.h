#pragma once

#include <string>
#include <string_view>

// Raw bytes made safe to show on a terminal, each byte that could move the cursor, change
// colours or garble the line written as \xNN (two upper-case hex digits).

// A file's contents, quoted in a warning: every byte outside printable ASCII.
std::string visible_bytes(std::string_view text);

// A name the user or a student chose (a folder, a path): control characters (bytes below 32 and
// DEL) and C1 controls encoded as UTF-8 (U+0080 to U+009F, which some terminals obey), so that
// other UTF-8 text, such as accented letters, stays readable.
std::string visible_name(std::string_view text);
