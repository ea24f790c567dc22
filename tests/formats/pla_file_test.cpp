#include "pla_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using minterms = std::vector<std::uint32_t>;

minterms where(const std::vector<std::uint8_t>& flags) {
  minterms out;
  for (std::uint32_t m = 0; m < flags.size(); ++m) {
    if (flags[m]) out.push_back(m);
  }
  return out;
}

// Hand-made files of each type and the function of the chosen output.
TEST(PlaFile, FunctionPerType) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t output;
    unsigned variables;
    minterms ones, dont_cares;
  };
  const Case cases[] = {
      // f: only 1 counts; the rest is off.
      {"TypeF", ".i 2\n.o 1\n.type f\n0- 1\n11 0\n10 -\n", 0, 2, {0, 1}, {}},
      // fd, the default: - (or 2) is a don't-care, 0 and ~ say nothing; a don't-care wins over
      // the on-set (7).
      {"TypeFdByDefault", ".i 3\n.o 1\n00- 1\n111 -\n1-1 1\n011 0\n010 ~\n", 0, 3, {0, 1, 5}, {7}},
      {"TypeFdTwoIsDontCare", ".i 2\n.type fd\n1- 1\n00 2\n", 0, 2, {2, 3}, {0}},
      // fr: 1 on, 0 off, the rest don't-care; - says nothing.
      {"TypeFr", ".i 2\n.type fr\n00 1\n11 0\n1- 0\n01 -\n", 0, 2, {0}, {1}},
      // fdr: 1 on, 0 off, - don't-care, and what no row claims (3) is a don't-care too.
      {"TypeFdr", ".i 2\n.type fdr\n00 1\n01 -\n10 0\n", 0, 2, {0}, {1, 3}},
      {"TypeFdrDontCareWinsOverOff", ".i 1\n.type fdr\n0 1\n1 0\n- -\n", 0, 1, {}, {0, 1}},
      // Several outputs: each one read by itself.
      {"FirstOfThreeOutputs", ".i 2\n.o 3\n.ilb a b\n.ob x y z\n00 1-0\n11 01~\n", 0, 2, {0}, {}},
      {"SecondOfThreeOutputs", ".i 2\n.o 3\n.ilb a b\n.ob x y z\n00 1-0\n11 01~\n", 1, 2, {3}, {0}},
      {"ThirdOfThreeOutputs", ".i 2\n.o 3\n00 1-0\n11 01~\n", 2, 2, {}, {}},
      // Form: comments, CR LF, blanks and tabs inside rows, .p not checked, .e ends the file.
      {"Form",
       "# made by hand\r\n.i 3 # inputs\r\n.o 1\r\n.p 7\r\n\r\n1 0\t1  1\r\n.e\r\nnot read\n",
       0,
       3,
       {5},
       {}},
      {"ByteOrderMarkAndCtrlZ",
       "\xEF\xBB\xBF.i 1\n0 1\n\x1A"
       "1 1\n",
       0,
       1,
       {0},
       {}},
      {"EndWord", ".i 1\n1 1\n.end\n.i 9\n", 0, 1, {1}, {}},
      {"NoVariables", ".i 0\n.o 1\n1\n", 0, 0, {0}, {}},
      {"NoRows", ".i 2\n.o 1\n.e\n", 0, 2, {}, {}},
      {"SixteenInputs",
       ".i 16\n1111111111111111 1\n---------------0 -\n",
       0,
       16,
       {65535},
       [] {
         minterms even;
         for (std::uint32_t m = 0; m < 65536; m += 2) even.push_back(m);
         return even;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const boolean_function f = pla_function(read_pla(c.text, "f.pla"), c.output);
    EXPECT_EQ(f.variables, c.variables);
    ASSERT_EQ(f.one.size(), std::size_t{1} << c.variables);
    EXPECT_EQ(where(f.one), c.ones);
    EXPECT_EQ(where(f.dont_care), c.dont_cares);
  }
}

// What espresso reads beyond the plain form: | and blanks anywhere in a row, rows that go on
// in the next line, names short of the count, a wrong .p, directives it skips. Each is read,
// with a warning where the file is off, and no row is lost.
TEST(PlaFile, FormsTheFieldWrites) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::uint64_t> row_lines;
    minterms ones;  // of output 0
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"BarBetweenParts", ".i 3\n.o 2\n00-|10\n1-1 | 01\n110|11\n", {3, 4, 5}, {0, 1, 6}, {}},
      {"BarsAndBlanksInTheInputPart", ".i 4\n.o 1\n01 -1|1\n1 0\t0 0 | 1\n", {3, 4}, {5, 7, 8}, {}},
      // A short .ob never takes the following .p and rows for names.
      {"ShortOutputNames",
       ".i 2\n.o 3\n.ob x\n.p 2\n00 111\n11 011\n",
       {5, 6},
       {0},
       {"f.pla line 3: .ob gives 1 name for 3 outputs; the other 2 are named out1 to out2"}},
      {"ShortInputNames",
       ".i 3\n.ilb a b\n001 1\n",
       {3},
       {1},
       {"f.pla line 2: .ilb gives 2 names for 3 inputs; the last is named in3"}},
      {"NoInputNames",
       ".i 1\n.ilb\n1 1\n",
       {3},
       {1},
       {"f.pla line 2: .ilb gives 0 names for 1 input; the last is named in1"}},
      {"ProductCountOff",
       ".i 1\n.p 3\n1 1\n0 1\n",
       {3, 4},
       {0, 1},
       {"f.pla line 2: .p says 3 rows, but the file has 2 (all of them are read)"}},
      {"ProductCountUnderTheRows",
       ".i 1\n.p 1\n1 1\n0 1\n",
       {3, 4},
       {0, 1},
       {"f.pla line 2: .p says 1 row, but the file has 2 (all of them are read)"}},
      {"ProductCountAfterTheRows", ".i 1\n1 1\n.ob f\n.p 1\n.e\n", {2}, {1}, {}},
      {"RowOverTwoLines",
       ".i 4\n.o 2\n01\n# a comment between\n10 11\n0000 10\n",
       {3, 6},
       {0, 6},
       {"f.pla line 3: a row goes on over more than one line; each is read as one row"}},
      {"RowsOverSeveralLines",
       ".i 2\n0\n0\n1\n1\n1 1\n--0\n1-\n1\n",
       {2, 5, 7, 8},
       {0, 2, 3},
       {"f.pla lines 2, 5 and 8: 3 rows go on over more than one line; each is read as one row"}},
      {"LabelsAndCommentAfterARow", ".i 1\n.label var=0 a0 a1\n1 1 # one\n", {3}, {1}, {}},
      {"OneUnknownDirective",
       ".model adder\n.i 1\n1 1\n",
       {3},
       {1},
       {"f.pla line 1: .model is not a PLA directive; the line is skipped"}},
      {"UnknownDirectives",
       ".model x\n.inputs a\n.i 1\n.model y\n1 1\n.outputs f\n",
       {5},
       {1},
       {"f.pla lines 1, 2, 4 and 1 more: 4 lines start with a directive that is not a PLA one "
        "(.model, .inputs, .outputs); they are skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pla_file pla = read_pla(c.text, "f.pla");
    std::vector<std::uint64_t> row_lines;
    for (const pla_row& row : pla.rows) row_lines.push_back(row.line);
    EXPECT_EQ(row_lines, c.row_lines);
    EXPECT_EQ(where(pla_function(pla, 0).one), c.ones);
    EXPECT_EQ(pla.warnings, c.warnings);
  }
}

