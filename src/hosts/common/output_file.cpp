#include "hosts/common/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <streambuf>
#include <system_error>

#include "platform/keys/key_script.h"

namespace volt {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot write " + message_excerpt(path) + ": " + why);
}

[[noreturn]] void fail_with_errno(const std::string& path) { fail(path, std::strerror(errno)); }

// --- the temporary files that a signal removes: a fixed table, so that the handler only reads memory ---

constexpr std::size_t max_temporaries = 8;
constexpr std::size_t temporary_name_size = 32;

struct TemporarySlot {
  std::atomic<bool> used{false};
  int folder = -1;
  std::array<char, temporary_name_size> name{};
};

std::array<TemporarySlot, max_temporaries> temporaries;

std::size_t register_temporary(int folder, const std::string& name) {
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    TemporarySlot& slot = temporaries[i];
    if (slot.used.load()) continue;
    slot.folder = folder;
    slot.name = {};
    name.copy(slot.name.data(), temporary_name_size - 1);
    slot.used.store(true);
    return i;
  }
  throw std::runtime_error("too many output files at once");
}

void unregister_temporary(std::size_t slot) { temporaries[slot].used.store(false); }

// --- what became of the outputs, for the last line of a program that ends early ---

// Outputs made and not yet in their files; and whether a device's write-through has begun and not ended.
std::atomic<int> outputs_pending{0};
std::atomic<bool> device_written_in_part{false};

void write_stderr(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

// Only true words: nothing where the run had no outputs (or they are in place).
const char* what_became_of_the_outputs() {
  if (outputs_pending.load() == 0) return "\n";
  if (device_written_in_part.load()) return "; the output files are as they were, but a device or pipe got part of its output\n";
  return "; the output files are as they were\n";
}

void remove_temporaries() {
  for (TemporarySlot& slot : temporaries)
    if (slot.used.exchange(false)) ::unlinkat(slot.folder, slot.name.data(), 0);
}

// --- signals: live, held while outputs are renamed into place, or ending the program ---

enum SignalState : int { signals_live, signals_held, program_ending };
std::atomic<int> signal_state{signals_live};
std::atomic<int> held_signal{0};
// Outputs are being renamed into place: running out of memory now must unwind, so that a pair is undone whole.
std::atomic<bool> renaming{false};

// The signals whose default ends the program. Those from outside end it at once with status 128 + n; a fault
// of the program itself (or its own abort()) cleans up too, then takes its default course (a core dump), which a
// shell shows as 128 + n as well.
enum class Origin { outside, fault };
struct EndingSignal {
  int number;
  const char* name;
  Origin origin;
};
constexpr EndingSignal ending_signals[] = {
    {SIGHUP, "SIGHUP", Origin::outside},       {SIGINT, "SIGINT", Origin::outside},
    {SIGQUIT, "SIGQUIT", Origin::outside},     {SIGUSR1, "SIGUSR1", Origin::outside},
    {SIGUSR2, "SIGUSR2", Origin::outside},     {SIGALRM, "SIGALRM", Origin::outside},
    {SIGTERM, "SIGTERM", Origin::outside},     {SIGXCPU, "SIGXCPU", Origin::outside},
    {SIGVTALRM, "SIGVTALRM", Origin::outside}, {SIGPROF, "SIGPROF", Origin::outside},
    {SIGIO, "SIGIO", Origin::outside},
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT", Origin::outside},
#endif
#ifdef SIGPWR
    {SIGPWR, "SIGPWR", Origin::outside},
#endif
    {SIGILL, "SIGILL", Origin::fault},         {SIGTRAP, "SIGTRAP", Origin::fault},
    {SIGABRT, "SIGABRT", Origin::fault},       {SIGBUS, "SIGBUS", Origin::fault},
    {SIGFPE, "SIGFPE", Origin::fault},         {SIGSEGV, "SIGSEGV", Origin::fault},
    {SIGSYS, "SIGSYS", Origin::fault},
};

// A number in decimal, without the C library's formatting (which is not safe in a signal handler).
void write_number(int n) {
  std::array<char, 12> digits{};
  std::size_t at = digits.size() - 1;
  do {
    digits[--at] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && at > 0);
  write_stderr(digits.data() + at);
}

void write_signal_name(int signal) {
  for (const EndingSignal& s : ending_signals) {
    if (s.number == signal) return write_stderr(s.name);
  }
#ifdef SIGRTMIN
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
    write_stderr("SIGRTMIN+");
    return write_number(signal - SIGRTMIN);
  }
#endif
  write_stderr("signal ");
  write_number(signal);
}

