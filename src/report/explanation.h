#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "folder_report.h"

// What the report says about a folder, as values every output renders in its own way: lines of
// plain words, each a statement or an item of the list that the statement before it opens.
// Nothing here knows about terminals or markup.

// More failures or products of one kind than this are cut short with "and N more".
constexpr std::size_t shown_per_kind = 20;

struct explanation_line {
  std::string text;
  bool item = false;  // one entry of a list, shown under the statement that opens it
};
using explanation_lines = std::vector<explanation_line>;

// `first`, then `second`.
explanation_lines joined(explanation_lines first, const explanation_lines& second);

// The lines as plain text, one per line feed: statements after `indent`, items two blanks
// further in.
std::string plain_text(const explanation_lines& lines, const std::string& indent = "");

// A count with its thousands grouped: "5,020".
std::string grouped(std::uint64_t count);

// "1 product", "2 products", "5,020 literals".
std::string counted(std::uint64_t count, const char* one, const char* many);

// The words for a verdict: its key in JSON ("covered_zero"), its cell in a summary
// ("covered zero") and what it means for the cover.
struct verdict_words {
  const char* key;
  const char* summary;
  const char* meaning;
};
verdict_words words_of(verdict_kind kind);

// "verdict: <the checker's line> (<meaning>)", or for a folder with nothing to check "(the
// checker's line; <why>)", with the checker's line between `mark_on` and
// `mark_off` (a terminal's colour, say).
std::string verdict_statement(const folder_report& report, const std::string& mark_on = "",
                              const std::string& mark_off = "");

// Whether a minimum cover (or a cover the search found below the student's) is shown, or only
// its counts and the fact that it exists: the forms that students see never show one, and the
// teacher may hide it from the others.
enum class answer { shown, hidden };

// Each part answers one question; empty when there is nothing to say.
// The function's size with its ones and don't-cares, and the cover's size.
explanation_lines function_lines(const folder_report& report);
// The verdict statement, the failing minterms and the products that cover zeros.
explanation_lines verdict_lines(const folder_report& report);
// The covered zeros, the uncovered ones and the ones beyond the table; for a folder without a
// cover file (no number of variables), only why there is no cover.
explanation_lines failing_minterm_lines(const folder_report& report);
// The products that cover zeros.
explanation_lines not_implicant_lines(const folder_report& report);
// The implicants that are not prime; with answer::shown, which literals can be dropped and the
// prime each expands to, with answer::hidden only that it is not prime.
explanation_lines not_prime_lines(const folder_report& report, answer shown = answer::shown);
// The redundant and repeated products.
explanation_lines redundancy_lines(const folder_report& report);
// The cover's cost against the minimum, a minimum cover (its first products; with
// answer::hidden only "a cover with 3 products and 7 literals exists") and the ones that bound
// it from below.
explanation_lines cost_lines(const folder_report& report, answer shown = answer::shown);
// What cut an unfinished minimum search short: its work budget (the same on any machine) or the
// time limit (another machine may get further, and grade differently).
std::string search_cut(const minimum_report& m);
// The report's minimum cover, or the search's best: "a minimum cover: a'b' + b'c". Only for a
// report with a minimum.
std::string minimum_cover_line(const folder_report& report);
// "warnings:" and every warning about the files' form.
explanation_lines warning_lines(const folder_report& report);
// "notes:" and which files were read and which left (never counted as warnings).
explanation_lines note_lines(const folder_report& report);
// What a person reading output.txt line by line would find (folder_report::intended): its size,
// whether it is correct and minimal, and whether the failures come from the file's form alone.
// Empty without such a reading.
std::string intended_statement(const folder_report& report);
explanation_lines intended_lines(const folder_report& report);
// A function whose own variable count differs from the cover's (a PLA function) makes the
// failures follow from that alone: one statement says so, in place of their list. Empty when the
// counts agree or nothing fails.
explanation_lines variable_mismatch_lines(const folder_report& report);
// The failures, the headline above in place of them where it fits: the failing minterms, the
// products that cover zeros, those that are not prime, the redundant ones.
explanation_lines failure_lines(const folder_report& report, answer shown = answer::shown);