// Names short of the count are completed, so that every input and output has one.
TEST(PlaFile, ShortNamesAreCompleted) {
  const pla_file pla = read_pla(".i 3\n.o 2\n.ilb a\n.ob f\n000 11\n", "f.pla");
  EXPECT_EQ(pla.input_names, (std::vector<std::string>{"a", "in2", "in3"}));
  EXPECT_EQ(pla.output_names, (std::vector<std::string>{"f", "out1"}));
}

// As a cover, a file is its rows with 1 in the chosen output, in order, with their lines.
TEST(PlaFile, CoverPerOutput) {
  const std::string text = ".i 3\n.o 2\n.type fr\n# a comment\n1-0 11\n--1 01\n000 10\n111 0~\n";
  struct Case {
    std::size_t output;
    std::vector<std::uint16_t> pos, abs;
    std::vector<std::uint64_t> lines;
  };
  const Case cases[] = {
      {0, {0b100, 0b000}, {0b010, 0b000}, {5, 7}},
      {1, {0b100, 0b001}, {0b010, 0b110}, {5, 6}},
  };
  const pla_file pla = read_pla(text, "f.pla");
  EXPECT_EQ(pla.type, pla_type::fr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const pla_cover cover = pla_cover_of(pla, c.output);
    EXPECT_EQ(cover.variables, 3u);
    std::vector<std::uint16_t> pos, abs;
    for (const cube& k : cover.cubes) {
      pos.push_back(k.pos);
      abs.push_back(k.abs);
    }
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(abs, c.abs);
    EXPECT_EQ(cover.lines, c.lines);
  }
}

