#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "decimal.h"
#include "in_memory_run.h"

namespace {

// The listing's number formatting, against the standard library's, at every value it takes.
TEST(CheckerListing, NumbersAsTheStandardLibraryWritesThem) {
  char text[max_decimal_digits + 8];
  for (std::uint32_t value = 0; value < 100000; ++value) {
    const char* end = write_small_decimal(text, value);
    ASSERT_EQ(std::string(static_cast<const char*>(text), end), std::to_string(value));
  }
  decimal_counter counter;
  for (std::uint32_t value = 0; value < 100001; ++value, counter.increment()) {
    const char* end = counter.write(text);
    ASSERT_EQ(std::string(static_cast<const char*>(text), end), std::to_string(value));
  }
}

TEST(CheckerListing, WorkedExample) {
  in_memory_run run(" a' b'   \n    b' c \n", "0\n1\n5\nx7\n");
  EXPECT_EQ(run.console.str(),
            "liczba linijek pliku wyjscioweg:2 Dla poorwnania plik wejsciowy:4\n"
            "Wczytuje implikanty............\n"
            "Wczytuje mintermy..............\n"
            "Gratulacje program dziala poprawnie!!!!!!!\n"
            "0 0 1\n"
            "1 1 4\n");
  EXPECT_EQ(run.table, "0 0 1 1\n1 0 1 1\n2 0 0 0\n3 0 0 0\n4 0 0 0\n5 0 1 1\n6 0 0 0\n7 1 0 0\n");
}

TEST(CheckerListing, TableShowsCoverBeyondTheFailingEntry) {
  in_memory_run run(" a' b'   \n       c \n", "0\n1\n5\nx7\n");
  EXPECT_EQ(run.table, "0 0 1 1\n1 0 1 1\n2 0 0 0\n3 0 0 1\n4 0 0 0\n5 0 1 1\n6 0 0 0\n7 1 0 1\n");
}

TEST(CheckerListing, NoVariablesGiveAOneLineTable) {
  in_memory_run run("\n", "x0\n0\n");  // the empty first line is one record: masks 0 0
  EXPECT_EQ(run.table, "0 1 1 1\n");
  EXPECT_TRUE(run.console.str().find(std::string(success_line) + "0 0 0\n") != std::string::npos);
}

TEST(CheckerListing, NoImplicantsListsNothingButWritesTheTable) {
  in_memory_run run("", "x0\n");
  EXPECT_EQ(run.table, "0 1 0 0\n");
  const std::string console = run.console.str();
  EXPECT_EQ(console.substr(console.size() - success_line.size()), success_line);
}

TEST(CheckerListing, SixteenVariablesTableEndsAt65535) {
  in_memory_run run(std::string(48, ' ') + "\n", "65535\nx0\n");
  const std::string& table = run.table;
  EXPECT_EQ(table.substr(0, 8), "0 1 0 1\n");
  EXPECT_EQ(table.substr(table.size() - 12), "65535 0 1 1\n");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 65536);
}

TEST(CheckerListing, TooManyVariablesListsNothingAndEmptiesTheTable) {
  in_memory_run run(std::string(60, ' ') + "\n" + std::string(60, ' ') + "\n", "1\n");
  EXPECT_EQ(run.console.str(),
            "liczba linijek pliku wyjscioweg:2 Dla poorwnania plik wejsciowy:1\n"
            "Wczytuje implikanty............\n"
            "Wczytuje mintermy..............\n"
            "Blad za duzo zmiennych!!!!!!!\n");
  EXPECT_EQ(run.table, "");
}

TEST(CheckerListing, ListingOfManyImplicantsIsComplete) {
  std::string implicants;
  for (int i = 0; i < 20000; ++i) implicants += i % 2 ? " a \n" : " a'\n";
  in_memory_run run(implicants, "");
  // About 200 KB: the listing spans several of the report's 64 KiB chunks.
  std::string listing;
  for (int i = 0; i < 20000; ++i) listing += std::to_string(i) + (i % 2 ? " 1 0\n" : " 0 0\n");
  const std::string expected =
      "liczba linijek pliku wyjscioweg:20000 Dla poorwnania plik wejsciowy:0\n"
      "Wczytuje implikanty............\n"
      "Wczytuje mintermy..............\n" +
      covered_zero_line + listing;
  const std::string console = run.console.str();
  // Compared whole, but reported by the first difference: a diff of 200 KB texts is slow.
  const auto differ =
      std::mismatch(console.begin(), console.end(), expected.begin(), expected.end());
  EXPECT_TRUE(console == expected)
      << "sizes " << console.size() << " and " << expected.size() << ", first difference at byte "
      << (differ.first - console.begin()) << ": \""
      << console.substr(static_cast<std::size_t>(differ.first - console.begin()), 40) << "\"";
}

}  // namespace
