// Times the real checker on generated instances, beside an I/O floor that only reads both
// files and writes as many bytes as the checker does. Prints, per instance, the median wall
// time of several runs of each, their ratio, and the peak resident memory of each.
// Usage: checker_bench [--stress] [RUNS]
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
  double seconds;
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
  return {elapsed.count(), usage.ru_maxrss};
}

// The median time and the highest peak memory of several runs.
measurement summary(std::vector<measurement> all) {
  std::sort(all.begin(), all.end(),
            [](const measurement& a, const measurement& b) { return a.seconds < b.seconds; });
  long peak = 0;
  for (const measurement& m : all) peak = std::max(peak, m.peak_kib);
  return {all[all.size() / 2].seconds, peak};
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

int main(int argc, char** argv) {
  bool stress = false;
  int runs = 15;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--stress") {
      stress = true;
    } else {
      runs = std::max(1, std::atoi(arg.c_str()));
    }
  }
  const fs::path root = fs::temp_directory_path() / ("checker-bench-" + std::to_string(getpid()));
  std::printf(
      "| instance | input MB | tool ms | floor ms | ratio | tool peak MiB | floor peak MiB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const instance_maker make : stress ? stress_instances() : speed_instances()) {
    const fs::path folder = root / "case";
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

    // One run first to learn the output sizes; then tool and floor alternate, so that a slow
    // spell of the machine hits both alike.
    run_once(folder, {CHECKER_BINARY});
    const std::vector<std::string> floor_command = {
        IO_FLOOR_BINARY, std::to_string(fs::file_size(folder / "console.out")),
        std::to_string(fs::file_size(folder / "test.txt"))};
    std::vector<measurement> tool_runs, floor_runs;
    for (int i = 0; i < runs; ++i) {
      tool_runs.push_back(run_once(folder, {CHECKER_BINARY}));
      floor_runs.push_back(run_once(folder, floor_command));
    }
    const measurement tool = summary(tool_runs);
    const measurement floor = summary(floor_runs);
    std::printf("| %s | %.1f | %.1f | %.1f | %.2f | %.1f | %.1f |\n", name.c_str(), input_mb,
                tool.seconds * 1e3, floor.seconds * 1e3, tool.seconds / floor.seconds,
                static_cast<double>(tool.peak_kib) / 1024,
                static_cast<double>(floor.peak_kib) / 1024);
    std::fflush(stdout);
  }
  fs::remove_all(root);
  return 0;
}
