// checker-report --battery: students' programs (small sh scripts) run on a battery of functions
// as a teacher runs them: what each run's status is, what is graded, that nothing a program does
// reaches another run, a student folder or the battery, and that a bad battery stops everything
// before any program runs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "file_text.h"

namespace fs = std::filesystem;

namespace {

using file_text::read_file;
using file_text::write_file;

// A correct program for the battery below: the cover of each function by its name.
constexpr const char* good_program = R"(#!/bin/sh
case "$1" in
  one) printf ' a \n' > output.txt ;;
  three) printf " a' b'   \n    b' c \n" > output.txt ;;
esac
)";

bool bubblewrap_works() {
  return std::system(
             "bwrap --unshare-user --unshare-pid --unshare-net --ro-bind / / true "
             ">/dev/null 2>&1") == 0;
}

class BatteryCli : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("checker-battery-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "battery");
    fs::create_directories(root_ / "class");
    write_file(root_ / "battery/one.txt", "1\n");
    fs::create_directories(root_ / "battery/three");
    write_file(root_ / "battery/three/input.txt", "0\n1\n5\nx7\n");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A student's folder holding prog.sh with the given body (after #!/bin/sh).
  fs::path student(const std::string& name, const std::string& body) {
    const fs::path folder = root_ / "class" / name;
    fs::create_directories(folder);
    write_file(folder / "prog.sh", body.rfind("#!", 0) == 0 ? body : "#!/bin/sh\n" + body);
    fs::permissions(folder / "prog.sh", fs::perms::owner_all);
    return folder;
  }

  // Runs checker-report on the battery with the arguments, and --run {folder}/prog.sh
  // {function} unless they name another --run.
  int run(const std::string& arguments) {
    const std::string program =
        arguments.find("--run ") == std::string::npos ? "--run '{folder}/prog.sh {function}' " : "";
#ifdef CHECKER_TOOL_EMULATOR
    const std::string emulator = CHECKER_TOOL_EMULATOR " ";
#else
    const std::string emulator;
#endif
    const std::string command = "cd '" + root_.string() + "' && timeout 120 " + emulator + "'" +
                                CHECKER_REPORT_BINARY + "' --battery battery " + program +
                                arguments + " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    out_ = read_file(root_ / "stdout.txt");
    err_ = read_file(root_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every JSON line's run, by folder name and function.
  std::map<std::string, nlohmann::json> runs() const {
    std::map<std::string, nlohmann::json> by;
    std::istringstream lines(out_);
    for (std::string line; std::getline(lines, line);) {
      const auto j = nlohmann::json::parse(line);
      by[fs::path(j["folder"].get<std::string>()).filename().string() + "/" +
         j["function"].get<std::string>()] = j;
    }
    return by;
  }

  // Every file below `folder` with its bytes.
  static std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      files[entry.path().string()] = entry.is_regular_file() ? read_file(entry.path()) : "";
    }
    return files;
  }

  fs::path root_;
  std::string out_, err_;
};

