#include "battery_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>

#include "visible_text.h"

void add_battery_options(CLI::App& app, battery_request& request) {
  app.add_option("--battery", request.dir,
                 "grade each FOLDER's program on every function of this folder (NAME.txt, "
                 "NAME.pla or NAME/ with input.txt or input.pla; points.csv weighs them): "
                 "needs --run")
      ->type_name("DIR");
  app.add_option("--run", request.command,
                 "the program to run for each folder and function, split into words as a POSIX "
                 "shell splits them and never run through one; {folder} is the folder's "
                 "absolute path, {function} the function's name; it runs in a scratch folder "
                 "holding input.txt and leaves output.txt or output.pla there")
      ->type_name("COMMAND");
  app.add_option("--run-time-limit", request.time_text,
                 "seconds of wall clock and of processor time per run (default 10)")
      ->type_name("SECONDS");
  app.add_option("--run-memory", request.memory_text, "address space per run in MiB (default 2048)")
      ->type_name("MIB");
  app.add_option("--isolation", request.isolation_text,
                 "auto: bubblewrap where it works, else the limits alone (said in every form); "
                 "required: refuse to run without it; none (default auto)")
      ->type_name("auto|required|none");
}

std::optional<std::string> battery_options_problem(battery_request& request, bool other_sources) {
  if (request.isolation_text == "auto") {
    request.isolation = isolation_mode::automatic;
  } else if (request.isolation_text == "required") {
    request.isolation = isolation_mode::required;
  } else if (request.isolation_text == "none") {
    request.isolation = isolation_mode::none;
  } else {
    return "--isolation " + visible_name(request.isolation_text) + ": one of auto|required|none";
  }
  if (request.dir.empty()) {
    if (!request.command.empty()) return "--run needs --battery";
    return std::nullopt;
  }
  if (request.command.empty()) return "--battery needs --run COMMAND";
  if (other_sources) return "--battery takes neither --function nor --write-pla";
  char* end = nullptr;
  const double seconds = std::strtod(request.time_text.c_str(), &end);
  request.time_limit = !request.time_text.empty() && *end == '\0' ? seconds : -1;
  const std::string& mib = request.memory_text;
  request.memory_mib =
      !mib.empty() && mib.size() <= 7 && mib.find_first_not_of("0123456789") == std::string::npos
          ? std::strtoul(mib.c_str(), nullptr, 10)
          : 0;
  if (!std::isfinite(request.time_limit) || !(request.time_limit > 0) ||
      request.time_limit > 86400) {
    return "--run-time-limit: a number of seconds above 0, at most 86400";
  }
  if (request.memory_mib < 16 || request.memory_mib > 1048576) {
    return "--run-memory: a number of MiB from 16 to 1048576";
  }
  std::string problem;
  const auto words = split_command(request.command, problem);
  if (!words) return "--run " + visible_name(request.command) + ": " + problem;
  request.words = *words;
  return std::nullopt;
}
