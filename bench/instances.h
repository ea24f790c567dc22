#pragma once

#include <string>
#include <vector>

// One benchmark input: the contents of "output.txt" and "input.txt".
struct instance {
  std::string name;
  std::string output_txt;
  std::string input_txt;
};

// Instances at the 16-variable limit, and an everyday one, generated with fixed seeds.
std::vector<instance> speed_instances();
// Large malformed files that must not hurt the tool: memory stays bounded by the input.
std::vector<instance> stress_instances();
