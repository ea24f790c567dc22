// Times the real checker on generated instances, beside an I/O floor that only reads both
// files and writes as many bytes as the checker does. Tool and floor run in pairs, the order
// within a pair alternating, so that a slow spell of the shared machine hits both alike. Prints,
// per instance, the median wall time of each, the median of the pairs' ratios with its middle
// half (25th to 75th percentile, a measure of the noise), and the peak resident memory of each.
// Usage: checker_bench [--stress] [--tool PATH] [--report] [--keep DIR] [RUNS]
//   --tool PATH  times another build of the checker (an older one, say) against the same floor
//   --report     times `checker-report --no-minimum` with the checker in the floor's place
//   --keep DIR   leaves each instance's files in DIR/1, DIR/2, ... for profiling
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instances.h"

namespace fs = std::filesystem;

namespace {

struct measurement {
  double seconds;      // wall time
  double cpu_seconds;  // user and system time: less disturbed by other processes than the wall
  long peak_kib;
};

// Runs `argv` in `folder` with standard input from /dev/null and standard output to
// console.out, and measures its wall time and peak resident memory.
measurement run_once(const fs::path& folder, const std::vector<std::string>& argv) {
  std::fflush(stdout);  // the child must not inherit unwritten output
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("console.out", "w", stdout)) {
      _exit(127);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed in %s\n", argv[0].c_str(), folder.c_str());
    std::exit(1);
  }
  const auto seconds_of = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return {elapsed.count(), seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
          usage.ru_maxrss};
}

// The value at fraction `at` (0 to 1) of the sorted values, interpolated between neighbours.
double percentile(std::vector<double> values, double at) {
  std::sort(values.begin(), values.end());
  const double place = at * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  const double weight = place - static_cast<double>(below);
  return values[below] * (1 - weight) + values[above] * weight;
}

// The median time and the highest peak memory of several runs.
measurement summary(const std::vector<measurement>& all) {
  std::vector<double> seconds, cpu_seconds;
  long peak = 0;
  for (const measurement& m : all) {
    seconds.push_back(m.seconds);
    cpu_seconds.push_back(m.cpu_seconds);
    peak = std::max(peak, m.peak_kib);
  }
  return {percentile(seconds, 0.5), percentile(cpu_seconds, 0.5), peak};
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

int main(int argc, char** argv) {
  bool stress = false;
  bool report = false;
  int runs = 15;
  std::string tool_binary = CHECKER_BINARY;
  fs::path keep;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--stress") {
      stress = true;
    } else if (arg == "--tool" && i + 1 < argc) {
      tool_binary = fs::absolute(argv[++i]).string();
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--keep" && i + 1 < argc) {
      keep = fs::absolute(argv[++i]);
    } else {
      runs = std::max(1, std::atoi(arg.c_str()));
    }
  }
  const fs::path root = fs::temp_directory_path() / ("checker-bench-" + std::to_string(getpid()));
  const std::vector<std::string> report_command = {CHECKER_REPORT_BINARY, "--no-minimum", "."};
  const char* base = report ? "checker" : "floor";
  std::printf(
      "| instance | input MB | %s ms | %s ms | ratio | ratio middle half | CPU ratio | "
      "%s peak MiB | %s peak MiB |\n",
      report ? "report" : "tool", base, report ? "report" : "tool", base);
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  int number = 0;
  for (const instance_maker make : stress ? stress_instances() : speed_instances()) {
    const fs::path folder = (keep.empty() ? root : keep) / std::to_string(++number);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string name;
    double input_mb = 0;
    {
      const instance inst = make();
      name = inst.name;
      input_mb = static_cast<double>(inst.output_txt.size() + inst.input_txt.size()) / 1e6;
      write_file(folder / "output.txt", inst.output_txt);
      write_file(folder / "input.txt", inst.input_txt);
    }
    // The children start as copies of this process: give its memory back first, or their
    // peak would count it.
    malloc_trim(0);

    // One run first to learn the output sizes (and to warm the page cache); then the pairs.
    run_once(folder, {tool_binary});
    const std::vector<std::string> floor_command =
        report ? std::vector<std::string>{tool_binary}
               : std::vector<std::string>{IO_FLOOR_BINARY,
                                          std::to_string(fs::file_size(folder / "console.out")),
                                          std::to_string(fs::file_size(folder / "test.txt"))};
    const std::vector<std::string> tool_command =
        report ? report_command : std::vector<std::string>{tool_binary};
    std::vector<measurement> tool_runs, floor_runs;
    std::vector<double> ratios, cpu_ratios;
    for (int i = 0; i < runs; ++i) {
      if (i % 2 == 0) tool_runs.push_back(run_once(folder, tool_command));
      floor_runs.push_back(run_once(folder, floor_command));
      if (i % 2 == 1) tool_runs.push_back(run_once(folder, tool_command));
      ratios.push_back(tool_runs.back().seconds / floor_runs.back().seconds);
      cpu_ratios.push_back(tool_runs.back().cpu_seconds / floor_runs.back().cpu_seconds);
    }
    const measurement tool = summary(tool_runs);
    const measurement floor = summary(floor_runs);
    std::printf("| %s | %.1f | %.2f | %.2f | %.2f | %.2f-%.2f | %.2f | %.1f | %.1f |\n",
                name.c_str(), input_mb, tool.seconds * 1e3, floor.seconds * 1e3,
                percentile(ratios, 0.5), percentile(ratios, 0.25), percentile(ratios, 0.75),
                tool.cpu_seconds / floor.cpu_seconds, static_cast<double>(tool.peak_kib) / 1024,
                static_cast<double>(floor.peak_kib) / 1024);
    std::fflush(stdout);
  }
  fs::remove_all(root);
  return 0;
}
