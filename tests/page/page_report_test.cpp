#include "page_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

page_files files_of(const char* input, const char* output) {
  page_files f;
  f.folder = "class/anna";
  f.input_txt = input;
  f.output_txt = output;
  return f;
}

// Three variables: ones 0 1 5, a don't-care 7; the cover a'b' + c covers the zero 3.
const char* const ones = "0\n1\n5\nx7\n";
const char* const wrong_cover = " a' b'   \n       c \n";
const char* const right_cover = " a' b'   \n    b' c \n";

TEST(PageReport, StatusAndFormsFollowTheVerdict) {
  struct case_ {
    const char* cover;
    int status;
    const char* verdict;
  };
  for (const case_& c : {case_{right_cover, 0, "success"}, case_{wrong_cover, 1, "covered_zero"}}) {
    SCOPED_TRACE(c.cover);
    const page_report page = report_of_files(files_of(ones, c.cover), answer::shown);
    EXPECT_EQ(page.status, c.status);
    EXPECT_EQ(page.text.rfind("== class/anna\n", 0), 0u);
    EXPECT_NE(page.json.find(std::string("\"verdict\":\"") + c.verdict + "\""), std::string::npos);
    EXPECT_EQ(page.json.find('\n'), std::string::npos);
    EXPECT_EQ(page.html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.html.find("class/anna"), std::string::npos);
  }
}

// No files is nothing to check, never a success, as in a folder.
TEST(PageReport, NoFilesIsNoSuccess) {
  page_files none;
  const page_report page = report_of_files(none, answer::shown);
  EXPECT_EQ(page.status, 1);
  EXPECT_NE(page.text.find("nothing to check: no output.txt and no input.txt in submission"),
            std::string::npos)
      << page.text;
}

TEST(PageReport, StudentsFormHidesTheMinimumCover) {
  const page_report teacher = report_of_files(files_of(ones, wrong_cover), answer::shown);
  const page_report student = report_of_files(files_of(ones, wrong_cover), answer::hidden);
  EXPECT_NE(teacher.text.find("a minimum cover: a'b' + b'c"), std::string::npos);
  for (const std::string* form : {&student.text, &student.json, &student.html}) {
    EXPECT_EQ(form->find("b'c"), std::string::npos) << *form;
  }
}

// As in a folder: a PLA file stands in only for a text file that is missing, and a file not
// picked is missing while an empty one is empty.
TEST(PageReport, FilesAreTakenAsAFolderHoldsThem) {
  page_files both = files_of(ones, right_cover);
  both.output_pla = "not a cover";
  EXPECT_EQ(report_of_files(both, answer::shown).status, 0);

  page_files pla;
  pla.input_pla = ".i 2\n.o 1\n11 1\n.e\n";
  pla.output_pla = ".i 2\n.o 1\n11 1\n.e\n";
  const page_report from_pla = report_of_files(pla, answer::shown);
  EXPECT_EQ(from_pla.status, 0) << from_pla.text;
  EXPECT_NE(from_pla.json.find("\"outputs\":[{"), std::string::npos) << from_pla.json;

  page_files none;
  const page_report missing = report_of_files(none, answer::shown);
  page_files empty = none;
  empty.input_txt = "";
  empty.output_txt = "";
  const page_report empties = report_of_files(empty, answer::shown);
  EXPECT_NE(missing.text, empties.text);
  EXPECT_NE(missing.text.find("output.txt"), std::string::npos) << missing.text;
}

TEST(PageReport, MalformedPlaFileIsTheReportsErrorNotACrash) {
  page_files bad;
  bad.input_pla = ".i 2\n.o 1\n1 1\n";
  bad.output_pla = ".i 99999999999\n";
  const page_report page = report_of_files(bad, answer::shown);
  EXPECT_EQ(page.status, 2) << page.text;
  EXPECT_NE(page.json.find("\"error\""), std::string::npos) << page.json;
}

}  // namespace
