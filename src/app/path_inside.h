#pragma once

#include <filesystem>

// True when `path` is `folder` or lies inside it; both absolute and in normal form (canonical),
// so that the comparison is one of path elements.
inline bool path_inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the empty last element of a path with a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}
