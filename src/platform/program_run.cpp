#include "program_run.h"

#include <chrono>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <thread>
#ifdef __linux__
#include <sys/syscall.h>
#endif
#endif

std::string signal_name(int signal) {
  switch (signal) {
#ifndef _WIN32
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
    case SIGQUIT:
      return "SIGQUIT";
    case SIGILL:
      return "SIGILL";
    case SIGTRAP:
      return "SIGTRAP";
    case SIGABRT:
      return "SIGABRT";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGKILL:
      return "SIGKILL";
    case SIGUSR1:
      return "SIGUSR1";
    case SIGSEGV:
      return "SIGSEGV";
    case SIGUSR2:
      return "SIGUSR2";
    case SIGPIPE:
      return "SIGPIPE";
    case SIGALRM:
      return "SIGALRM";
    case SIGTERM:
      return "SIGTERM";
    case SIGXCPU:
      return "SIGXCPU";
    case SIGXFSZ:
      return "SIGXFSZ";
    case SIGSYS:
      return "SIGSYS";
#endif
    default:
      return "signal " + std::to_string(signal);
  }
}

#ifndef _WIN32

namespace {

using run_clock = std::chrono::steady_clock;

double seconds_since(run_clock::time_point start) {
  return std::chrono::duration<double>(run_clock::now() - start).count();
}

bool is_executable_file(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// A pipe whose ends are closed in every program started later (O_CLOEXEC), so that one run's
// pipes never reach another run's program when several run at once.
bool cloexec_pipe(int ends[2]) {
#ifdef __linux__
  return pipe2(ends, O_CLOEXEC) == 0;
#else
  if (pipe(ends) != 0) return false;
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return true;
#endif
}

void close_if_open(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// One captured stream: the first `keep` bytes kept, every byte counted.
struct capture {
  int fd = -1;
  std::string* kept = nullptr;
  std::uint64_t* count = nullptr;
  std::size_t keep = 0;

  // Reads what is there; false at the end of the stream.
  bool read_some() {
    char buffer[16384];
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        const auto n = static_cast<std::size_t>(got);
        *count += n;
        if (kept->size() < keep) kept->append(buffer, std::min(n, keep - kept->size()));
        return true;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      return false;
    }
  }
};

void set_limit(int resource, std::uint64_t value) {
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(value);
  struct rlimit now {};
  // A limit already lower stays: a process may not raise its hard limit.
  if (getrlimit(resource, &now) == 0 && now.rlim_max != RLIM_INFINITY &&
      now.rlim_max < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max = now.rlim_max;
  }
  setrlimit(resource, &limit);
}

// In the child between fork and exec: only calls that are safe there (the parent may have
// other threads). Reports a failure through `report` as errno, then ends.
[[noreturn]] void become_program(const program_call& call, char* const* argv, char* const* envp,
                                 int in, int out, int err, int report) {
  setsid();
  sigset_t all;
  sigemptyset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; ++s) sigaction(s, &plain, nullptr);
  const program_limits& l = call.limits;
  set_limit(RLIMIT_CPU, static_cast<std::uint64_t>(std::ceil(l.wall_seconds)));
  set_limit(RLIMIT_AS, l.address_space);
  set_limit(RLIMIT_FSIZE, l.file_size);
  set_limit(RLIMIT_NOFILE, l.open_files);
  set_limit(RLIMIT_CORE, 0);
#ifdef RLIMIT_NPROC
  set_limit(RLIMIT_NPROC, l.processes);
#endif
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(call.folder.c_str()) != 0) {
    const int e = errno;
    static_cast<void>(write(report, &e, sizeof e));
    _exit(127);
  }
  execve(argv[0], argv, envp);
  const int e = errno;
  static_cast<void>(write(report, &e, sizeof e));
  _exit(127);
}

// The process's end, without waiting; true when it has ended (status filled in).
bool ended(pid_t pid, int& status) {
  for (;;) {
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) return true;
    if (got < 0 && errno == EINTR) continue;
    return got < 0;  // no such child: nothing to wait for
  }
}

// A descriptor that becomes readable when the process ends (Linux 5.3 on), or -1.
int process_descriptor(pid_t pid) {
#if defined(__linux__) && defined(SYS_pidfd_open)
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  static_cast<void>(pid);
  return -1;
#endif
}

}  // namespace

bool programs_can_run() { return true; }

std::string program_path(const std::string& name, const std::string& search_path,
                         const std::string& folder, std::string& why_not) {
  if (name.empty()) {
    why_not = "the command names no program";
    return {};
  }
  if (name.find('/') != std::string::npos) {
    const std::string path = name[0] == '/' ? name : folder + "/" + name;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
      why_not = name + ": " + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
      why_not = name + ": not a regular file";
    } else if (access(path.c_str(), X_OK) != 0) {
      why_not = name + ": not executable";
    } else {
      return path;
    }
    return {};
  }
  for (std::size_t from = 0; from <= search_path.size();) {
    std::size_t end = search_path.find(':', from);
    if (end == std::string::npos) end = search_path.size();
    const std::string dir = search_path.substr(from, end - from);
    from = end + 1;
    if (dir.empty() || dir[0] != '/') continue;  // only absolute folders: no current folder
    const std::string path = dir + "/" + name;
    if (is_executable_file(path)) return path;
  }
  why_not = name + ": no such program on the PATH (" + search_path + ")";
  return {};
}

