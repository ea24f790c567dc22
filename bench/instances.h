#pragma once

#include <string>
#include <vector>

// One benchmark input: the contents of "output.txt" and "input.txt".
struct instance {
  std::string name;
  std::string output_txt;
  std::string input_txt;
};

// Makes one instance when called, so that only one is held in memory at a time.
using instance_maker = instance (*)();

// Instances at the 16-variable limit, and an everyday one, generated with fixed seeds.
std::vector<instance_maker> speed_instances();
// Large malformed files that must not hurt the tool: memory stays bounded by the input.
std::vector<instance_maker> stress_instances();
