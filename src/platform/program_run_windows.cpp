// Windows: the program started suspended in a Job object that holds every process it starts
// (no breakaway), limits their memory, their number and their processor time, and ends them all
// when the run ends or its time is up (no grace: Windows has no SIGTERM). There is no
// file-system isolation and no limit on a file's size.

#ifdef _WIN32

#include <windows.h>

#include <chrono>
#include <string>

#include "program_run.h"

namespace {

using run_clock = std::chrono::steady_clock;

// One word as the C runtime's command-line parser (CommandLineToArgvW's rules) reads it back.
std::string quoted(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) return word;
  std::string out = "\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    while (i < word.size() && word[i] == '\\') {
      ++i;
      ++backslashes;
    }
    if (i == word.size()) {
      out.append(backslashes * 2, '\\');
      break;
    }
    if (word[i] == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    out += word[i];
  }
  return out + "\"";
}

struct reader {
  HANDLE pipe = nullptr;
  std::string* kept = nullptr;
  std::uint64_t* count = nullptr;
  std::size_t keep = 0;
};

DWORD WINAPI read_all(void* argument) {
  reader& r = *static_cast<reader*>(argument);
  char buffer[16384];
  DWORD got = 0;
  while (ReadFile(r.pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    *r.count += got;
    if (r.kept->size() < r.keep) {
      r.kept->append(buffer, std::min<std::size_t>(got, r.keep - r.kept->size()));
    }
  }
  return 0;
}

std::string system_reason(DWORD code) {
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = text ? text : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

bool is_program(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool programs_can_run() { return true; }

std::string program_path(const std::string& name, const std::string& search_path,
                         const std::string& folder, std::string& why_not) {
  if (name.empty()) {
    why_not = "the command names no program";
    return {};
  }
  const bool has_folder = name.find_first_of("/\\") != std::string::npos;
  const bool absolute = name.size() > 1 && (name[1] == ':' || name[0] == '\\' || name[0] == '/');
  std::string folders = has_folder ? (absolute ? std::string() : folder) : search_path;
  for (std::size_t from = 0; from <= folders.size();) {
    std::size_t end = folders.find(';', from);
    if (end == std::string::npos) end = folders.size();
    const std::string dir = folders.substr(from, end - from);
    from = end + 1;
    if (!has_folder && dir.empty()) continue;
    const std::string base = dir.empty() ? name : dir + "\\" + name;
    for (const char* extension : {"", ".exe", ".com"}) {
      if (is_program(base + extension)) return base + extension;
    }
    if (has_folder) break;
  }
  why_not = name + (has_folder ? ": no such program" : ": no such program on the PATH");
  return {};
}

program_result run_program(const program_call& call) {
  program_result result;
  const auto start = run_clock::now();
  if (call.words.empty()) {
    result.why_not = "the command names no program";
    return result;
  }
  std::string command_line;
  for (const std::string& w : call.words)
    command_line += (command_line.empty() ? "" : " ") + quoted(w);
  std::string environment;
  for (const std::string& e : call.environment) environment += e + '\0';
  environment += '\0';

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  HANDLE in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE || !CreatePipe(&out_read, &out_write, &inherit, 0) ||
      !CreatePipe(&err_read, &err_write, &inherit, 0)) {
    result.why_not = "no pipe for the program: " + system_reason(GetLastError());
    for (HANDLE h : {in, out_read, out_write, err_read, err_write}) {
      if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    return result;
  }
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);

  // Only these three handles reach the program, whatever else this process holds open.
  HANDLE handed[3] = {in, out_write, err_write};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributes(size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(&attributes[0]);
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed, sizeof handed,
                            nullptr, nullptr);
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = in;
  startup.StartupInfo.hStdOutput = out_write;
  startup.StartupInfo.hStdError = err_write;
  startup.lpAttributeList = list;

  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  auto& basic = limits.BasicLimitInformation;
  basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_ACTIVE_PROCESS |
                     JOB_OBJECT_LIMIT_JOB_TIME | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                     JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  basic.ActiveProcessLimit = static_cast<DWORD>(call.limits.processes);
  basic.PerJobUserTimeLimit.QuadPart =
      static_cast<LONGLONG>(call.limits.wall_seconds * 1e7);  // 100 ns units
  const std::uint64_t memory = call.limits.address_space;
  limits.ProcessMemoryLimit = static_cast<SIZE_T>(
      memory > static_cast<std::uint64_t>(static_cast<SIZE_T>(-1)) ? static_cast<SIZE_T>(-1)
                                                                   : memory);
  const bool job_ready = job && SetInformationJobObject(job, JobObjectExtendedLimitInformation,
                                                        &limits, sizeof limits);
  PROCESS_INFORMATION process{};
  const BOOL started =
      job_ready &&
      CreateProcessA(call.words[0].c_str(), &command_line[0], nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                     &environment[0], call.folder.c_str(), &startup.StartupInfo, &process);
  const DWORD start_error = GetLastError();
  DeleteProcThreadAttributeList(list);
  for (HANDLE h : {in, out_write, err_write}) CloseHandle(h);
  if (!started) {
    result.why_not = call.words[0] + ": " + system_reason(job_ready ? start_error : GetLastError());
    for (HANDLE h : {out_read, err_read, job}) {
      if (h) CloseHandle(h);
    }
    result.seconds = std::chrono::duration<double>(run_clock::now() - start).count();
    return result;
  }
  if (!AssignProcessToJobObject(job, process.hProcess)) {
    TerminateProcess(process.hProcess, 1);
    result.why_not = "the program cannot be put in a job: " + system_reason(GetLastError());
  } else {
    ResumeThread(process.hThread);
  }
  reader readers[2] = {{out_read, &result.out, &result.out_bytes, call.kept_bytes},
                       {err_read, &result.err, &result.err_bytes, call.kept_bytes}};
  HANDLE threads[2] = {CreateThread(nullptr, 0, read_all, &readers[0], 0, nullptr),
                       CreateThread(nullptr, 0, read_all, &readers[1], 0, nullptr)};
  const auto wait_ms = static_cast<DWORD>(call.limits.wall_seconds * 1000 + 1);
  const bool timed_out = WaitForSingleObject(process.hProcess, wait_ms) == WAIT_TIMEOUT;
  // Whatever it started ends with it; then the pipes reach their end.
  TerminateJobObject(job, 1);
  WaitForSingleObject(process.hProcess, INFINITE);
  result.seconds = std::chrono::duration<double>(run_clock::now() - start).count();
  for (HANDLE t : threads) {
    if (!t) continue;
    if (WaitForSingleObject(t, 1000) == WAIT_TIMEOUT) CancelSynchronousIo(t);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  for (HANDLE h : {out_read, err_read, process.hThread, process.hProcess, job}) CloseHandle(h);
  if (!result.why_not.empty()) return result;
  if (timed_out) {
    result.end = program_end::timed_out;
  } else {
    result.end = program_end::exited;
    result.exit_status = static_cast<int>(code);
  }
  return result;
}

#endif
