// path_inside compares paths element by element: a sibling whose name starts with the folder's
// name (s1 and s10) is not inside it.

#include "path_inside.h"

#include <gtest/gtest.h>

namespace {

struct inside_case {
  const char* path;
  const char* folder;
  bool inside;
};

TEST(PathInside, ComparesWholeElements) {
  const inside_case cases[] = {
      {"/class/s1/input.txt", "/class/s1", true},
      {"/class/s1", "/class/s1", true},
      {"/class/s1/sub/f", "/class/s1/", true},
      {"/class/s10/input.txt", "/class/s1", false},  // shares the name's first characters
      {"/class/s10", "/class/s1", false},
      {"/class/s1x/input.txt", "/class/s1/", false},
      {"/class", "/class/s1", false},
      {"/other/s1/input.txt", "/class/s1", false},
  };
  for (const inside_case& c : cases) {
    EXPECT_EQ(path_inside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  }
}

}  // namespace
