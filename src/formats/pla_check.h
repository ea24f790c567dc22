#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pla_file.h"

// A PLA cover checked against a PLA function by cube algebra, output by output, at any input
// count: memory and time grow with the rows, not with 2^inputs. Per output k of the function
// (its type read as pla_file.h says):
//   on-set ON, don't-cares DC (rows with - under fd and fdr), off-set OFF (rows with 0 under fr
//   and fdr; under f and fd, everything outside ON and DC), cover C (the cover's rows with 1).
//   uncovered one: a vector of ON outside DC and C: some ON row not inside C + DC.
//   covered zero: a vector of C that is a zero: under f and fd some C row not inside ON + DC;
//   under fr and fdr some C row meeting an OFF row outside DC.
// For each failing kind the witness is its lowest vector (the first input most significant, as
// in the tables), with the first row of each file that holds it, so that the verdict between
// the two kinds is the one the tables give: the lower failing vector decides.

enum class row_judgement : std::uint8_t { no, yes, unknown };

enum class pla_verdict : std::uint8_t { success, uncovered_one, covered_zero, undetermined };

struct pla_witness {
  std::string minterm;              // a 0/1 character per input, in the PLA's input order
  std::uint64_t function_line = 0;  // the ON row (uncovered one) or OFF row (covered zero, fr, fdr)
  std::uint64_t cover_line = 0;     // the cover row that covers the zero; 0 for an uncovered one
};

// One cover row, judged for one output: covers no zero (implicant); no input literal can be
// raised while it stays an implicant (prime); the other rows and the don't-cares hold every one
// it covers (redundant). Work beyond the budget leaves a judgement unknown.
struct pla_row_judgement {
  std::uint64_t line = 0;
  unsigned literals = 0;
  row_judgement implicant = row_judgement::unknown;
  row_judgement prime = row_judgement::unknown;
  row_judgement redundant = row_judgement::unknown;
};

struct pla_output_check {
  std::size_t index = 0;  // from 0, as --output counts
  std::optional<std::string> name;
  pla_verdict verdict = pla_verdict::success;
  std::optional<pla_witness> uncovered_one, covered_zero;
  std::vector<pla_row_judgement> rows;  // the cover's rows with 1 here, in file order
  std::size_t literals = 0;
  std::size_t undetermined_rows = 0;  // rows with some judgement unknown
};

// Work allowed per output, in words of cubes touched (cube_work): the verdict's share, then the
// judgements'. The same numbers give the same answers on every machine.
struct pla_check_budget {
  std::uint64_t verdict = 50'000'000;
  std::uint64_t judgements = 10'000'000;
};

// A row of a multi-output cover judged as a PLA row, for the outputs it drives (1 there) together:
// an implicant when its input cube is one of every such output; prime when no input literal can
// be raised while it stays one of all of them; redundant when every output stays covered without
// the whole row. An output it drives but need not (that output stays covered without the row)
// is listed for a row that is not redundant.
struct pla_row_check {
  std::size_t row = 0;  // from 1, among the cover's rows in file order
  std::uint64_t line = 0;
  unsigned literals = 0;
  std::vector<std::size_t> drives;  // from 0
  row_judgement implicant = row_judgement::unknown;
  row_judgement prime = row_judgement::unknown;
  row_judgement redundant = row_judgement::unknown;
  std::vector<std::size_t> need_not_drive;
};

// A multi-output cover as a PLA: what it costs (its rows, as distinct input cubes driving some
// output, then their input literals), every row judged, and rows that can be removed together
// (taken in file order, each redundant row that stays so once the earlier ones are gone).
struct pla_cover_judgement {
  std::size_t products = 0;
  std::size_t literals = 0;
  std::vector<pla_row_check> rows;                // the rows that drive some output, in file order
  std::vector<std::uint64_t> removable_together;  // lines
};

struct pla_check {
  unsigned inputs = 0;
  std::vector<pla_output_check> outputs;
  // For a multi-output cover checked on every output of a multi-output function.
  std::optional<pla_cover_judgement> whole;
};

// Checks `cover` against `function`: every output when `output` is empty, else that one. A
// single-output cover is the cover of the output asked for (output 0 when none is); against a
// single-output function, a multi-output cover's output 0 is its cover. Throws
// pla_error, naming file and line, when the input or output counts do not match or a vector is
// in both the on-set and the off-set of an output.
pla_check check_pla_cover(const pla_file& function, const pla_file& cover,
                          std::optional<std::size_t> output, const pla_check_budget& budget = {});

// The words of a verdict in JSON: success, uncovered_one, covered_zero, undetermined.
const char* pla_verdict_key(pla_verdict v);
