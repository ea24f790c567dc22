#pragma once

#include <cstdint>
#include <vector>

#include "cause_list.h"
#include "file_bytes.h"
#include "text_lines.h"

// What is off in the form of output.txt, found as values: a walk over the lines notes each
// fault, grouped by cause, and what the words of the causes depend on. format_warnings.cpp words
// them; nothing here builds a sentence.

enum class implicant_fault_kind : std::uint8_t {
  carriage_return,  // a carriage return without a line feed, read as an ordinary character
  tab,              // a tab, read as one character
  length,           // a line not 3n characters long (an empty one before the end included)
  separator,        // a group's first character is not a blank
  mark,             // after a letter, neither an apostrophe nor a blank
  letter,           // a letter other than the first one its variable showed
  apostrophe,       // an apostrophe after a blank
  after_blank,      // another character after a blank
  upper_case,       // an upper-case letter, read as a complemented variable
  not_a_letter,     // neither a lower-case letter nor a blank in a letter's place
  empty_end,        // empty last lines, each record among them read as one more product
  same_letter,      // several variables use one letter
};

// One fault and what the words of its cause need of it.
struct implicant_fault {
  implicant_fault_kind kind{};
  std::uint64_t line = 0;
  unsigned variable = 0;   // the group's variable, from 0 (the first, leftmost)
  char found = 0;          // the character at fault
  char expected = 0;       // letter: the letter the variable showed first
  std::uint64_t at = 0;    // tab: the character it stands at in the line, from 0
  std::uint64_t size = 0;  // length: the line's characters
};

// What a walk over output.txt found. The first fault of each cause is in `causes`; the rest are
// facts that only the whole walk settles.
struct implicant_findings {
  unsigned variables = 0;  // the measured count when 1 to 16; else 0 and no line is checked
  std::uint64_t first_line_size = 0;
  text_shape shape;
  cause_tally<implicant_fault> causes;
  // The first line that a tab leaves the wrong length, and the first that carriage returns
  // alone make too long (0: none), with their sizes.
  std::uint64_t first_tab_long_line = 0, first_tab_long_size = 0;
  std::uint64_t first_cr_long_line = 0, first_cr_long_size = 0;
  // Whether every line of the wrong length (empty ones aside) ends in a letter or an apostrophe
  // just where a well-formed line would go on in blanks, and how many end in a letter there
  // (3k - 1 characters): the shape that an editor's trimming of trailing blanks leaves.
  bool only_trimmed_lines = true;
  std::uint64_t cut_lines = 0;
  // The empty lines that end the file (0: none) and the products read from them.
  std::uint64_t empty_from = 0, empty_to = 0, empty_products = 0;
  std::uint64_t last_full_line = 0;  // the last line that is not one of those
  std::vector<char> letters;         // per variable, the first letter it showed (0: none)
};

// The faults of output.txt, given its bytes and the variable count measured from it.
implicant_findings find_implicant_faults(const file_bytes& file, std::uint64_t variables);
