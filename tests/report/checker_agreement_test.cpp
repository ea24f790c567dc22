// The report decodes both files exactly as the checker does: its verdict is the checker's on
// every end-to-end case and every input of the fuzz corpus.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "analysis.h"
#include "file_text.h"
#include "run_files.h"
#include "test.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file_if_there;

void expect_same_verdict(const std::optional<std::string>& output_txt,
                         const std::optional<std::string>& input_txt) {
  std::ostringstream console;
  std::string table;
  const auto checker = run_checker(text_source::memory(output_txt.value_or("")),
                                   text_source::memory(input_txt.value_or("")), console,
                                   table_target::memory(table));
  analysis_options options;
  options.minimum = false;
  const folder_report report = analyse("f", {output_txt, input_txt, false, "input.txt"}, options);
  EXPECT_TRUE(report.result == checker->result())
      << verdict_text(report.result.kind) << " against " << verdict_text(checker->result().kind);
}

TEST(CheckerAgreement, EndToEndCases) {
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(E2E_CASES_DIR)) {
    SCOPED_TRACE(entry.path().filename().string());
    expect_same_verdict(read_file_if_there(entry.path() / "output.txt"),
                        read_file_if_there(entry.path() / "input.txt"));
    ++cases;
  }
  EXPECT_GT(cases, 10);
}

// Corpus inputs hold both files, "output.txt" first, separated by "\0INPUT\0".
TEST(CheckerAgreement, FuzzCorpus) {
  int inputs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_CORPUS_DIR)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = *read_file_if_there(entry.path());
    const std::string separator("\0INPUT\0", 7);
    const std::size_t split = bytes.find(separator);
    expect_same_verdict(bytes.substr(0, split), split == std::string::npos
                                                    ? std::string()
                                                    : bytes.substr(split + separator.size()));
    ++inputs;
  }
  EXPECT_GT(inputs, 10);
}

}  // namespace
