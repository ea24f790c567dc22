#include "options.h"

#include <CLI/CLI.hpp>
#include <iostream>

std::optional<int> read_command_line(int argc, char** argv, command_line& options) {
  CLI::App app{
      "Explains the checker's verdict on each submission folder (output.txt: the cover, "
      "input.txt: the function), judges the cover against the proven minimum and summarises "
      "many folders. Nothing is written into any folder; only the files named by --gradescope, "
      "--junit and --html and the folder named by --write-pla are written. A folder without "
      "output.txt may hold the cover as output.pla, one without input.txt the function as "
      "input.pla.\n"
      "Exit status: 0 every verdict is success, 1 some verdict is an error, 2 a usage error, a "
      "folder that cannot be read or a file that cannot be written.",
      "checker-report"};
  app.add_option("--function", options.function_file,
                 "the function file for every folder (instead of each folder's input.txt); a "
                 "name ending in .pla is read as a Berkeley PLA file");
  app.add_option("--output", options.output,
                 "the output of a multi-output PLA function to check, from 0 (default 0); also "
                 "picked from multi-output PLA covers");
  app.add_option("--write-pla", options.write_pla,
                 "write each folder's function, cover and minimum cover as PLA files into this "
                 "folder (one subfolder per folder when there are several)");
  app.add_flag("--json", options.json, "one JSON object per folder, one per line");
  app.add_option("--time-limit", options.time_limit,
                 "seconds for the minimum search per folder (default 10)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--no-minimum", options.no_minimum, "skip the minimum search");
  const auto gradescope =
      app.add_option("--gradescope", options.gradescope_file,
                     "write an autograder results.json for the one folder given: a test per "
                     "criterion, scored by --weights");
  app.add_option("--weights", options.weights_text,
                 "points per criterion for --gradescope (default "
                 "correct=60,prime=10,irredundant=10,products=10,literals=10; criteria not "
                 "named keep these)")
      ->needs(gradescope);
  const auto junit = app.add_option("--junit", options.junit_file,
                                    "write JUnit XML: a test case per folder, failing on errors");
  app.add_flag("--require-minimum", options.require_minimum,
               "with --junit, a correct cover with more products or literals than the minimum "
               "fails too")
      ->needs(junit)
      ->excludes("--no-minimum");
  app.add_option("--html", options.html_file,
                 "write one self-contained HTML page: per folder the summary, the failing "
                 "minterms and, up to 6 variables, Karnaugh maps of the cover and a minimum");
  app.add_option("folders", options.folders, "submission folders (default: the current folder)");
  app.set_version_flag("--version", std::string("checker-report ") + CHECKER_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "checker-report: " << e.what() << "\n" << app.help();
    return 2;
  }
  if (options.folders.empty()) options.folders.push_back(".");
  const auto usage_error = [&](const std::string& message) {
    std::cerr << "checker-report: " << message << "\n" << app.help();
    return 2;
  };
  if (!options.gradescope_file.empty() && options.folders.size() > 1) {
    return usage_error("--gradescope grades one folder, not " +
                       std::to_string(options.folders.size()));
  }
  if (app.count("--weights")) {
    std::string problem;
    const auto weights = parse_weights(options.weights_text, problem);
    if (!weights) return usage_error("--weights: " + problem);
    options.weights = *weights;
  }
  return std::nullopt;
}
