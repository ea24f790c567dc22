#include "pla_text.h"

#include "minterm_text.h"

namespace {

std::string header(unsigned n, std::size_t rows, const char* type, const std::string& comment,
                   std::size_t outputs = 1, const std::vector<std::string>& output_names = {"f"}) {
  std::string out;
  std::size_t at = 0;
  while (at < comment.size()) {
    std::size_t end = comment.find('\n', at);
    if (end == std::string::npos) end = comment.size();
    out += "# " + comment.substr(at, end - at) + "\n";
    at = end + 1;
  }
  out += ".i " + std::to_string(n) + "\n.o " + std::to_string(outputs) + "\n";
  if (n > 0) {
    out += ".ilb";
    for (unsigned k = 0; k < n; ++k) out += std::string(" ") + variable_letter(k);
    out += "\n";
  }
  if (!output_names.empty()) {
    out += ".ob";
    for (const std::string& name : output_names) out += " " + name;
    out += "\n";
  }
  out += ".type " + std::string(type) + "\n.p " + std::to_string(rows) + "\n";
  return out;
}

// The input part of a row: the first variable (bit n-1) leftmost.
std::string inputs_of(std::uint32_t pos, std::uint32_t abs, unsigned n) {
  std::string out(n, '0');
  for (unsigned k = 0; k < n; ++k) {
    const unsigned bit = n - 1 - k;
    out[k] = (abs >> bit) & 1 ? '-' : (pos >> bit) & 1 ? '1' : '0';
  }
  return out;
}

}  // namespace

std::string pla_text_of_function(unsigned variables, const std::vector<std::uint32_t>& ones,
                                 const std::vector<std::uint32_t>& dont_cares,
                                 const std::string& comment) {
  std::string out = header(variables, ones.size() + dont_cares.size(), "fd", comment);
  for (const std::uint32_t m : ones) out += minterm_text(m, variables) + " 1\n";
  for (const std::uint32_t m : dont_cares) out += minterm_text(m, variables) + " -\n";
  return out + ".e\n";
}

std::string pla_text_of_cover(unsigned variables, const std::vector<cube>& cubes,
                              const std::string& comment) {
  std::string out = header(variables, cubes.size(), "f", comment);
  for (const cube& c : cubes) out += inputs_of(c.pos, c.abs, variables) + " 1\n";
  return out + ".e\n";
}

std::string pla_text_of_rows(unsigned variables, const std::vector<cube>& cubes,
                             const std::vector<std::string>& outputs,
                             const std::vector<std::string>& output_names,
                             const std::string& comment) {
  const std::size_t m = outputs.empty() ? 1 : outputs.front().size();
  std::string out = header(variables, cubes.size(), "f", comment, m, output_names);
  for (std::size_t i = 0; i < cubes.size() && i < outputs.size(); ++i) {
    out += pla_row_text(cubes[i], outputs[i], variables) + "\n";
  }
  return out + ".e\n";
}

std::string pla_row_text(const cube& input, const std::string& outputs, unsigned variables) {
  return inputs_of(input.pos, input.abs, variables) + " " + outputs;
}

std::string pla_text_of_file(const pla_file& pla, pla_type type, const std::string& comment) {
  std::string out;
  for (std::size_t at = 0; at < comment.size();) {
    std::size_t end = comment.find('\n', at);
    if (end == std::string::npos) end = comment.size();
    out += "# " + comment.substr(at, end - at) + "\n";
    at = end + 1;
  }
  out += ".i " + std::to_string(pla.inputs) + "\n.o " + std::to_string(pla.outputs) + "\n";
  const auto names = [&](const char* directive, const std::vector<std::string>& list) {
    if (list.empty()) return;
    out += directive;
    for (const std::string& name : list) out += " " + name;
    out += "\n";
  };
  names(".ilb", pla.input_names);
  names(".ob", pla.output_names);
  out += ".type " + std::string(meaning_of(type).name) + "\n.p " + std::to_string(pla.rows.size()) +
         "\n";
  for (std::size_t i = 0; i < pla.rows.size(); ++i) {
    out += cube_text(pla.cubes[i], pla.inputs) + " " + pla.rows[i].outputs + "\n";
  }
  return out + ".e\n";
}
