// Output files that would replace an input or each other are refused before any work.

#include "output_clash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(OutputClash, InputsAndEachOtherAreNeverOverwritten) {
  const fs::path root =
      fs::temp_directory_path() / ("checker-clash-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "class" / "s1");
  fs::create_directories(root / "class" / "s10");
  std::ofstream(root / "assignment.txt") << "1\n";
  fs::create_hard_link(root / "assignment.txt", root / "hard.txt");
  std::error_code no_links;  // Windows (and wine) may not make one
  fs::create_directory_symlink(root / "class" / "s1", root / "to-s1", no_links);
  const std::string r = root.string() + "/";
  const std::vector<std::string> folders = {r + "class/s1", r + "class/s10/"};
  const std::string function = r + "assignment.txt";

  struct case_ {
    std::string html, junit, refusal;  // refusal: the end of the message, empty for none
  };
  std::vector<case_> cases = {
      {r + "page.html", r + "junit.xml", ""},
      {r + "class/page.html", "", ""},  // beside the folders, not in one
      {r + "class/s1x.html", "", ""},   // a name that starts like a folder's
      {r + "assignment.txt", "",
       "--html names the function file (--function); it would be overwritten"},
      {r + "hard.txt", "", "--html names the function file (--function); it would be overwritten"},
      {r + "class/s1/output.txt", "",
       "--html lies inside the submission folder " + r +
           "class/s1; nothing is written into a submission folder"},
      {r + "class/s10", "",
       "lies inside the submission folder " + r +
           "class/s10/; nothing is written into a submission folder"},
      {r + "same.html", r + "./same.html",
       "--html names the file --junit names; each output file needs a name of its own"},
  };
  if (!no_links) {
    cases.push_back({r + "to-s1/page.html", "",
                     "lies inside the submission folder " + r +
                         "class/s1; nothing is written into a submission folder"});
  }
  for (const case_& c : cases) {
    SCOPED_TRACE(c.html);
    const auto clash = output_clash({{"--junit", c.junit}, {"--html", c.html}}, function, folders);
    if (c.refusal.empty()) {
      EXPECT_FALSE(clash) << *clash;
    } else {
      ASSERT_TRUE(clash);
      EXPECT_EQ(clash->substr(clash->size() - std::min(clash->size(), c.refusal.size())),
                c.refusal);
    }
  }
  fs::remove_all(root);
}

}  // namespace
