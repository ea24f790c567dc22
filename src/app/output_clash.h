#pragma once

#include <optional>
#include <string>
#include <vector>

// An output file that would harm what the run reads or another output: one that is the
// function file, lies inside a submission folder, or is named by two options. Checked before
// any work and before anything is created, links followed, so that a run never replaces its
// own input (`--html assignment.txt --function assignment.txt`) or a student's file.

struct named_output {
  const char* option;  // "--html", ...
  std::string path;
};

// Why the outputs cannot be written as named ("s1/output.txt: --html lies inside the
// submission folder s1; ..."); empty when they can. Outputs with an empty path are not asked.
std::optional<std::string> output_clash(const std::vector<named_output>& outputs,
                                        const std::string& function_file,
                                        const std::vector<std::string>& folders);