TEST_F(BatteryCli, TellsEachRunsEndAndGradesOnlyFinishedRuns) {
  student("good", good_program);
  student("slow", "sleep 30\n");
  student("crash", "kill -SEGV $$\n");
  student("fails", "echo 'cannot parse input' >&2; exit 3\n");
  student("silent", "exit 0\n");
  // Rewrites input.txt with a function its cover fits: graded against the battery's function.
  student("rewrite", "printf '0\\n' > input.txt; printf \" a'\\n\" > output.txt\n");
  // Floods its standard output, then answers well.
  student("flood", "head -c 3000000 /dev/zero\n" + std::string(good_program).substr(10));
  // Leaves a cover behind, then is stopped by the time limit: not graded.
  student("late", std::string(good_program).substr(10) + "sleep 30\n");
  // Leaves a link to a file outside as its cover: refused, never read.
  student("link", "ln -s /etc/passwd output.txt\n");
  EXPECT_EQ(run("--json --jobs 4 --run-time-limit 1 --no-minimum class/*"), 1) << err_;
  const auto by = runs();
  ASSERT_EQ(by.size(), 18u) << out_;
  EXPECT_EQ(by.at("link/one")["run"]["status"], "finished");
  EXPECT_EQ(by.at("link/one")["points"], 0);
  EXPECT_EQ(by.at("link/one")["error"],
            "output.txt: a link that leads out of the submission folder; not followed");
  const std::map<std::string, std::string> status = {
      {"good", "finished"},  {"slow", "timed_out"},   {"crash", "crashed"},
      {"fails", "crashed"},  {"silent", "no_output"}, {"rewrite", "finished"},
      {"flood", "finished"}, {"late", "timed_out"}};
  for (const auto& [folder, expected] : status) {
    for (const char* function : {"one", "three"}) {
      const auto& j = by.at(folder + "/" + function);
      EXPECT_EQ(j["run"]["status"], expected) << folder << "/" << function;
    }
  }
  EXPECT_EQ(by.at("good/three")["points"], 50);
  EXPECT_EQ(by.at("flood/one")["points"], 50);
  EXPECT_EQ(by.at("flood/one")["run"]["stdout_bytes"], 3000000);
  EXPECT_EQ(by.at("crash/one")["run"]["signal"], "SIGSEGV");
  EXPECT_EQ(by.at("fails/one")["run"]["exit_status"], 3);
  EXPECT_EQ(by.at("fails/one")["run"]["stderr_bytes"], 19);
  EXPECT_EQ(by.at("rewrite/one")["verdict"], "covered_zero") << by.at("rewrite/one").dump();
  EXPECT_EQ(by.at("late/one")["points"], 0);
  EXPECT_EQ(by.at("slow/one")["run"]["exit_status"], nullptr);
}

TEST_F(BatteryCli, TextMatrixAndScoresWeighedByPoints) {
  student("good", good_program);
  student("half",
          std::string(good_program).substr(10).replace(0, 0, "[ \"$1\" = one ] && exit 1\n"));
  write_file(root_ / "battery/points.csv", "function,points\r\nthree,30\r\none,10\r\n");
  EXPECT_EQ(run("--no-minimum --scores scores.csv --jobs 2 class/good class/half"), 1) << err_;
  EXPECT_NE(out_.find("== class/half / one: crashed: exit status 1"), std::string::npos) << out_;
  EXPECT_NE(out_.find("folder      one      three  total"), std::string::npos) << out_;
  EXPECT_NE(out_.find("class/good  10       30     40 / 40"), std::string::npos) << out_;
  EXPECT_NE(out_.find("class/half  crashed  30     30 / 40"), std::string::npos) << out_;
  EXPECT_NE(out_.find("runs were "), std::string::npos);
  const std::string sheet = read_file(root_ / "scores.csv");
  EXPECT_EQ(sheet.substr(0, sheet.find("\r\n")),
            "folder,score,maximum,one,three,timed_out,crashed,no_output,isolation");
  EXPECT_NE(sheet.find("class/half,30,40,0,30,0,1,0,"), std::string::npos) << sheet;
}

