#include "output_files.h"

#include <fstream>
#include <iostream>

bool write_output(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::cerr << "checker-report: " << path << ": cannot be written\n";
  return false;
}