std::string error_of(const std::string& text, std::size_t output = 0, bool as_cover = false) {
  try {
    const pla_file pla = read_pla(text, "f.pla");
    if (as_cover) {
      pla_cover_of(pla, output);
    } else {
      pla_function(pla, output);
    }
  } catch (const pla_error& e) {
    return e.what();
  }
  return "no error";
}

// Every malformed line is named by file and line.
TEST(PlaFile, MalformedLinesNameFileAndLine) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {".i 2\n.o 1\n0x 1\n", "f.pla line 3: input 2 is 'x'; an input is 1, 0 or -"},
      {".i 2\n00 1\n00 a\n", "f.pla line 3: output 0 is 'a'; an output is 1, 0, - or ~"},
      {".i 2\n.o 2\n\n001\n", "f.pla line 4: a row of 3 characters; 2 inputs and 2 outputs make 4"},
      {".i 2\n00 11\n", "f.pla line 2: a row of 4 characters; 2 inputs and 1 output make 3"},
      {"# start\n00 1\n", "f.pla line 2: a row before the .i line"},
      {".i two\n", "f.pla line 1: .i takes a number, not 't'"},
      {".i -1\n", "f.pla line 1: .i takes a number, not '-'"},
      {".i\n", "f.pla line 1: .i takes one number"},
      {".i 2 3\n", "f.pla line 1: .i takes one number"},
      {".i 99999999999999999999\n", "f.pla line 1: .i 99999999999999999999 is too large"},
      {".i 2\n.o 0\n", "f.pla line 2: .o 0: a PLA has at least one output"},
      {".i 2\n.i 2\n", "f.pla line 2: .i given twice"},
      {".i 2\n.ilb a b c\n", "f.pla line 2: .ilb gives 3 names for 2 inputs"},
      {".i 2\n.o 2\n.ob f g h\n", "f.pla line 3: .ob gives 3 names for 2 outputs"},
      {".ilb a\n.i 1\n", "f.pla line 1: .ilb must come after .i"},
      {".i 1\n.ob f\n.o 1\n", "f.pla line 3: .o must come before .ilb and .ob"},
      {".i 1\n1 1\n.type f\n", "f.pla line 3: .type must come before the first row"},
      {".i 1\n.type fx\n", "f.pla line 2: .type fx is not read here: only f, fd, fr and fdr are"},
      {".i 1\n.type r\n", "f.pla line 2: .type r is not read here: only f, fd, fr and fdr are"},
      {".i 1\n.mv 3 1 2\n",
       "f.pla line 2: .mv declares multiple-valued variables; only binary PLAs are read"},
      {".i 2\n.o 2\n.phase 01\n",
       "f.pla line 3: .phase complements some outputs, which changes what their rows mean; it is "
       "not read here"},
      {".i 2\n.pair 1 (1 2)\n",
       "f.pla line 2: .pair pairs inputs into two-bit decoders, which changes what the rows mean; "
       "it is not read here"},
      {".i 2\n.kiss\n", "f.pla line 2: .kiss makes the file a state machine; it is not read here"},
      {".i 2\n.symbolic a b ; x y ;\n",
       "f.pla line 2: .symbolic declares symbolic variables; only binary PLAs are read"},
      // A row that ends early goes on in the next line, but not past its size, a directive or
      // the end of the file.
      {".i 2\n0\n0 11\n",
       "f.pla line 3: the row begun on line 2 with 1 character goes on here with 3 more, but 2 "
       "inputs and 1 output make 3"},
      {".i 2\n.o 2\n001\n.e\n",
       "f.pla line 3: a row of 3 characters; 2 inputs and 2 outputs make 4"},
      {".i 2\n.o 2\n00\n\n1\n",
       "f.pla line 3: a row of 3 characters (lines 3 to 5); 2 inputs and 2 outputs make 4"},
      {".i 2\n0|x 1\n", "f.pla line 2: input 2 is 'x'; an input is 1, 0 or -"},
      {".i 1\n\x01 1\n", "f.pla line 2: input 1 is '\\x01'; an input is 1, 0 or -"},
      {"", "f.pla: no .i line (the input count)"},
      {".o 1\n.e\n.i 1\n", "f.pla: no .i line (the input count)"},
      // A minterm in both the on- and the off-set, named at the later row.
      {".i 2\n.type fr\n0- 1\n\n-1 0\n",
       "f.pla line 5: minterm 1 of output 0 is put into the off-set, but line 3 put it into the "
       "on-set"},
      {".i 2\n.type fdr\n11 0\n1- 1\n",
       "f.pla line 4: minterm 3 of output 0 is put into the on-set, but line 3 put it into the "
       "off-set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error_of(c.text), c.error);
  }
}

