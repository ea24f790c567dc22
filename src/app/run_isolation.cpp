#include "run_isolation.h"

#include <filesystem>
#include <system_error>

#include "path_inside.h"
#include "program_run.h"
#include "run_scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* not_isolated = "runs were not isolated: a program could read other folders";

// The system's folders that a program inside bubblewrap sees (read-only).
constexpr const char* system_tops[] = {"/usr",   "/bin",   "/sbin",   "/lib",
                                       "/lib32", "/lib64", "/libx32", "/etc"};

}  // namespace

std::vector<std::string> isolated_words(const run_isolation& isolation,
                                        const std::vector<std::string>& words,
                                        const std::string& folder, const std::string& scratch) {
  if (isolation.bwrap.empty()) return words;
  std::vector<std::string> all = {isolation.bwrap,
                                  "--unshare-user",
                                  "--unshare-pid",
                                  "--unshare-net",
                                  "--unshare-ipc",
                                  "--unshare-uts",
                                  "--unshare-cgroup-try",
                                  "--die-with-parent",
                                  "--new-session",
                                  "--ro-bind",
                                  "/usr",
                                  "/usr"};
  // The system's other top folders: as the links they are on merged-/usr systems, else read-only.
  for (const char* top : system_tops) {
    if (std::string(top) == "/usr") continue;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(top, error);
    if (error || !fs::exists(status)) continue;
    if (fs::is_symlink(status)) {
      all.insert(all.end(), {"--symlink", fs::read_symlink(top, error).string(), top});
    } else {
      all.insert(all.end(), {"--ro-bind", top, top});
    }
  }
  all.insert(all.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});
  if (!folder.empty()) all.insert(all.end(), {"--ro-bind", folder, folder});
  all.insert(all.end(), {"--bind", scratch, scratch, "--chdir", scratch, "--"});
  all.insert(all.end(), words.begin(), words.end());
  return all;
}

bool visible_inside(const run_isolation& isolation, const std::string& path,
                    const std::string& folder) {
  if (isolation.bwrap.empty()) return true;
  std::error_code error;
  const fs::path where = fs::weakly_canonical(path, error);
  if (error) return false;
  if (!folder.empty() && path_inside(where, folder)) return true;
  for (const char* top : system_tops) {
    if (path_inside(where, fs::weakly_canonical(top, error))) return true;
  }
  return false;
}

std::string search_path_inside(const run_isolation& isolation, const std::string& search_path) {
  if (isolation.bwrap.empty()) return search_path;
  std::string inside;
  for (std::size_t from = 0; from <= search_path.size();) {
    std::size_t end = search_path.find(':', from);
    if (end == std::string::npos) end = search_path.size();
    const std::string dir = search_path.substr(from, end - from);
    from = end + 1;
    if (!dir.empty() && dir[0] == '/' && visible_inside(isolation, dir, "")) {
      inside += (inside.empty() ? "" : ":") + dir;
    }
  }
  return inside.empty() ? "/usr/bin:/bin" : inside;
}

std::optional<std::string> choose_isolation(isolation_mode mode, const std::string& search_path,
                                            run_isolation& chosen) {
  chosen = {"", not_isolated, "none"};
  if (mode == isolation_mode::none) {
    chosen.line = "runs were not isolated (--isolation none): a program could read other folders";
    return std::nullopt;
  }
  std::string why;
  std::string reason;
  const std::string bwrap = program_path("bwrap", search_path, "/", why);
  const std::string probe = program_path("true", search_path, "/", reason);
  if (bwrap.empty()) {
    reason = "bubblewrap (bwrap) is not installed";
  } else if (!probe.empty()) {
    std::string problem;
    const std::string scratch = new_scratch_folder(problem);
    if (scratch.empty()) return problem;
    run_isolation trial{bwrap, "", ""};
    program_call call;
    call.words = isolated_words(trial, {probe}, "", scratch);
    call.environment = {"PATH=" + search_path};
    call.folder = scratch;
    call.limits.wall_seconds = 10;
    const program_result result = run_program(call);
    remove_scratch_folder(scratch);
    if (result.end == program_end::exited && result.exit_status == 0) {
      chosen = {bwrap,
                "runs were isolated by bubblewrap: no network, nothing visible but the system "
                "(read-only), the student's folder (read-only) and the run's scratch folder",
                "bubblewrap"};
      return std::nullopt;
    }
    reason = "bubblewrap does not work on this machine (" +
             (result.end == program_end::not_started ? result.why_not : result.err.substr(0, 200)) +
             ")";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ')')) reason.pop_back();
    reason += ")";
  }
  if (mode == isolation_mode::required) return "--isolation required: " + reason;
  return std::nullopt;
}
