#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "batch_threads.h"
#include "gradescope.h"
#include "visible_text.h"

namespace {

// The longest minimum search asked for: well within what the clock's duration holds
// (nanoseconds in 64 bits, some 292 years), and longer than anyone waits.
constexpr double longest_time_limit = 1e9;

// Seconds as a person writes them: "10", "2.5".
std::string seconds_text(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The seconds of --time-limit, or why the text is not a usable time.
std::optional<double> time_limit_of(const std::string& text, std::string& problem) {
  char* end = nullptr;
  const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    problem = "not a number of seconds";
  } else if (!std::isfinite(seconds)) {
    problem = "not a finite number of seconds";
  } else if (!(seconds > 0)) {
    problem = "the time must be more than 0 seconds";
  } else if (seconds > longest_time_limit) {
    problem = "at most " + seconds_text(longest_time_limit) + " seconds";
  } else {
    return seconds;
  }
  return std::nullopt;
}

// An output number of --output: decimal digits, at most a million (no PLA file has more).
std::optional<std::size_t> output_number_of(const std::string& text) {
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  const auto number = static_cast<std::size_t>(std::strtoul(text.c_str(), nullptr, 10));
  if (number > 1000000) return std::nullopt;
  return number;
}

// The number of --jobs: 1 to 256.
std::optional<std::size_t> jobs_of(const std::string& text) {
  const auto number = output_number_of(text);
  if (!number || *number < 1 || *number > 256) return std::nullopt;
  return number;
}

// The work units of --budget: decimal digits, from 1 to 10^15 (far beyond any time limit).
std::optional<std::uint64_t> budget_of(const std::string& text) {
  if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  const auto units = static_cast<std::uint64_t>(std::strtoull(text.c_str(), nullptr, 10));
  if (units < 1 || units > 1'000'000'000'000'000) return std::nullopt;
  return units;
}

// A usage error: one line saying what is wrong, one saying how to ask for the options.
int usage_error(const std::string& message) {
  std::cerr << "checker-report: " << message << "\n"
            << "Usage: checker-report [OPTIONS] [FOLDER...] (--help lists the options)\n";
  return 2;
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, command_line& options) {
  const command_line defaults;
  CLI::App app{
      "Explains the checker's verdict on each submission folder (output.txt: the cover, "
      "input.txt: the function), judges the cover against the proven minimum and summarises "
      "many folders. Nothing is written into any folder; only the files named by --gradescope, "
      "--junit, --html and --scores and the folder named by --write-pla are written. A folder "
      "without output.txt may hold the cover as output.pla, one without input.txt the function "
      "as input.pla.\n"
      "Exit status: 0 every verdict is success, 1 some verdict is an error, 2 a usage error, a "
      "folder that cannot be read or a file that cannot be written.",
      "checker-report"};
  std::string output_text, time_limit_text = seconds_text(defaults.time_limit), jobs_text,
                           budget_text = std::to_string(defaults.budget);
  app.add_option("--function", options.function_file,
                 "the function file for every folder (instead of each folder's input.txt); a "
                 "name ending in .pla is read as a Berkeley PLA file")
      ->type_name("FILE");
  app.add_option("--jobs", jobs_text,
                 "folders analysed at once (default: the number of processor cores); the output "
                 "is the same for any number")
      ->type_name("N");
  app.add_option("--output", output_text,
                 "the output of a multi-output PLA function to check, from 0 (default: every "
                 "output when the cover is a PLA file too, else 0); also picked from multi-output "
                 "PLA covers")
      ->type_name("N");
  app.add_option("--write-pla", options.write_pla,
                 "write each folder's function, cover and minimum cover as PLA files into this "
                 "folder (one subfolder per folder when there are several)")
      ->type_name("FOLDER");
  app.add_flag("--json", options.json, "one JSON object per folder, one per line");
  app.add_option("--time-limit", time_limit_text,
                 "seconds for the minimum search per folder, a safety cap (default " +
                     time_limit_text + ")")
      ->type_name("SECONDS");
  app.add_option("--budget", budget_text,
                 "work for the minimum search per folder, in units of the search's own steps "
                 "(default " +
                     budget_text +
                     ", about a second for 12 variables): the same result on any machine, "
                     "unless the time limit comes first")
      ->type_name("UNITS");
  app.add_flag("--no-minimum", options.no_minimum, "skip the minimum search");
  app.add_flag("--follow-links", options.follow_links,
               "grade a submission folder that is a link leading out of the folder it is listed "
               "in (such a folder is refused otherwise)");
  app.add_flag("--hide-answer", options.hide_answer,
               "show no minimum cover (nor the search's best cover) in the text, JSON and HTML "
               "reports and write no minimum.pla, only their counts: for reports handed to "
               "students (Gradescope's results and JUnit never show one)");
  const auto gradescope =
      app.add_option("--gradescope", options.gradescope_file,
                     "write an autograder results.json for the one folder given: a test per "
                     "criterion, scored by --weights")
          ->type_name("FILE");
  std::string visibilities;
  for (const char* v : gradescope_visibilities)
    visibilities += (visibilities.empty() ? "" : "|") + std::string(v);
  app.add_option("--gradescope-visibility", options.gradescope_visibility,
                 "when students see the results (results.json's top-level visibility, which "
                 "every test follows): " +
                     visibilities)
      ->type_name("WHEN")
      ->needs(gradescope);
  app.add_option("--weights", options.weights_text,
                 "points per criterion for --gradescope, --scores and the summaries (default " +
                     weights_text(defaults.weights) +
                     "; criteria not named keep these); form=N grades the cover's logic on the "
                     "files as a person reads them and the files' form as a test of N points of "
                     "its own")
      ->type_name("KEY=POINTS,...");
  const auto junit = app.add_option("--junit", options.junit_file,
                                    "write JUnit XML: a test case per folder, failing on errors")
                         ->type_name("FILE");
  app.add_flag("--require-minimum", options.require_minimum,
               "with --junit, a correct cover with more products or literals than the minimum "
               "fails too")
      ->needs(junit)
      ->excludes("--no-minimum");
  app.add_option("--html", options.html_file,
                 "write one self-contained HTML page: per folder the summary, the failing "
                 "minterms and, up to 6 variables, Karnaugh maps of the cover and a minimum")
      ->type_name("FILE");
  app.add_option("--scores", options.scores_file,
                 "write a grade sheet: one CSV row per folder with its score by --weights, each "
                 "criterion's points, the verdict, the counts and the minimum's")
      ->type_name("FILE");
  add_battery_options(app, options.battery);
  app.add_option("folders", options.folders, "submission folders (default: the current folder)")
      ->type_name("FOLDER");
  app.set_version_flag("--version", std::string("checker-report ") + CHECKER_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ExtrasError& e) {
    // What CLI11 calls an argument not expected is, when it starts with a dash, an option.
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty() && extras.front().size() > 1 && extras.front().front() == '-') {
      return usage_error("unknown option " + visible_name(extras.front()));
    }
    return usage_error(e.what());
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what());
  }
  if (options.folders.empty()) options.folders.push_back(".");
  std::string problem;
  if (const auto seconds = time_limit_of(time_limit_text, problem)) {
    options.time_limit = *seconds;
  } else {
    return usage_error("--time-limit " + visible_name(time_limit_text) + ": " + problem);
  }
  if (const auto units = budget_of(budget_text)) {
    options.budget = *units;
  } else {
    return usage_error("--budget " + visible_name(budget_text) +
                       ": a whole number of work units from 1 to 10^15");
  }
  if (output_text.empty()) {
    options.output = std::nullopt;
  } else if (const auto output = output_number_of(output_text)) {
    options.output = *output;
  } else {
    return usage_error("--output " + visible_name(output_text) +
                       ": not an output number (0, 1, 2 and so on)");
  }
  if (jobs_text.empty()) {
    options.jobs = available_cores();
  } else if (const auto jobs = jobs_of(jobs_text)) {
    options.jobs = *jobs;
  } else {
    return usage_error("--jobs " + visible_name(jobs_text) + ": a number from 1 to 256");
  }
  if (!options.gradescope_file.empty() && options.folders.size() > 1) {
    return usage_error("--gradescope grades one folder, not " +
                       std::to_string(options.folders.size()));
  }
  if (!options.gradescope_visibility.empty() &&
      std::find(std::begin(gradescope_visibilities), std::end(gradescope_visibilities),
                options.gradescope_visibility) == std::end(gradescope_visibilities)) {
    return usage_error("--gradescope-visibility " + visible_name(options.gradescope_visibility) +
                       ": one of " + visibilities);
  }
  if (const auto battery = battery_options_problem(
          options.battery, !options.function_file.empty() || !options.write_pla.empty())) {
    return usage_error(*battery);
  }
  if (app.count("--weights")) {
    const auto weights = parse_weights(options.weights_text, problem);
    if (!weights) return usage_error("--weights: " + problem);
    options.weights = *weights;
  }
  return std::nullopt;
}