// Read at any width; only the tables stop at 16 (the cube algebra, pla_check.h, goes on).
TEST(PlaFile, MoreThanSixteenInputs) {
  EXPECT_EQ(error_of(".i 17\n.o 1\n"),
            "f.pla line 1: 17 inputs; a table of minterms holds at most 16");
  EXPECT_EQ(error_of("# wide\n.i 100\n"),
            "f.pla line 2: 100 inputs; a table of minterms holds at most 16");
  EXPECT_EQ(error_of(".i 1000000\n.o 1\n"),
            "f.pla line 1: 1000000 inputs; a table of minterms holds at most 16");
}

TEST(PlaFile, OutputOutOfRange) {
  for (const bool as_cover : {false, true}) {
    EXPECT_EQ(error_of(".i 1\n.o 2\n1 10\n", 2, as_cover),
              "f.pla: output 2 asked for, but it has 2 outputs (numbered from 0)");
    EXPECT_EQ(error_of(".i 1\n1 1\n", 1, as_cover),
              "f.pla: output 1 asked for, but it has 1 output (numbered from 0)");
  }
}

TEST(PlaFile, ExtensionInAnyCase) {
  for (const char* yes : {"f.pla", "dir/F.PLA", ".Pla"}) EXPECT_TRUE(has_pla_extension(yes));
  for (const char* no : {"f.txt", "pla", "f.pla.txt", "f.plax"}) {
    EXPECT_FALSE(has_pla_extension(no));
  }
}

}  // namespace

// The one table of what each type means, as docs/pla-files.md gives it: per type the set of
// '1', '0', '-' ('2' the same) and '~', and whether what no row claims is a don't-care.
TEST(PlaFile, WhatEachTypeMeans) {
  using s = row_set;
  struct expected {
    const char* name;
    s one, zero, dash, tilde;
    bool unclaimed_dont_care;
  };
  const expected table[] = {
      {"f", s::on, s::none, s::none, s::none, false},
      {"fd", s::on, s::none, s::dont_care, s::none, false},
      {"fr", s::on, s::off, s::none, s::none, true},
      {"fdr", s::on, s::off, s::dont_care, s::none, true},
  };
  for (const expected& e : table) {
    const pla_type_meaning* m = type_named(e.name);
    ASSERT_NE(m, nullptr) << e.name;
    EXPECT_EQ(read_pla(std::string(".i 1\n.type ") + e.name + "\n", "f.pla").type, m->type);
    EXPECT_EQ(set_of('1', m->type), e.one) << e.name;
    EXPECT_EQ(set_of('0', m->type), e.zero) << e.name;
    EXPECT_EQ(set_of('-', m->type), e.dash) << e.name;
    EXPECT_EQ(set_of('2', m->type), e.dash) << e.name;
    EXPECT_EQ(set_of('~', m->type), e.tilde) << e.name;
    EXPECT_EQ(m->unclaimed_dont_care, e.unclaimed_dont_care) << e.name;
  }
  EXPECT_EQ(type_named("fdx"), nullptr);
  // No .type line: fd.
  EXPECT_EQ(read_pla(".i 1\n", "f.pla").type, pla_type::fd);
}