// Only async-signal-safe calls from here on: it runs inside signal handlers too.
void say_why_and_clean_up(const char* why, int signal) {
  remove_temporaries();
  write_stderr("voltarikum: ");
  write_stderr(why);
  if (signal != 0) write_signal_name(signal);
  write_stderr(what_became_of_the_outputs());
}

// Waits for another thread, which is ending the program.
[[noreturn]] void wait_for_the_end() {
  for (;;) ::pause();
}

extern "C" void on_end_signal(int signal) {
  int live = signals_live;
  if (signal_state.compare_exchange_strong(live, program_ending)) {
    say_why_and_clean_up("stopped by ", signal);
    ::_exit(128 + signal);
  }
  // Outputs are being renamed into place: the signal takes effect once they are.
  if (live == signals_held) held_signal.store(signal);
}

extern "C" void on_fault_signal(int signal, siginfo_t* info, void*) {
  // Sent by another program, it is a signal as any other.
  if (info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid()) return on_end_signal(signal);
  // Mid-rename a fault only ends the program: removing a temporary name then could take an old file with it.
  int live = signals_live;
  if (signal_state.compare_exchange_strong(live, program_ending)) say_why_and_clean_up("stopped by ", signal);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
}

// Holds signals back while outputs are renamed, so that a signal never parts a pair; when released, a signal that
// came meanwhile ends the program then, with every output in place.
class SignalsHeld {
 public:
  SignalsHeld() {
    int live = signals_live;
    if (!signal_state.compare_exchange_strong(live, signals_held) && live == program_ending) wait_for_the_end();
    nested_ = live == signals_held;
    renaming.store(true);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() {
    renaming.store(false);
    if (nested_) return;
    signal_state.store(signals_live);
    if (const int signal = held_signal.exchange(0)) on_end_signal(signal);
  }

 private:
  bool nested_ = false;
};

void hold_signals_until_exit() {
  int live = signals_live;
  if (!signal_state.compare_exchange_strong(live, signals_held) && live == program_ending) wait_for_the_end();
}

// --- the other ways out: exit() called by a library, memory running out ---

extern "C" void on_exit_early() {
  if (outputs_pending.load() == 0) return;
  int live = signals_live;
  if (!signal_state.compare_exchange_strong(live, program_ending)) return;
  say_why_and_clean_up("ended before its run was over", 0);
}

int out_of_memory_status = 2;

// Nothing can be freed, so the program ends here, where it ran out, rather than unwinding: an exception may find
// no memory of its own, and one thrown where none may pass (a library's callback) would abort.
void on_no_memory() {
  if (renaming.load()) throw std::bad_alloc();
  end_at_once("out of memory", out_of_memory_status);
}

std::terminate_handler previous_terminate = nullptr;

void on_terminate() {
  // The runtime terminates without an exception when there was no memory even for the exception itself.
  const std::exception_ptr exception = std::current_exception();
  if (!exception) end_at_once("out of memory", out_of_memory_status);
  try {
    std::rethrow_exception(exception);
  } catch (const std::bad_alloc&) {
    end_at_once("out of memory", out_of_memory_status);
  } catch (...) {
  }
  previous_terminate();
}

// --- what a path names ---

struct Target {
  std::string path;  // after following its links
  std::optional<struct stat> status;  // none if nothing is there yet
  // Reached through one of the kernel's links to open files (/dev/stdout, /proc/self/fd/1): the path they show
  // is no name to replace, since the file is the one the shell opened (">>" appends to it).
  bool kernel_link = false;
};

bool is_kernel_link(const std::string& link) {
#ifdef __linux__
  const int fd = ::open(link.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct statfs file_system {};
  const bool in_proc = ::fstatfs(fd, &file_system) == 0 && file_system.f_type == PROC_SUPER_MAGIC;
  ::close(fd);
  return in_proc;
#else
  (void)link;
  return false;
#endif
}

// Follows symbolic links one by one, as the system would, so that a dangling link still names its target.
Target resolve(const std::string& path) {
  constexpr int max_links = 40;
  std::string current = path;
  for (int links = 0; links <= max_links; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return {current, std::nullopt};
      fail_with_errno(path);
    }
    if (!S_ISLNK(status.st_mode)) return {current, status};
    if (is_kernel_link(current)) return {current, status, true};
    std::array<char, PATH_MAX> link{};
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) fail_with_errno(path);
    if (static_cast<std::size_t>(length) >= link.size()) fail(path, "its link is too long");
    std::string next(link.data(), static_cast<std::size_t>(length));
    if (!next.starts_with('/')) {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = next;
  }
  fail(path, std::strerror(ELOOP));
}

std::string random_name() {
  static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name = ".voltarikum-";
  for (int i = 0; i < 10; ++i) name += letters[random() % letters.size()];
  return name;
}

int open_folder(const std::string& folder) {
#ifdef O_PATH
  return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

// Writes all of the bytes, as many calls as it takes; false with errno set when it cannot.
bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// A device's content waits in memory up to this size (a screenshot, a short trace), and beyond it in a nameless
// temporary file, until it is written through.
constexpr std::size_t device_memory_bytes = 1024 * 1024;

class OutputFile::Impl {
 public:
  explicit Impl(std::string path) : path_(std::move(path)) {
    // The system follows the links first: some lead where no path does, as /dev/stdout to a pipe.
    struct stat status {};
    const bool exists = ::stat(path_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) fail_with_errno(path_);
    if (exists && S_ISDIR(status.st_mode)) fail(path_, "it is a folder");
    const Target target = exists && !S_ISREG(status.st_mode) ? Target{} : resolve(path_);
    try {
      if ((exists && !S_ISREG(status.st_mode)) || target.kernel_link) {
        open_device();
      } else {
        open_ordinary(target);
      }
    } catch (...) {
      // A temporary file already made (its permissions could not be set) goes too.
      release();
      throw;
    }
    ++outputs_pending;
    pending_ = true;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() { release(); }

  void append(const char* data, std::size_t size) {
    if (!failure_.empty()) return;
    if (device_ >= 0 && content_ < 0) {
      if (kept_.size() + size <= device_memory_bytes) {
        kept_.append(data, size);
        return;
      }
      if (!spill_kept_content()) return;
    }
    if (!write_all(content_, data, size)) failure_ = std::strerror(errno);
  }

  // Everything written is in the file (on the disk, for an ordinary file).
  void complete() {
    if (!failure_.empty()) fail(path_, failure_);
    if (device_ >= 0) return;
    const int fd = content_;
    content_ = -1;
    if (::fsync(fd) != 0 || ::close(fd) != 0) fail_with_errno(path_);
  }

  void write_through() {
    if (device_ < 0) return;
    device_written_in_part.store(true);
    writing_through_ = true;
    if (!write_all(device_, kept_.data(), kept_.size())) fail_with_errno(path_);
    if (content_ >= 0) {
      if (::lseek(content_, 0, SEEK_SET) != 0) fail_with_errno(path_);
      std::array<char, 65536> chunk{};
      for (;;) {
        const ssize_t n = ::read(content_, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail_with_errno(path_);
        if (n == 0) break;
        if (!write_all(device_, chunk.data(), static_cast<std::size_t>(n))) fail_with_errno(path_);
      }
    }
    const int fd = device_;
    device_ = -1;
    if (::close(fd) != 0) fail_with_errno(path_);
    no_longer_pending();
  }

  void install() {
    if (!slot_) return;
#ifdef RENAME_EXCHANGE
    // Exchanged, the old file waits under the temporary name until every output is in place.
    if (replaces_) {
      if (::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_EXCHANGE) == 0) {
        installed_ = exchanged_ = true;
        return;
      }
      // Gone meanwhile: then there is nothing to exchange with.
      if (errno == ENOENT) replaces_ = false;
      else if (errno != EINVAL && errno != ENOSYS) fail_with_errno(path_);
    }
#endif
    if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) fail_with_errno(path_);
    installed_ = true;
  }

  // Puts back what install() changed, as far as the file system allows.
  void undo() noexcept {
    if (!installed_) return;
#ifdef RENAME_EXCHANGE
    if (exchanged_) ::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_EXCHANGE);
#endif
    if (!replaces_) ::renameat(folder_, name_.c_str(), folder_, temporary_.c_str());
    installed_ = exchanged_ = false;
  }

  // The new file stays; the old one, if it waits under the temporary name, goes.
  void settle() noexcept {
    if (!installed_) return;
    if (exchanged_) ::unlinkat(folder_, temporary_.c_str(), 0);
    unregister_temporary(*slot_);
    slot_.reset();
    no_longer_pending();
  }

 private:
  void open_ordinary(const Target& target) {
    const std::size_t slash = target.path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : target.path.substr(0, slash);
    name_ = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    if (name_.empty()) fail(path_, "it is a folder");
    folder_ = open_folder(folder);
    if (folder_ < 0) fail_with_errno(path_);
    replaces_ = target.status.has_value();
    // A file the user may not write stays, even where the folder would let it be replaced.
    if (replaces_ && ::faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0) fail_with_errno(path_);
    const mode_t mode = replaces_ ? (target.status->st_mode & 07777) : 0666;
    content_ = create_temporary(folder_, O_WRONLY, mode);
    if (content_ < 0) fail_with_errno(path_);
    // The old file's permissions carry over; a new one's come from the umask.
    if (replaces_ && ::fchmod(content_, mode) != 0) fail_with_errno(path_);
  }

  // A device, FIFO or socket is written at the end, from its content kept meanwhile (see append).
  void open_device() {
    device_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (device_ < 0) fail_with_errno(path_);
  }

  // A device's content has outgrown its room in memory: it moves to a nameless file in the temporary folder. The
  // message of a failure names that folder, since the device itself is fine.
  bool spill_kept_content() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error) folder = "/tmp";
    folder_ = open_folder(folder);
    content_ = folder_ < 0 ? -1 : create_temporary(folder_, O_RDWR, 0600);
    if (content_ < 0) {
      failure_ = "no temporary file for its content in " + message_excerpt(folder) + ": " + std::strerror(errno);
      return false;
    }
    ::unlinkat(folder_, temporary_.c_str(), 0);
    unregister_temporary(*slot_);
    slot_.reset();
    if (!write_all(content_, kept_.data(), kept_.size())) {
      failure_ = std::strerror(errno);
      return false;
    }
    kept_ = std::string();
    return true;
  }

  // Closes what is open and removes the temporary file, unless it became the file.
  void release() noexcept {
    if (content_ >= 0) ::close(content_);
    if (device_ >= 0) ::close(device_);
    if (slot_) {
      ::unlinkat(folder_, temporary_.c_str(), 0);
      unregister_temporary(*slot_);
    }
    if (folder_ >= 0) ::close(folder_);
    no_longer_pending();
  }

  void no_longer_pending() {
    if (writing_through_) device_written_in_part.store(false);
    writing_through_ = false;
    if (pending_) --outputs_pending;
    pending_ = false;
  }

  // Created exclusively under a random name, so that nothing planted under a name can be written through; -1
  // with errno set when it cannot be.
  int create_temporary(int folder, int access, mode_t mode) {
    constexpr int attempts = 100;
    for (int i = 0; i < attempts; ++i) {
      temporary_ = random_name();
      slot_ = register_temporary(folder, temporary_);
      const int fd = ::openat(folder, temporary_.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd >= 0) return fd;
      const int error = errno;
      unregister_temporary(*slot_);
      slot_.reset();
      errno = error;
      if (error != EEXIST) return -1;
    }
    return -1;
  }

  std::string path_;     // as given, for messages
  int folder_ = -1;      // where the temporary file is
  std::string name_;     // an ordinary file's name in that folder
  std::string temporary_;
  std::optional<std::size_t> slot_;  // while the temporary file has a name
  int content_ = -1;     // the temporary file
  int device_ = -1;      // a device's own descriptor
  std::string kept_;     // a device's content while it is small
  bool replaces_ = false;
  bool installed_ = false;
  bool exchanged_ = false;
  bool pending_ = false;  // counted in outputs_pending
  bool writing_through_ = false;
  std::string failure_;  // why the content could not be kept, at the first failure
};

