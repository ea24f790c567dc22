// Runs the built checker-report as a user would: exit status, what goes where, and that it
// writes nothing into the folders it reads.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_text.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file;
using file_text::write_file;

// A scratch folder with submission folders in it, removed at the end.
class ReportCli : public testing::Test {
 protected:
  fs::path submission(const std::string& name, const char* output_txt, const char* input_txt) {
    const fs::path folder = root_ / name;
    fs::create_directories(folder);
    if (output_txt) write_file(folder / "output.txt", output_txt);
    if (input_txt) write_file(folder / "input.txt", input_txt);
    return folder;
  }

  // Runs the tool in the scratch folder (through the emulator of a 32-bit Linux build, if any);
  // returns its exit status. A run that has not ended within a minute is stopped (status 124),
  // so that a tool that waits for ever fails its test instead of holding up the suite.
  int run(const std::string& arguments) {
#ifdef CHECKER_TOOL_EMULATOR
    const std::string emulator = CHECKER_TOOL_EMULATOR " ";
#else
    const std::string emulator;
#endif
    const std::string command = "cd '" + root_.string() + "' && timeout 60 " + emulator + "'" +
                                CHECKER_REPORT_BINARY + "' " + arguments +
                                " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    out_ = read_file(root_ / "stdout.txt");
    err_ = read_file(root_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::set<std::string> everything_under(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      names.insert(entry.path().string() + ":" +
                   std::to_string(entry.is_regular_file() ? fs::file_size(entry.path()) : 0));
    }
    return names;
  }

  scratch::scratch_folder scratch_{"report-cli"};
  const fs::path root_ = scratch_.path();
  std::string out_, err_;
};

constexpr const char* worked_cover = " a' b'   \n    b' c \n";
constexpr const char* worked_function = "0\n1\n5\nx7\n";

TEST_F(ReportCli, ExitStatusFollowsTheVerdicts) {
  submission("right", worked_cover, worked_function);
  submission("wrong", "       c \n", worked_function);
  EXPECT_EQ(run("right"), 0);
  EXPECT_NE(out_.find("Gratulacje program dziala poprawnie!!!!!!!"), std::string::npos);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(run("right wrong"), 1);
  EXPECT_NE(out_.find("== summary"), std::string::npos);
  EXPECT_NE(out_.find("3 a'bc: covered by product 0 (output.txt line 1, c)"), std::string::npos);
  // Nothing to check is no success, whatever the checker says of no files; an empty cover of a
  // function without ones is one.
  fs::create_directories(root_ / "nothing");
  EXPECT_EQ(run("nothing"), 1);
  EXPECT_NE(out_.find("nothing to check: no output.txt and no input.txt in nothing"),
            std::string::npos);
  EXPECT_EQ(out_.find("correct"), std::string::npos) << out_;
  submission("no-ones", "", "x2\n");
  EXPECT_EQ(run("no-ones"), 0);
}

TEST_F(ReportCli, UnreadableFolderGivesTwoAndTheOthersStillRun) {
  submission("right", worked_cover, worked_function);
  EXPECT_EQ(run("--json --no-minimum nowhere right"), 2);
  EXPECT_EQ(err_, "checker-report: nowhere: no such folder\n");
  const std::size_t first_line_end = out_.find('\n');
  ASSERT_NE(first_line_end, std::string::npos);
  EXPECT_EQ(out_.substr(0, first_line_end),
            R"({"folder":"nowhere","error":"nowhere: no such folder"})");
  EXPECT_EQ(out_.find(R"({"folder":"right","variables":3,"verdict":"success")"),
            first_line_end + 1);
}

// Folder names and files are bytes, not necessarily UTF-8: each JSON line stays valid JSON, with
// U+FFFD where a byte is not UTF-8, and the run goes on to its verdict.
TEST_F(ReportCli, JsonOfBytesThatAreNotUtf8) {
  struct Case {
    const char* name;
    std::string folder, output_txt, folder_in_json;
  };
  const Case cases[] = {
      {"FolderName", "caf\xE9", worked_cover, "caf\xEF\xBF\xBD"},
      {"ProductLine", "plain", " a\xFF b'   \n    b' c \n", "plain"},
      {"Both", "x\xC3(", " \xC3\xA9 b'   \n \x80  b' c \n", "x\xEF\xBF\xBD("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    submission(c.folder, c.output_txt.c_str(), worked_function);
    const int status = run("--json --no-minimum '" + c.folder + "'");
    EXPECT_TRUE(status == 0 || status == 1) << status << " " << err_;
    ASSERT_FALSE(out_.empty());
    EXPECT_EQ(out_.back(), '\n');
    const auto line = nlohmann::json::parse(out_, nullptr, false);  // strict UTF-8
    ASSERT_FALSE(line.is_discarded()) << out_;
    EXPECT_EQ(line["folder"], c.folder_in_json);
    EXPECT_EQ(line["products"].size(), 2u);
  }
}

TEST_F(ReportCli, UsageErrorsGiveTwoWithOneLineAndTheUsage) {
  for (const char* arguments : {"--time-limit abc", "--no-such-option", "--function"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run(arguments), 2);
    EXPECT_EQ(err_.rfind("checker-report: ", 0), 0u);
    EXPECT_NE(err_.find("Usage:"), std::string::npos);
    EXPECT_EQ(out_, "");
  }
  EXPECT_EQ(run("--function missing.txt ."), 2);
  EXPECT_EQ(err_.rfind("checker-report: --function missing.txt: no such file\n", 0), 0u);
  // An option CLI11 does not know is named as one.
  EXPECT_EQ(run("--x ."), 2);
  EXPECT_EQ(err_.rfind("checker-report: unknown option --x\n", 0), 0u) << err_;
}

TEST_F(ReportCli, HelpAndVersion) {
  EXPECT_EQ(run("--help"), 0);
  // Each value named for what it is, and the defaults as the tool has them.
  for (const char* text : {"--time-limit SECONDS", "(default 10)", "--budget UNITS",
                           "(default 700000000,", "--scores FILE", "--weights KEY=POINTS,...",
                           "(default correct=60,prime=10,irredundant=10,products=10,literals=10;",
                           "--write-pla FOLDER"}) {
    EXPECT_NE(out_.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(out_.find("TEXT"), std::string::npos);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(out_.rfind("checker-report ", 0), 0u);
}

TEST_F(ReportCli, DefaultFolderAndNothingWritten) {
  write_file(root_ / "output.txt", worked_cover);
  write_file(root_ / "input.txt", worked_function);
  submission("other", "       c \n", nullptr);
  const auto before = everything_under(root_ / "other");
  EXPECT_EQ(run("--json"), 0);
  EXPECT_EQ(out_.rfind(R"({"folder":".","variables":3,"verdict":"success")", 0), 0u);
  EXPECT_EQ(run("--json other"), 1);
  EXPECT_NE(out_.find("input.txt: the file is missing"), std::string::npos);
  EXPECT_EQ(everything_under(root_ / "other"), before);
}

TEST_F(ReportCli, OneFunctionForEveryFolder) {
  write_file(root_ / "function.txt", worked_function);
  submission("first", worked_cover, nullptr);
  submission("second", " a' b'   \n", "junk\n");  // its own input.txt is not read
  EXPECT_EQ(run("--json --function function.txt first second"), 1);
  EXPECT_EQ(out_.find("missing"), std::string::npos);
  EXPECT_NE(out_.find(R"("folder":"second","variables":3,"verdict":"uncovered_one")"),
            std::string::npos);
}

// The worked example as PLA files: the function (type fr, in a file with a second output) and
// the cover.
constexpr const char* worked_function_pla =
    ".i 3\n.o 2\n.ilb a b c\n.ob g f\n.type fr\n00- 01\n101 01\n01- 00\n1-0 00\n";
constexpr const char* worked_cover_pla = ".i 3\n.o 1\n00- 1\n# second product\n-01 1\n.e\n";

TEST_F(ReportCli, PlaFunctionAndPlaCovers) {
  write_file(root_ / "f.pla", worked_function_pla);
  const fs::path right = submission("right", nullptr, nullptr);
  write_file(right / "output.pla", worked_cover_pla);
  const fs::path wrong = submission("wrong", nullptr, nullptr);
  write_file(wrong / "output.pla", ".i 3\n--1 1\n");
  submission("text", worked_cover, nullptr);  // output.txt goes first when both are there
  write_file(root_ / "text" / "output.pla", ".i 3\n--1 1\n");

  EXPECT_EQ(run("--function f.pla --output 1 right text"), 0);
  EXPECT_NE(out_.find("ones: 0 1 5\n    don't-cares: 7\n"), std::string::npos);
  EXPECT_EQ(run("--function f.pla --output 1 wrong"), 1);
  EXPECT_NE(out_.find("3 a'bc: covered by product 0 (output.pla line 2, c)"), std::string::npos);

  // Output 0 of the same file is another function; output 2 is not there.
  EXPECT_EQ(run("--json --no-minimum --function f.pla right"), 1);
  EXPECT_NE(out_.find(R"("ones":[],"dont_cares":[7])"), std::string::npos);
  EXPECT_EQ(run("--function f.pla --output 2 right"), 2);
  EXPECT_EQ(err_,
            "checker-report: --function f.pla: output 2 asked for, but it has 2 outputs (numbered "
            "from 0)\n");

  // A malformed line stops the run when the shared function has it, and only its folder when
  // a folder's cover has it.
  write_file(root_ / "bad.pla", ".i 3\n.o 1\n00x 1\n");
  EXPECT_EQ(run("--function bad.pla right"), 2);
  EXPECT_EQ(err_,
            "checker-report: --function bad.pla line 3: input 3 is 'x'; an input is 1, 0 or -\n");
  write_file(wrong / "output.pla", ".i 20\n");
  EXPECT_EQ(run("--json --function f.pla --output 1 wrong right"), 2);
  EXPECT_EQ(err_,
            "checker-report: wrong/output.pla line 1: 20 inputs, but the function (f.pla) "
            "has 3\n");
  EXPECT_NE(out_.find(R"({"folder":"right","variables":3,"verdict":"success")"), std::string::npos);
}

// A PLA cover against a PLA function: every output at once, by cube algebra, at any width. Only
// output 2 fails here, at the input vector 1000...0 that function row 6 holds.
TEST_F(ReportCli, PlaOutputsByCubeAlgebra) {
  const std::string a = "1" + std::string(19, '-'), b = "0" + std::string(18, '-') + "1";
  write_file(root_ / "f.pla",
             ".i 20\n.o 3\n.ob x y z\n" + a + " 110\n" + b + " 011\n" + a + " 001\n");
  const fs::path wide = submission("wide", nullptr, nullptr);
  write_file(wide / "output.pla", ".i 20\n.o 3\n" + a + " 110\n" + b + " 011\n");
  EXPECT_EQ(run("--json --function f.pla wide"), 1);
  EXPECT_EQ(out_.rfind(R"({"folder":"wide","variables":20,"verdict":"uncovered_one")", 0), 0u);
  EXPECT_NE(
      out_.find(R"("outputs":[{"index":0,"name":"x","verdict":"success","uncovered_one":null,)"
                R"("covered_zero":null,"products":1,"literals":1,"not_implicant":[],)"
                R"("not_prime":[],"redundant":[],"undetermined":[]},)"),
      std::string::npos)
      << out_;
  EXPECT_NE(out_.find(R"({"index":2,"name":"z","verdict":"uncovered_one","uncovered_one":)"
                      R"({"minterm":"10000000000000000000","function_line":6},"covered_zero":null,)"
                      R"("products":1,"literals":2,"not_implicant":[],"not_prime":[4],)"),
            std::string::npos)
      << out_;
  EXPECT_EQ(run("--junit j.xml --function f.pla wide"), 1);
  EXPECT_NE(out_.find("  function: 20 inputs, more than the 16 of the tables: checked by cube "
                      "algebra, without the lists of minterms, the Karnaugh map and the minimum "
                      "search\n"),
            std::string::npos)
      << out_;
  // Row 4 serves y and z together: it is judged as a PLA row, not for each output alone.
  EXPECT_NE(out_.find("    output 2 (z): uncovered one: input 10000000000000000000 (f.pla line 6) "
                      "is in no row of output.pla; 1 product, 2 literals\n  rows: 2 rows, 3 "
                      "literals (the cover as a PLA"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("  rows not prime (an input literal can be dropped while the row stays an "
                      "implicant of every output it drives): line 4\n"),
            std::string::npos)
      << out_;
  const std::string xml = read_file(root_ / "j.xml");
  EXPECT_NE(xml.find("tests=\"3\" failures=\"1\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("name=\"wide output 2 (z)\">\n    <failure message=\"uncovered one: input "),
            std::string::npos)
      << xml;
  // --output keeps checking one; a cover in output.txt cannot stand for so wide a function.
  EXPECT_EQ(run("--json --function f.pla --output 1 wide"), 0);
  EXPECT_NE(out_.find(R"("outputs":[{"index":1,"name":"y","verdict":"success")"),
            std::string::npos);
  submission("text", worked_cover, nullptr);
  EXPECT_EQ(run("--json --function f.pla text"), 2);
  EXPECT_NE(out_.find("\"error\":\"f.pla line 1: 20 inputs; beyond 16 a cover is checked against "
                      "it only as a PLA file (text/output.pla)\""),
            std::string::npos)
      << out_;
}

// A multi-output cover is graded as a PLA: x = a, y = ab. Row ab serves both outputs, so it is
// prime (as a row of output x alone it is not); the two rows are the minimum of the outputs
// together (output x alone would need one product). A repeated row is redundant, and --write-pla
// writes the minimum as one file of both outputs.
TEST_F(ReportCli, MultiOutputCoverGradedAsAPla) {
  write_file(root_ / "f.pla", ".i 2\n.o 2\n.ob x y\n1- 10\n11 01\n");
  write_file(submission("shared", nullptr, nullptr) / "output.pla", ".i 2\n.o 2\n11 11\n1- 10\n");
  write_file(submission("extra", nullptr, nullptr) / "output.pla",
             ".i 2\n.o 2\n11 11\n1- 10\n1- 10\n");
  EXPECT_EQ(run("--write-pla ../pla --function f.pla shared extra"), 0);
  EXPECT_NE(out_.find("shared  success  100    2         3         2 rows, 3 literals (proven)  "
                      "minimal  0          0"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("extra   success  90     2         3         2 rows, 3 literals (proven)  "
                      "minimal  0          2"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("  row 1 (line 3) need not drive output 0 (x) (that output stays covered "
                      "without it)\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("    removable together, every output still covered: line 4\n"),
            std::string::npos)
      << out_;
  EXPECT_EQ(out_.find("which is not prime"), std::string::npos) << out_;
  // The function and the cover as read, every output, beside the minimum.
  EXPECT_EQ(read_file(root_.parent_path() / "pla" / "shared" / "function.pla"),
            "# the function of shared, every output, as read\n.i 2\n.o 2\n.ob x y\n.type fd\n"
            ".p 2\n1- 10\n11 01\n.e\n");
  EXPECT_EQ(read_file(root_.parent_path() / "pla" / "shared" / "cover.pla"),
            "# the cover of shared, every output\n.i 2\n.o 2\n.type f\n.p 2\n11 11\n1- 10\n.e\n");
  EXPECT_EQ(read_file(root_.parent_path() / "pla" / "shared" / "minimum.pla"),
            "# a minimum cover of every output of the function of shared (rows, then input "
            "literals)\n.i 2\n.o 2\n.ilb a b\n.ob x y\n.type f\n.p 2\n11 01\n1- 10\n.e\n");
  // A budget too small for the lattice of multi-output primes: the rows are judged all the same,
  // and the minimum says why it was not searched.
  EXPECT_EQ(run("--budget 40 --function f.pla extra"), 0);
  EXPECT_NE(out_.find("  minimum: not searched: its multi-output primes need a lattice of 18 "
                      "bytes, more than the 10 bytes its work budget allows\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("  redundant rows"), std::string::npos) << out_;
  EXPECT_EQ(run("--json --function f.pla extra"), 0);
  EXPECT_NE(out_.find(R"("pla":{"rows":2,"literals":3,"not_implicant":[],"not_prime":[],)"
                      R"("redundant":[4,5],"removable_together":[4],)"
                      R"("need_not_drive":[{"line":3,"output":0}],)"
                      R"("undetermined":[],"minimum_not_searched":null})"),
            std::string::npos)
      << out_;
}

// What reading a PLA file let pass joins the folder's warnings, the cover's first: the shared
// function's in every folder, a folder's own cover's in its own.
TEST_F(ReportCli, PlaWarningsJoinTheReport) {
  write_file(root_ / "f.pla", ".i 3\n.o 2\n.ob g\n.p 9\n00-|01\n101|01\n111|1-\n");
  const fs::path right = submission("right", nullptr, nullptr);
  write_file(right / "output.pla", ".i 3\n.model cover\n00- 1\n-01 1\n");
  EXPECT_EQ(run("--no-minimum --function f.pla --output 1 right"), 0);
  EXPECT_NE(
      out_.find("  warnings:\n"
                "    right/output.pla line 2: .model is not a PLA directive; the line is "
                "skipped\n"
                "    f.pla line 3: .ob gives 1 name for 2 outputs; the last is named out1\n"
                "    f.pla line 4: .p says 9 rows, but the file has 3 (all of them are read)\n"),
      std::string::npos)
      << out_;
}

// Which file was read and which option had nothing to pick is said as a note, never as a
// warning about the files' form; a folder named with a separator at its end shows one.
TEST_F(ReportCli, WhatIsReadAndWhatIsLeftIsSaid) {
  write_file(root_ / "f.pla", worked_function_pla);
  submission("plain", worked_cover, worked_function);
  const fs::path both = submission("both", worked_cover, worked_function);
  write_file(both / "output.pla", ".i 3\n--1 1\n");
  const fs::path pla = submission("pla", nullptr, nullptr);
  write_file(pla / "output.pla", ".i 3\n.model cover\n00- 1\n-01 1\n");
  const std::string beside =
      "  notes:\n    both/output.txt is read as the cover; both/output.pla beside it is ignored\n";
  const std::string unused =
      "  notes:\n    --output 1 is ignored: it picks an output of a PLA file, and this folder's "
      "files are text files with one output each\n";
  const struct {
    const char* arguments;
    int status;
    std::vector<std::string> said, never;
  } cases[] = {
      {"both", 0, {beside}, {"warnings:", "--output"}},
      {"--output 1 plain", 0, {unused}, {"warnings:", "output.pla"}},
      {"plain", 0, {}, {"notes:"}},
      // The shared PLA function is read at output 1: the option is used.
      {"--function f.pla --output 1 both", 0, {beside}, {"--output 1 is ignored"}},
      {"--no-minimum --function f.pla --output 1 pla/",
       0,
       {"pla/output.pla line 2: .model is not a PLA directive"},
       {"//", "notes:"}},
      {"--json both", 0, {R"("warnings":[],"notes":["both/output.txt is read as the cover)"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments), c.status) << c.arguments;
    for (const std::string& text : c.said) {
      EXPECT_NE(out_.find(text), std::string::npos) << c.arguments << "\n" << out_;
    }
    for (const std::string& text : c.never) {
      EXPECT_EQ(out_.find(text), std::string::npos) << c.arguments << "\n" << out_;
    }
  }
}

// With --function over a class, the page draws the minimum once, at its top.
TEST_F(ReportCli, HtmlSharedMinimumOnce) {
  write_file(root_ / "function.txt", worked_function);
  submission("first", worked_cover, nullptr);
  submission("second", "       c \n", nullptr);
  EXPECT_EQ(run("--html page.html --function function.txt first second"), 1);
  const std::string page = read_file(root_ / "page.html");
  EXPECT_NE(page.find("a minimum cover: a'b' + b'c (2 products, 4 literals)"), std::string::npos);
  std::size_t maps = 0;
  for (std::size_t at = page.find("<svg"); at != std::string::npos;
       at = page.find("<svg", at + 1)) {
    maps += page.compare(page.find("data-map=", at), 18, "data-map=\"minimum\"") == 0;
  }
  EXPECT_EQ(maps, 1u);
  // One folder: the minimum stays in its section.
  EXPECT_EQ(run("--html page.html --function function.txt first"), 0);
  EXPECT_EQ(read_file(root_ / "page.html").find("shared-minimum"), std::string::npos);
}

// A JSON report from the verdict to the products: what the files' form does not change.
std::string verdict_and_function(const std::string& json) {
  const std::size_t from = json.find(R"("verdict")");
  return json.substr(from, json.find(R"("products")") - from);
}

TEST_F(ReportCli, WritePlaGivesFilesThatReadBackTheSame) {
  submission("first", worked_cover, worked_function);
  submission("second", "       c \n", worked_function);
  const auto before = everything_under(root_ / "first");
  EXPECT_EQ(run("--write-pla out first"), 0);
  EXPECT_EQ(read_file(root_ / "out" / "function.pla"),
            "# the function of first as checker-report read it\n.i 3\n.o 1\n.ilb a b c\n.ob f\n"
            ".type fd\n.p 4\n000 1\n001 1\n101 1\n111 -\n.e\n");
  EXPECT_EQ(
      read_file(root_ / "out" / "cover.pla"),
      "# the cover of first\n.i 3\n.o 1\n.ilb a b c\n.ob f\n.type f\n.p 2\n00- 1\n-01 1\n.e\n");
  EXPECT_TRUE(fs::exists(root_ / "out" / "minimum.pla"));
  EXPECT_EQ(everything_under(root_ / "first"), before);

  // Several folders: a subfolder each. The files give the same verdicts when read back.
  EXPECT_EQ(run("--no-minimum --write-pla many first second"), 1);
  EXPECT_FALSE(fs::exists(root_ / "many" / "first" / "minimum.pla"));
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    const fs::path back = submission(std::string("back-") + name, nullptr, nullptr);
    fs::copy_file(root_ / "many" / name / "cover.pla", back / "output.pla");
    fs::copy_file(root_ / "many" / name / "function.pla", back / "input.pla");
    const int status = name == std::string("first") ? 0 : 1;
    EXPECT_EQ(run("--json --no-minimum " + std::string(name)), status);
    const std::string from_text = verdict_and_function(out_);
    EXPECT_EQ(run("--json --no-minimum back-" + std::string(name)), status);
    EXPECT_EQ(verdict_and_function(out_), from_text);
  }

  // Never into a submission folder.
  EXPECT_EQ(run("--write-pla first/pla first"), 2);
  EXPECT_EQ(err_,
            "checker-report: --write-pla first/pla: the files would go into the submission folder "
            "first; choose a folder outside it\n");
  EXPECT_EQ(everything_under(root_ / "first"), before);
}

TEST_F(ReportCli, GradingOptionsMisusedGiveTwo) {
  submission("right", worked_cover, worked_function);
  submission("wrong", "       c \n", worked_function);
  struct Case {
    const char* arguments;
    const char* first_line;
  };
  const Case cases[] = {
      {"--gradescope results.json right wrong",
       "checker-report: --gradescope grades one folder, not 2\n"},
      {"--gradescope results.json --weights correct=60,style=5 right",
       "checker-report: --weights: unknown weight 'style' (known: correct, prime, irredundant, "
       "products, literals, form)\n"},
      {"--gradescope results.json --weights prime=-1 right",
       "checker-report: --weights: weight 'prime' is not a non-negative number: '-1'\n"},
      {"--gradescope results.json --weights '' right",
       "checker-report: --weights: weight '' is not key=value\n"},
      {"--gradescope-visibility hidden right",
       "checker-report: --gradescope-visibility requires --gradescope\n"},
      {"--gradescope results.json --gradescope-visibility soon right",
       "checker-report: --gradescope-visibility soon: one of "
       "visible|hidden|after_due_date|after_published\n"},
      {"--junit j.xml --require-minimum --no-minimum right",
       "checker-report: --no-minimum excludes --require-minimum\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run(c.arguments), 2);
    EXPECT_EQ(err_.substr(0, err_.find('\n') + 1), c.first_line);
    EXPECT_FALSE(fs::exists(root_ / "results.json"));
    EXPECT_FALSE(fs::exists(root_ / "j.xml"));
  }
}

TEST_F(ReportCli, GradingFilesWritten) {
  submission("right", worked_cover, worked_function);
  submission("wrong", "       c \n", worked_function);
  EXPECT_EQ(run("--no-minimum --gradescope results.json --weights correct=50,products=0 wrong"), 1);
  const std::string results = read_file(root_ / "results.json");
  // A wrong cover earns none of the quality criteria either.
  EXPECT_EQ(results.rfind("{\n  \"score\": 0,\n  \"output\": ", 0), 0u) << results;
  EXPECT_EQ(run("--junit j.xml --html page.html right wrong nowhere"), 2);
  const std::string xml = read_file(root_ / "j.xml");
  EXPECT_NE(xml.find(R"(<testsuite name="checker-report" tests="3" failures="1" errors="1")"),
            std::string::npos);
  const std::string page = read_file(root_ / "page.html");
  EXPECT_NE(page.find("<a href=\"#folder-1\">wrong</a>"), std::string::npos);
  EXPECT_EQ(run("--junit no-such-folder/j.xml right"), 2);
  EXPECT_EQ(err_,
            "checker-report: no-such-folder/j.xml: cannot be written (No such file or "
            "directory)\n");
}

// The grade sheet: one row per folder in the order given, the points of --weights (the same
// as Gradescope's), an unreadable folder scoring 0 with its error; a sheet that cannot be
// written stops the run before any folder is read.
TEST_F(ReportCli, ScoresFile) {
  submission("right", worked_cover, worked_function);
  submission("wrong", "       c \n", worked_function);
  EXPECT_EQ(run("--weights correct=50,prime=5 --scores s.csv --gradescope-visibility hidden "
                "--gradescope results.json right"),
            0);
  const auto results = nlohmann::json::parse(read_file(root_ / "results.json"));
  EXPECT_EQ(results["visibility"], "hidden");
  const std::string sheet = read_file(root_ / "s.csv");
  EXPECT_EQ(sheet.substr(sheet.find("\r\n") + 2, 15),
            "right," + results["score"].dump() + ",85,50,");
  EXPECT_EQ(run("--scores s.csv right wrong nowhere"), 2);
  const std::string rows = read_file(root_ / "s.csv");
  EXPECT_EQ(rows.rfind("folder,score,maximum,", 0), 0u);
  EXPECT_NE(rows.find("\r\nright,100,100,"), std::string::npos);
  EXPECT_NE(rows.find("\r\nwrong,0,100,"), std::string::npos);
  EXPECT_NE(rows.find("\r\nnowhere,0,100,0,0,0,0,0,,unreadable,,,,,,0,,nowhere: "),
            std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "s.csv.new"));
  // The summary gives the same scores.
  EXPECT_NE(out_.find("score"), std::string::npos);
  EXPECT_EQ(run("--scores no-such-folder/s.csv right"), 2);
  EXPECT_EQ(err_,
            "checker-report: no-such-folder/s.csv: cannot be written (No such file or "
            "directory)\n");
  EXPECT_EQ(out_, "");
}

// --write-pla makes no file of no inputs (".i 0", which espresso cannot read), and with
// --hide-answer no minimum.pla.
TEST_F(ReportCli, WritePlaWithoutVariablesOrAnswer) {
  submission("empty", "", worked_function);
  submission("right", worked_cover, worked_function);
  EXPECT_EQ(run("--write-pla out empty right"), 1);
  EXPECT_FALSE(fs::exists(root_ / "out" / "empty"));
  EXPECT_TRUE(fs::exists(root_ / "out" / "right" / "minimum.pla"));
  EXPECT_EQ(run("--hide-answer --write-pla hidden right"), 0);
  EXPECT_TRUE(fs::exists(root_ / "hidden" / "cover.pla"));
  EXPECT_FALSE(fs::exists(root_ / "hidden" / "minimum.pla"));
  EXPECT_EQ(out_.find("a minimum cover:"), std::string::npos);
  EXPECT_NE(out_.find("a cover with 2 products and 4 literals exists"), std::string::npos);
}

TEST_F(ReportCli, OptionValuesOutOfRangeGiveOneLine) {
  submission("right", worked_cover, worked_function);
  struct Case {
    const char* arguments;
    const char* message;  // the first line; a usage error adds one line of usage
    bool usage;
  };
  const Case cases[] = {
      {"--time-limit nan right", "--time-limit nan: not a finite number of seconds", true},
      {"--time-limit inf right", "--time-limit inf: not a finite number of seconds", true},
      {"--time-limit 1e300 right", "--time-limit 1e300: at most 1000000000 seconds", true},
      {"--time-limit 0 right", "--time-limit 0: the time must be more than 0 seconds", true},
      {"--time-limit -5 right", "--time-limit -5: the time must be more than 0 seconds", true},
      {"--time-limit abc right", "--time-limit abc: not a number of seconds", true},
      {"--output -1 right", "--output -1: not an output number (0, 1, 2 and so on)", true},
      {"--jobs 0 right", "--jobs 0: a number from 1 to 256", true},
      {"--function missing.txt right", "--function missing.txt: no such file", false},
      {"--html no-such-folder/page.html right",
       "no-such-folder/page.html: cannot be written (No such file or directory)", false},
      {"--junit . right", ".: cannot be written (Is a directory)", false},
      {"--junit right right",
       "right: --junit lies inside the submission folder right; nothing is written into a "
       "submission folder",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run(c.arguments), 2);
    const std::string usage =
        c.usage ? "Usage: checker-report [OPTIONS] [FOLDER...] (--help lists the options)\n" : "";
    EXPECT_EQ(err_, "checker-report: " + std::string(c.message) + "\n" + usage);
    EXPECT_EQ(out_, "");  // no folder was analysed
  }
}

// Folders made by someone else: what is not a regular file is not read, and only links that
// stay inside the folder are followed. Each such folder is an error of its own; the batch goes
// on.
TEST_F(ReportCli, FilesThatAreNotRegularAreRefused) {
  submission("right", worked_cover, worked_function);
  const fs::path pipe = submission("pipe", nullptr, worked_function);
  ASSERT_EQ(std::system(("mkfifo '" + (pipe / "output.txt").string() + "'").c_str()), 0);
  const fs::path device = submission("device", worked_cover, nullptr);
  fs::create_symlink("/dev/zero", device / "pipe-of-zeros");
  fs::create_symlink("pipe-of-zeros", device / "input.txt");  // inside, then out
  const fs::path folder = submission("folder", worked_cover, nullptr);
  fs::create_directory(folder / "input.txt");
  const fs::path inner_pipe = submission("inner-pipe", worked_cover, nullptr);
  ASSERT_EQ(std::system(("mkfifo '" + (inner_pipe / "fifo").string() + "'").c_str()), 0);
  fs::create_symlink("fifo", inner_pipe / "input.txt");

  EXPECT_EQ(run("--json --no-minimum pipe device right folder inner-pipe"), 2);
  EXPECT_EQ(err_,
            "checker-report: pipe/output.txt: a named pipe, not a regular file; only regular "
            "files are read\n"
            "checker-report: device/input.txt: a link that leads out of the submission folder; "
            "not followed\n"
            "checker-report: folder/input.txt: a folder, not a regular file; only regular files "
            "are read\n"
            "checker-report: inner-pipe/input.txt: a named pipe, not a regular file; only regular "
            "files are read\n");
  EXPECT_NE(out_.find(R"({"folder":"right","variables":3,"verdict":"success")"), std::string::npos);

  // The file that --function names is the user's own choice, but it too must be a regular file.
  EXPECT_EQ(run("--function /dev/zero right"), 2);
  EXPECT_EQ(
      err_,
      "checker-report: --function /dev/zero: a device, not a regular file; only regular files are "
      "read\n");
}

TEST_F(ReportCli, LinksInsideTheFolderAreReadAndOthersRefused) {
  const fs::path inside = submission("inside", nullptr, nullptr);
  write_file(inside / "cover", worked_cover);
  fs::create_directory(inside / "sub");
  write_file(inside / "sub" / "function", worked_function);
  fs::create_symlink("cover", inside / "output.txt");
  fs::create_symlink("sub/function", inside / "input.txt");
  EXPECT_EQ(run("--json --no-minimum inside"), 0);
  EXPECT_EQ(err_, "");

  write_file(root_ / "secret.txt", "root:x:0:0:the secret line\n");
  const fs::path outside = submission("outside", worked_cover, nullptr);
  fs::create_symlink(root_ / "secret.txt", outside / "input.txt");
  const fs::path up = submission("up", nullptr, worked_function);
  fs::create_symlink("../inside/cover", up / "output.txt");  // another submission's file
  // A sibling whose name starts with the folder's: s10 is not inside s1.
  submission("s10", worked_cover, "0\n1\n5\nx7\nsecret\n");
  const fs::path s1 = submission("s1", worked_cover, nullptr);
  fs::create_symlink("../s10/input.txt", s1 / "input.txt");
  for (const char* form : {"", "--json", "--html page.html"}) {
    SCOPED_TRACE(form);
    EXPECT_EQ(run(std::string(form) + " --no-minimum outside up s1 inside"), 2);
    EXPECT_EQ(err_,
              "checker-report: outside/input.txt: a link that leads out of the submission "
              "folder; not followed\n"
              "checker-report: up/output.txt: a link that leads out of the submission folder; not "
              "followed\n"
              "checker-report: s1/input.txt: a link that leads out of the submission folder; not "
              "followed\n");
    EXPECT_EQ(out_.find("secret"), std::string::npos);
    EXPECT_EQ(read_file(root_ / "page.html").find("secret"), std::string::npos);
  }
}

// An output path that is a named pipe or a device would hold the run up or swallow the file: it
// is refused before any folder is analysed. A file that is written is whole: nothing of the new
// file beside it is left.
TEST_F(ReportCli, OutputsThatAreNoRegularFileAreRefusedFirst) {
  submission("right", worked_cover, worked_function);
  ASSERT_EQ(std::system(("mkfifo '" + (root_ / "pipe").string() + "'").c_str()), 0);
  for (const char* option : {"--html", "--junit", "--gradescope"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(run(std::string(option) + " pipe right"), 2);
    EXPECT_EQ(err_,
              "checker-report: pipe: a named pipe, not a regular file; output files are written "
              "to regular files only\n");
    EXPECT_EQ(out_, "");
    EXPECT_EQ(run(std::string(option) + " /dev/null right"), 2);
    EXPECT_EQ(err_,
              "checker-report: /dev/null: a device, not a regular file; output files are written "
              "to regular files only\n");
  }
  write_file(root_ / "page.html", "old page");
  EXPECT_EQ(run("--html page.html --junit junit.xml --no-minimum right"), 0);
  EXPECT_EQ(read_file(root_ / "page.html").rfind("<!DOCTYPE html>", 0), 0u);
  for (const auto& entry : fs::directory_iterator(root_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST_F(ReportCli, WritePlaReplacesALinkInsteadOfWritingThroughIt) {
  submission("first", worked_cover, worked_function);
  write_file(root_ / "precious.txt", "keep me\n");
  fs::create_directory(root_ / "out");
  fs::create_symlink(root_ / "precious.txt", root_ / "out" / "cover.pla");
  EXPECT_EQ(run("--no-minimum --write-pla out first"), 0);
  EXPECT_EQ(read_file(root_ / "precious.txt"), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(root_ / "out" / "cover.pla"));
  EXPECT_EQ(read_file(root_ / "out" / "cover.pla").rfind("# the cover of first\n", 0), 0u);
  EXPECT_FALSE(fs::exists(root_ / "out" / "cover.pla.new"));
}

TEST_F(ReportCli, FolderNamesReachTheTerminalEscaped) {
  const std::string name = "red\x1b[31m\x07name";
  submission(name, worked_cover, worked_function);
  submission("plain", worked_cover, worked_function);
  EXPECT_EQ(run("--no-minimum '" + name + "' plain 'gone\x1b[2J'"), 2);
  EXPECT_NE(out_.find("== red\\x1B[31m\\x07name\n"), std::string::npos);
  EXPECT_NE(out_.find("\nred\\x1B[31m\\x07name  success"), std::string::npos);  // the summary
  EXPECT_EQ(out_.find('\x1b'), std::string::npos);
  EXPECT_EQ(err_, "checker-report: gone\\x1B[2J: no such folder\n");
  // JSON has its own escapes and keeps the name as it is.
  EXPECT_EQ(run("--json --no-minimum '" + name + "'"), 0);
  EXPECT_EQ(out_.rfind(R"({"folder":"red\u001b[31m\u0007name",)", 0), 0u) << out_;
}

TEST_F(ReportCli, PlaFunctionKnownByItsLinesWhateverItsName) {
  write_file(root_ / "function.txt", worked_function_pla);
  submission("right", worked_cover, nullptr);
  EXPECT_EQ(run("--json --no-minimum --function function.txt --output 1 right"), 0);
  EXPECT_NE(out_.find(R"("ones":[0,1,5],"dont_cares":[7])"), std::string::npos);
  write_file(root_ / "broken", ".i 3\n.o 1\n0x1 1\n");
  EXPECT_EQ(run("--function broken right"), 2);
  EXPECT_EQ(err_,
            "checker-report: --function broken line 3: input 2 is 'x'; an input is 1, 0 or -\n");
}

// Every file of a folder, by path below it, with its bytes.
std::map<std::string, std::string> files_under(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = read_file(entry.path());
    }
  }
  return files;
}

// Folders analysed at once give the same bytes as one after the other, in every output form:
// the end-to-end cases (a few folders among them cannot be read) and a folder given twice.
TEST_F(ReportCli, AnyNumberOfJobsGivesTheSameBytes) {
  std::string folders;
  for (const auto& entry : fs::directory_iterator(E2E_CASES_DIR)) {
    folders += " '" + entry.path().string() + "'";
  }
  folders += " nowhere '" + fs::directory_iterator(E2E_CASES_DIR)->path().string() + "'";
  for (const char* form : {"", "--json", "--no-minimum"}) {
    SCOPED_TRACE(form);
    std::string out[2], err[2], junit[2], html[2], scores[2];
    std::map<std::string, std::string> pla[2];
    for (int jobs : {1, 4}) {
      const int k = jobs == 1 ? 0 : 1;
      const std::string pla_folder = "pla-" + std::to_string(jobs);
      EXPECT_EQ(
          run(std::string(form) + " --jobs " + std::to_string(jobs) +
              " --junit j.xml --html page.html --scores s.csv --write-pla " + pla_folder + folders),
          2);
      out[k] = out_;
      err[k] = err_;
      junit[k] = read_file(root_ / "j.xml");
      html[k] = read_file(root_ / "page.html");
      scores[k] = read_file(root_ / "s.csv");
      pla[k] = files_under(root_ / pla_folder);
    }
    EXPECT_EQ(out[1], out[0]);
    EXPECT_EQ(err[1], err[0]);
    EXPECT_EQ(junit[1], junit[0]);
    EXPECT_EQ(html[1], html[0]);
    EXPECT_EQ(scores[1], scores[0]);
    EXPECT_EQ(pla[1], pla[0]);
    EXPECT_FALSE(pla[0].empty());
  }
}

// A 12-variable function (about half its minterms ones, a few don't-cares) and a correct cover
// of one product per one: far from minimum, so that the grade rests on the search's result.
void write_twelve_variable_folder(const fs::path& folder) {
  fs::create_directories(folder);
  std::string ones, products;
  for (std::uint32_t m = 0; m < 4096; ++m) {
    const std::uint32_t hash = (m * 2654435761u) >> 24;
    if (hash % 16 == 0) {
      ones += "x" + std::to_string(m) + "\n";
    } else if (hash % 2 == 0) {
      ones += std::to_string(m) + "\n";
      for (int bit = 11; bit >= 0; --bit) {
        products +=
            std::string(" ") + static_cast<char>('a' + (11 - bit)) + ((m >> bit) & 1 ? " " : "'");
      }
      products += "\n";
    }
  }
  write_file(folder / "input.txt", ones);
  write_file(folder / "output.txt", products);
}

// The grade depends on the folder alone: a search cut by its work budget gives the same bytes
// in every form whatever the time limit (above what the budget needs), the number of jobs and
// the load beside it. Not a timing: the clock must simply not matter.
TEST_F(ReportCli, BudgetGivesTheSameBytesWhateverTheClock) {
  write_twelve_variable_folder(root_ / "twelve");
  write_twelve_variable_folder(root_ / "again");
  const std::string budget = "--budget 20000000 ";
  struct outputs {
    std::string text, json, junit, html, gradescope;
  };
  const auto run_all = [&](const std::string& clock) {
    outputs o;
    EXPECT_EQ(run(budget + clock + " --junit j.xml --html page.html twelve again"), 0);
    o.text = out_;
    o.junit = read_file(root_ / "j.xml");
    o.html = read_file(root_ / "page.html");
    EXPECT_EQ(run(budget + clock + " --json twelve again"), 0);
    o.json = out_;
    EXPECT_EQ(run(budget + clock + " --gradescope results.json twelve"), 0);
    o.gradescope = read_file(root_ / "results.json");
    return o;
  };
  const outputs first = run_all("--time-limit 100 --jobs 1");
  // The budget, not the clock, ended the search: the grade rests on what the budget allowed.
  EXPECT_NE(first.json.find("\"stopped_by\":\"budget\""), std::string::npos);
  std::atomic<bool> stop{false};
  std::thread busy([&] {
    volatile std::uint64_t spin = 0;
    while (!stop) spin = spin + 1;
  });
  const outputs second = run_all("--time-limit 1000 --jobs 2");
  stop = true;
  busy.join();
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(second.json, first.json);
  EXPECT_EQ(second.junit, first.junit);
  EXPECT_EQ(second.html, first.html);
  EXPECT_EQ(second.gradescope, first.gradescope);
}

}  // namespace
