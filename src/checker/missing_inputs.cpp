#include "missing_inputs.h"

#include <cstdio>
#include <utility>

void report_missing_inputs(const text_source& output_txt, const text_source& input_txt) {
  bool flushed = false;
  for (const auto& [source, name] :
       {std::make_pair(&output_txt, "output.txt"), std::make_pair(&input_txt, "input.txt")}) {
    if (source->byte_size()) continue;
    if (!flushed) std::fflush(stdout);  // the console's lines first where both share a window
    flushed = true;
    std::fwrite(input_missing_text.data(), 1, input_missing_text.size(), stderr);
    std::fputs(name, stderr);
    std::fputs("!!!!!!!\n", stderr);
  }
  std::fflush(stderr);
}