program_result run_program(const program_call& call) {
  program_result result;
  const auto start = run_clock::now();
  if (call.words.empty()) {
    result.why_not = "the command names no program";
    return result;
  }
  std::vector<char*> argv, envp;
  for (const std::string& w : call.words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : call.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int out[2] = {-1, -1}, err[2] = {-1, -1}, report[2] = {-1, -1};
  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in < 0 || !cloexec_pipe(out) || !cloexec_pipe(err) || !cloexec_pipe(report)) {
    result.why_not = std::string("no pipe for the program: ") + std::strerror(errno);
    for (int* fd : {&in, &out[0], &out[1], &err[0], &err[1], &report[0], &report[1]})
      close_if_open(*fd);
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) become_program(call, argv.data(), envp.data(), in, out[1], err[1], report[1]);
  for (int* fd : {&in, &out[1], &err[1], &report[1]}) close_if_open(*fd);
  if (pid < 0) {
    result.why_not = std::string("cannot start a process: ") + std::strerror(errno);
    for (int* fd : {&out[0], &err[0], &report[0]}) close_if_open(*fd);
    return result;
  }
  // The child's group exists once setsid has run; ending it by -pid before then reaches the
  // child alone, which is the whole group then.
  const auto end_group = [pid](int signal) {
    if (kill(-pid, signal) != 0) kill(pid, signal);
  };
  int failure = 0;
  ssize_t got;
  while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  close_if_open(report[0]);
  int status = 0;
  if (got == static_cast<ssize_t>(sizeof failure)) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (int* fd : {&out[0], &err[0]}) close_if_open(*fd);
    result.why_not = call.words[0] + ": " + std::strerror(failure);
    result.seconds = seconds_since(start);
    return result;
  }

  for (int fd : {out[0], err[0]}) fcntl(fd, F_SETFL, O_NONBLOCK);
  capture streams[2] = {{out[0], &result.out, &result.out_bytes, call.kept_bytes},
                        {err[0], &result.err, &result.err_bytes, call.kept_bytes}};
  bool open_stream[2] = {true, true};
  int process_fd = process_descriptor(pid);
  const auto deadline = start + std::chrono::duration_cast<run_clock::duration>(
                                    std::chrono::duration<double>(call.limits.wall_seconds));
  bool done = false, timed_out = false;
  // Until the program ends or its time is up: its output read as it comes.
  while (!done) {
    const auto left = deadline - run_clock::now();
    if (left <= run_clock::duration::zero()) {
      timed_out = true;
      break;
    }
    pollfd fds[3];
    nfds_t n = 0;
    for (int s = 0; s < 2; ++s) {
      if (open_stream[s]) fds[n++] = {streams[s].fd, POLLIN, 0};
    }
    if (process_fd >= 0) fds[n++] = {process_fd, POLLIN, 0};
    auto wait_ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
    if (process_fd < 0) wait_ms = std::min<long long>(wait_ms, 5);  // the end found by asking
    const int ready = poll(fds, n, static_cast<int>(wait_ms));
    if (ready < 0 && errno != EINTR) break;
    for (nfds_t i = 0; ready > 0 && i < n; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (int s = 0; s < 2; ++s) {
        if (open_stream[s] && fds[i].fd == streams[s].fd && !streams[s].read_some()) {
          open_stream[s] = false;
        }
      }
    }
    if (process_fd < 0 || ready > 0) done = ended(pid, status);
  }
  if (timed_out) {
    end_group(SIGTERM);
    const auto grace_end =
        run_clock::now() + std::chrono::duration_cast<run_clock::duration>(
                               std::chrono::duration<double>(call.limits.grace_seconds));
    while (!(done = ended(pid, status)) && run_clock::now() < grace_end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Whatever the program left in its group ends now; then its end is waited for.
  end_group(SIGKILL);
  if (!done) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  result.seconds = seconds_since(start);
  // What is still in the pipes; a process that left the group may hold them open, so the
  // reading stops after a short while.
  const auto drain_end = run_clock::now() + std::chrono::milliseconds(100);
  while ((open_stream[0] || open_stream[1]) && run_clock::now() < drain_end) {
    pollfd fds[2];
    nfds_t n = 0;
    for (int s = 0; s < 2; ++s) {
      if (open_stream[s]) fds[n++] = {streams[s].fd, POLLIN, 0};
    }
    if (poll(fds, n, 20) <= 0) continue;
    for (nfds_t i = 0; i < n; ++i) {
      for (int s = 0; s < 2; ++s) {
        if (fds[i].revents && open_stream[s] && fds[i].fd == streams[s].fd &&
            !streams[s].read_some()) {
          open_stream[s] = false;
        }
      }
    }
  }
  for (int* fd : {&out[0], &err[0], &process_fd}) close_if_open(*fd);
  if (timed_out) {
    result.end = program_end::timed_out;
  } else if (WIFSIGNALED(status)) {
    result.end = program_end::signalled;
    result.signal = WTERMSIG(status);
  } else {
    result.end = program_end::exited;
    result.exit_status = WEXITSTATUS(status);
  }
  return result;
}

#endif
