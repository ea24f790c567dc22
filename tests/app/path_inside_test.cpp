/*
 * Runs path_inside over a table of path and folder pairs, where a folder counts as inside itself
 * and its parent does not.
 */
#include "path_inside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PathInside, ComparesWholePathElements) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  // "/class/s1/" iterates with an empty last element, which must not stop input.txt from matching.
  const Case cases[] = {
      {"/class/s1/input.txt", "/class/s1", true},
      {"/class/s1", "/class/s1", true},
      {"/class/s1/input.txt", "/class/s1/", true},
      {"/class/s1/deep/input.txt", "/class/s1", true},
      {"/class/s10/input.txt", "/class/s1", false},  // a sibling whose name starts the same
      {"/class/s1x", "/class/s1", false},
      {"/class/input.txt", "/class/s1", false},
      {"/class", "/class/s1", false},
      {"/other/s1/input.txt", "/class/s1", false},
  };
  for (const Case& c : cases) {
    // A failed EXPECT_EQ lets the loop go on, so the trace names the failing pair.
    SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
    EXPECT_EQ(path_inside(std::filesystem::path(c.path), std::filesystem::path(c.folder)),
              c.inside);
  }
}

}  // namespace
