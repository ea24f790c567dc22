#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cube.h"
#include "cube_set.h"

// Berkeley PLA files, the form in which two-level minimisers and logic tools exchange functions
// and covers. Read from text in memory, so that tests and fuzzers need no files.
//
// A first line that is neither a directive nor a row (a bare title, as some benchmark files
// begin) is read as a comment, with a warning.
// Lines (LF or CR LF ends; '#' starts a comment that runs to the line end; blank lines skipped;
// a Ctrl-Z ends the file, as in the checker's files; a leading UTF-8 byte order mark is skipped):
//   .i N          the input count, any from 0 (up to 1,000,000); the tables of a function
//                 (pla_function) take at most 16, the cube algebra (pla_check.h) any
//   .o M          the output count, at least 1; 1 when the line is missing
//   .ilb a b ...  input names, at most N; fewer is a warning, the rest are named in<k>
//   .ob f g ...   output names, at most M; fewer is a warning, the rest are named out<k>
//   .label ...    names of one variable's values; skipped
//   .p P          the product count: a hint; a count other than the rows' is a warning
//   .type T       f, fd, fr or fdr; fd when the line is missing
//   .e or .end    the end: whatever follows is not read
// .i, .o and .type come before the first row; .i and .o also before .ilb and .ob. Names stay on
// their line: a line after a short .ob is never taken for more names. Directives that change
// what the rows mean (.mv, .phase, .pair, .kiss, .symbolic, other types) are errors: only
// binary, single-phase PLAs are read. Any other directive is skipped with a warning, as
// espresso skips it. A row holds N input characters then M output characters; blanks, tabs
// and | between them are ignored, and a row whose line ends early goes on in the next line
// (a warning). The first input character is the first variable, bit N-1 of a minterm number,
// as in the checker's own files.
//   input:  1 the variable plain, 0 complemented, - (or 2) absent
//   output: 1, 0, - (or 2), ~
// What an output character puts the row's cube into, per type:
//   f    1: on-set; others nothing. The off-set is the rest, there are no don't-cares.
//   fd   1: on-set, -: don't-care set; 0 and ~ nothing. The off-set is the rest.
//   fr   1: on-set, 0: off-set; - and ~ nothing. The rest is don't-care.
//   fdr  1: on-set, 0: off-set, -: don't-care set; ~ nothing. The rest is don't-care too: no
//        set claims it, so no cover is wrong to cover it or to leave it.
// A minterm in the don't-care set is a don't-care even when a row also puts it into the on- or
// off-set (the don't-cares are the freedom the minimiser has); one in both the on- and the
// off-set is an error. Read as a cover instead, the file is the rows with 1 in the chosen
// output, in file order, whatever the type.

// A malformed file or a question it cannot answer. The message names the file, and the line
// when one is at fault: "f.pla line 7: ...".
class pla_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class pla_type { f, fd, fr, fdr };

// The one table of what each .type means, read by the reader and by every check: the set an
// output character puts a function row's cube into ('2' reads as '-'), and what the minterms
// that no row claims are. Read as a cover, a file is its rows with 1, whatever the type.
enum class row_set : std::uint8_t { none, on, dont_care, off };
struct pla_type_meaning {
  const char* name;  // as .type gives it
  pla_type type;
  row_set one, zero, dash, tilde;  // what '1', '0', '-' and '~' put a row into
  bool unclaimed_dont_care;        // else the minterms no row claims are zeros
};
const pla_type_meaning& meaning_of(pla_type type);
// The type .type names, or null for a name it does not know.
const pla_type_meaning* type_named(std::string_view name);
// The set output character `c` of a function row puts it into.
row_set set_of(char c, pla_type type);
// Whether the type has an off-set of its own ('0' rows): fr and fdr.
inline bool reads_off_set(pla_type type) { return meaning_of(type).zero == row_set::off; }

// One row: its input part as masks (pos: 1, abs: -, both clear: 0; only up to 16 inputs, else
// both 0: the file's `cubes` hold every row's input part at any width), its output characters
// as written (blanks removed) and its line number from 1.
struct pla_row {
  cube input;
  std::string outputs;
  std::uint64_t line = 0;
};

struct pla_file {
  std::string name;  // for messages
  unsigned inputs = 0;
  std::size_t outputs = 1;
  pla_type type = pla_type::fd;
  std::vector<std::string> input_names, output_names;
  std::vector<pla_row> rows;
  cube_set cubes;                                   // row i's input part is cubes[i]
  std::uint64_t inputs_line = 0, outputs_line = 0;  // of .i and .o; 0 when not given
  // What was read although it is off: "f.pla line 3: ...", one line per cause.
  std::vector<std::string> warnings;
};

// A cover read from a PLA file: the cubes and the line each came from.
struct pla_cover {
  unsigned variables = 0;
  std::vector<cube> cubes;
  std::vector<std::uint64_t> lines;
};

// Reads a PLA file's text; `name` names it in errors. Throws pla_error.
pla_file read_pla(std::string_view text, const std::string& name);

// The function of output `output` (from 0). Throws pla_error when the file has no such output,
// more than 16 inputs, or a minterm is both in the on-set and the off-set.
boolean_function pla_function(const pla_file& pla, std::size_t output);

// The cover of output `output` (from 0): the rows with 1 there. Throws pla_error when the file
// has no such output.
pla_cover pla_cover_of(const pla_file& pla, std::size_t output);

// True for a path whose extension is .pla in any letter case.
bool has_pla_extension(std::string_view path);