namespace {

// The trace streams through this buffer into the temporary file.
class ContentBuffer final : public std::streambuf {
 public:
  explicit ContentBuffer(OutputFile::Impl& file) : file_(file) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type c) override {
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    file_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return 0;
  }

 private:
  OutputFile::Impl& file_;
  std::array<char, 65536> buffer_{};
};

class ContentStream final : public std::ostream {
 public:
  explicit ContentStream(OutputFile::Impl& file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

 private:
  ContentBuffer buffer_;
};

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : impl_(std::make_unique<Impl>(path)), stream_(std::make_unique<ContentStream>(*impl_)) {}

OutputFile::~OutputFile() {
  stream_.reset();
  impl_.reset();
}

std::ostream& OutputFile::stream() { return *stream_; }

void OutputFile::write(std::span<const unsigned char> bytes) {
  stream_->flush();
  impl_->append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void commit_together(std::span<OutputFile* const> files, SignalsAfterwards afterwards) {
  for (OutputFile* file : files) {
    file->stream_->flush();
    file->impl_->complete();
  }
  for (OutputFile* file : files) file->impl_->write_through();
  if (afterwards == SignalsAfterwards::held_until_exit) hold_signals_until_exit();
  const SignalsHeld held;
  std::size_t installed = 0;
  try {
    for (; installed < files.size(); ++installed) files[installed]->impl_->install();
  } catch (...) {
    while (installed > 0) files[--installed]->impl_->undo();
    throw;
  }
  for (OutputFile* file : files) file->impl_->settle();
}

void write_output_file(const std::string& path, std::span<const unsigned char> bytes) {
  OutputFile file(path);
  file.write(bytes);
  OutputFile* const files[] = {&file};
  commit_together(files);
}

[[noreturn]] void end_at_once(const char* why, int status) {
  if (signal_state.exchange(program_ending) == program_ending) wait_for_the_end();
  say_why_and_clean_up(why, 0);
  ::_exit(status);
}

void end_cleanly_on_every_way_out(int no_memory_status) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const EndingSignal& s : ending_signals) {
    struct sigaction before {};
    ::sigaction(s.number, nullptr, &before);
    // A sanitizer's own handler of faults stays: its report says more.
    if (s.origin == Origin::fault && before.sa_handler != SIG_DFL) continue;
    if (s.origin == Origin::outside) {
      action.sa_handler = on_end_signal;
      action.sa_flags = SA_RESTART;
    } else {
      action.sa_sigaction = on_fault_signal;
      action.sa_flags = SA_RESTART | SA_SIGINFO;
    }
    ::sigaction(s.number, &action, nullptr);
  }
#ifdef SIGRTMIN
  action.sa_handler = on_end_signal;
  action.sa_flags = SA_RESTART;
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) ::sigaction(signal, &action, nullptr);
#endif
  // A reader that goes away, or a file grown to the size limit (ulimit -f), is a write error to report.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  std::atexit(on_exit_early);
  out_of_memory_status = no_memory_status;
  std::set_new_handler(on_no_memory);
  previous_terminate = std::set_terminate(on_terminate);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat status_a {}, status_b {};
  if (::stat(a.c_str(), &status_a) == 0 && ::stat(b.c_str(), &status_b) == 0)
    return status_a.st_dev == status_b.st_dev && status_a.st_ino == status_b.st_ino;
  std::error_code error;
  const auto full = [&error](const std::string& path) {
    std::string target;
    try {
      target = resolve(path).path;
    } catch (const std::runtime_error&) {
      target = path;
    }
    return std::filesystem::weakly_canonical(std::filesystem::absolute(target, error), error);
  };
  const auto full_a = full(a);
  const auto full_b = full(b);
  return error ? a == b : full_a == full_b;
}

}  // namespace volt
