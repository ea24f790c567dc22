#pragma once

#include <optional>
#include <string>

#include "command_words.h"
#include "run_isolation.h"

namespace CLI {
class App;
}

// What --battery, --run and their limits ask for.
struct battery_request {
  std::string dir;      // empty: no battery
  std::string command;  // --run as given
  command_template words;
  double time_limit = 10;           // seconds of wall clock and of processor time per run
  unsigned long memory_mib = 2048;  // address space per run
  std::string time_text = "10", memory_text = "2048";  // as given
  std::string isolation_text = "auto";
  isolation_mode isolation = isolation_mode::automatic;
};

// Adds the options to the parser.
void add_battery_options(CLI::App& app, battery_request& request);

// Checks them once parsed; the usage error's words, if any. `other_sources`: --function or
// --write-pla was given too, which a battery does not take.
std::optional<std::string> battery_options_problem(battery_request& request, bool other_sources);