TEST_F(BatteryCli, GradescopeJunitAndHtmlPerFunction) {
  student("half", std::string(good_program)
                      .replace(10, 0, "[ \"$1\" = one ] && { echo 'no input' >&2; exit 4; }\n"));
  EXPECT_EQ(run("--gradescope results.json --junit junit.xml --html page.html class/half"), 1)
      << err_;
  const auto results = nlohmann::json::parse(read_file(root_ / "results.json"));
  EXPECT_EQ(results["score"], 50);
  ASSERT_EQ(results["tests"].size(), 2u);
  EXPECT_EQ(results["tests"][0]["name"], "one");
  EXPECT_EQ(results["tests"][0]["score"], 0);
  EXPECT_EQ(results["tests"][0]["output"],
            "crashed: exit status 4\nstandard error (9 bytes), first lines:\n  no input\n");
  EXPECT_EQ(results["tests"][1]["score"], 50);
  EXPECT_NE(results["output"].get<std::string>().find("runs were "), std::string::npos);
  const std::string junit = read_file(root_ / "junit.xml");
  EXPECT_NE(junit.find("<failure message=\"crashed: exit status 4\">"), std::string::npos) << junit;
  EXPECT_NE(junit.find("<testcase classname=\"checker-report\" name=\"class/half / three\"/>"),
            std::string::npos)
      << junit;
  const std::string page = read_file(root_ / "page.html");
  EXPECT_LT(page.find("Runs on the battery"), page.find("class/half / one"));
  EXPECT_NE(page.find("<td>crashed</td>"), std::string::npos);
}

TEST_F(BatteryCli, TheSameFormsForAnyNumberOfJobs) {
  for (const char* name : {"a", "b", "c", "d", "e"}) student(name, good_program);
  student("f", "exit 2\n");
  run("--no-minimum --jobs 1 class/*");
  const std::string one = out_;
  run("--no-minimum --jobs 8 class/*");
  // Times differ from run to run; the rest of every line does not.
  const auto without_times = [](std::string text) {
    for (std::size_t at = text.find(" in "); at != std::string::npos;
         at = text.find(" in ", at + 1)) {
      const std::size_t end = text.find(" s", at);
      if (end != std::string::npos && end - at < 12) text.erase(at, end - at);
    }
    for (std::size_t at = text.find(" after "); at != std::string::npos;
         at = text.find(" after ", at + 1)) {
      const std::size_t end = text.find(" s", at);
      if (end != std::string::npos && end - at < 14) text.erase(at, end - at);
    }
    return text;
  };
  EXPECT_EQ(without_times(one), without_times(out_));
}

TEST_F(BatteryCli, FolderNamesWithShellCharactersStayOneArgument) {
  const fs::path odd = student("a b;$(touch pwned)'\"", "printf '%s\\n' \"$0\" > /dev/stderr\n" +
                                                            std::string(good_program).substr(10));
  EXPECT_EQ(run("--no-minimum --json '" + std::string("class/a b;$(touch pwned)'\\''\"") + "'"), 0)
      << err_ << out_;
  EXPECT_FALSE(fs::exists(root_ / "pwned"));
  EXPECT_FALSE(fs::exists(root_ / "class" / "pwned"));
  static_cast<void>(odd);
}

TEST_F(BatteryCli, NothingOutlivesARunWithoutIsolation) {
  const std::string pid_file = (root_ / "child.pid").string();
  student("leaves",
          "sleep 100 & echo $! > '" + pid_file + "'\n" + std::string(good_program).substr(10));
  EXPECT_EQ(run("--no-minimum --isolation none class/leaves"), 0) << err_;
  EXPECT_NE(out_.find("runs were not isolated (--isolation none)"), std::string::npos);
  const std::string pid = read_file(pid_file);
  ASSERT_FALSE(pid.empty());
  const std::string stat = read_file("/proc/" + pid.substr(0, pid.find('\n')) + "/stat");
  EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << stat;
}

