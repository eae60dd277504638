#pragma once
// Runs the built program as a user would, from a scratch folder of the test's own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace volt::testing {

struct RunResult {
  int status = -1;
  int signal = 0;  // the signal that ended it, if one did (then status is -1)
  std::string out;
  std::string err;
  long max_resident_kib = 0;  // the peak memory of this run alone (RunningProgram)
};

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("voltarikum-test-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// How the program is started besides its arguments, as a shell would (TMPDIR=..., ulimit).
struct Start {
  std::string program = VOLTARIKUM_BINARY;
  std::vector<std::string> environment;  // "NAME=value", added to the test's own
  std::vector<std::pair<int, rlim_t>> limits;  // resource and limit (soft and hard), as setrlimit takes them
};

// The program started in the folder and left running, its output going to files there.
class RunningProgram {
 public:
  RunningProgram(const ScratchFolder& folder, const std::vector<std::string>& args, const Start& start = {})
      : folder_(folder) {
    std::vector<std::string> argv_text = {start.program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment_text = start.environment;
    for (char** e = environ; *e != nullptr; ++e) environment_text.emplace_back(*e);
    std::vector<char*> environment;
    for (std::string& e : environment_text) environment.push_back(e.data());
    environment.push_back(nullptr);
    const std::string out = folder.file(".stdout"), err = folder.file(".stderr");
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.path().c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout) ||
          !std::freopen(err.c_str(), "w", stderr))
        ::_exit(127);
      for (const auto& [resource, limit] : start.limits) {
        const rlimit both{limit, limit};
        if (::setrlimit(resource, &both) != 0) ::_exit(127);
      }
      ::execve(argv[0], argv.data(), environment.data());
      ::_exit(127);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  // Waits for its end; status is the exit status, or -1 if a signal killed it.
  RunResult finish() {
    int raw = 0;
    rusage usage{};
    ::wait4(pid_, &raw, 0, &usage);
    pid_ = -1;
    RunResult r;
    r.max_resident_kib = usage.ru_maxrss;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    r.out = slurp(folder_.file(".stdout"));
    r.err = slurp(folder_.file(".stderr"));
    std::filesystem::remove(folder_.file(".stdout"));
    std::filesystem::remove(folder_.file(".stderr"));
    return r;
  }

 private:
  const ScratchFolder& folder_;
  pid_t pid_ = -1;
};

// Runs the program with the arguments in the folder; captures its output and exit status.
inline RunResult run_voltarikum(const ScratchFolder& folder, const std::vector<std::string>& args,
                                const Start& start = {}) {
  return RunningProgram(folder, args, start).finish();
}

}  // namespace volt::testing