TEST_F(BatteryCli, UnderBubblewrapAProgramSeesNoOtherFolderAndChangesNothing) {
  if (!bubblewrap_works())
    GTEST_SKIP() << "bubblewrap does not work on this machine (user namespaces)";
  student("good", good_program);
  write_file(root_ / "class/good/secret", "answers\n");
  const std::string sibling = (root_ / "class/good/secret").string();
  const std::string battery = (root_ / "battery/one.txt").string();
  // Tries a sibling's file, the battery, the network, its own folder and other runs' files.
  student("nosy",
          "cat '" + sibling + "' && exit 10\ncat '" + battery +
              "' && exit 11\nrm -f \"$(dirname \"$0\")/prog.sh\"; touch \"$(dirname \"$0\")/new\"\n"
              "(exec 3<>/dev/tcp/127.0.0.1/22) 2>/dev/null && exit 12\n"
              "ls /root /home 2>/dev/null | grep . && exit 13\nexit 0\n");
  const auto class_before = snapshot(root_ / "class");
  const auto battery_before = snapshot(root_ / "battery");
  EXPECT_EQ(run("--no-minimum --json --isolation required class/good class/nosy"), 1) << err_;
  const auto by = runs();
  EXPECT_EQ(by.at("nosy/one")["run"]["status"], "no_output") << by.at("nosy/one").dump();
  EXPECT_EQ(by.at("good/one")["run"]["status"], "finished");
  EXPECT_EQ(by.at("good/one")["run"]["isolation"], "bubblewrap");
  EXPECT_EQ(snapshot(root_ / "class"), class_before);
  EXPECT_EQ(snapshot(root_ / "battery"), battery_before);
  EXPECT_NE(err_.find("runs were isolated by bubblewrap"), std::string::npos) << err_;
}

TEST_F(BatteryCli, ABadBatteryStopsEverythingBeforeAnyRun) {
  const std::string marker = (root_ / "ran").string();
  student("s", "touch '" + marker + "'\n");
  const struct {
    const char* file;
    const char* text;
    const char* says;
  } cases[] = {
      {"battery/two.txt", "1\nabc\n", "battery/two.txt line 2: abc is not a minterm number"},
      {"battery/two.txt", "1\n\n2\n", "battery/two.txt line 2: empty"},
      {"battery/two.txt", "70000\n", "line 1: 70000 is not a minterm number"},
      {"battery/notes.md", "hello\n", "battery/notes.md: not a function"},
      {"battery/two.pla", ".i 2\n.o 1\n1 1\n.e\n", "battery/two.pla line 3: a row of 2 characters"},
      {"battery/points.csv", "name,points\none,1\n", "points.csv line 1: the header"},
      {"battery/points.csv", "function,points\none,-1\nthree,1\n", "points.csv line 2: -1 is not"},
      {"battery/points.csv", "function,points\none,1\n", "points.csv: no points for three"},
      {"battery/points.csv", "function,points\none,1\nthree,2\nfour,3\n",
       "points.csv line 4: four is no function"},
      {"battery/points.csv", "function,points\none,1\none,2\nthree,1\n", "line 3: one given twice"},
  };
  for (const auto& c : cases) {
    write_file(root_ / c.file, c.text);
    EXPECT_EQ(run("class/s"), 2) << c.file;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.file << ": " << err_;
    EXPECT_FALSE(fs::exists(marker)) << c.file;
    fs::remove(root_ / c.file);
  }
  fs::remove_all(root_ / "battery");
  fs::create_directories(root_ / "battery/empty-folder");
  EXPECT_EQ(run("class/s"), 2);
  EXPECT_NE(err_.find("a folder without input.txt or input.pla"), std::string::npos) << err_;
  fs::remove_all(root_ / "battery/empty-folder");
  EXPECT_EQ(run("class/s"), 2);
  EXPECT_NE(err_.find("no functions in the battery"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(BatteryCli, UsageErrors) {
  student("s", good_program);
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--run 'x {nope}' class/s", "unknown placeholder {nope}"},
      {"--run 'x; rm -rf /' class/s", "';' has a meaning of its own to a shell"},
      {"--run \"'x\" class/s", "a single quote is not closed"},
      {"--run-time-limit 0 class/s", "--run-time-limit"},
      {"--run-memory 1 class/s", "--run-memory"},
      {"--isolation sometimes class/s", "--isolation"},
      {"--function battery/one.txt class/s", "--battery takes neither"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments), 2) << c.arguments;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.arguments << ": " << err_;
  }
}

}  // namespace
