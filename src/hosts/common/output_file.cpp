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
#include <cstring>
#include <filesystem>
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

// --- signals: live, held while outputs are renamed into place, or ending the program ---

enum SignalState : int { signals_live, signals_held, program_ending };
std::atomic<int> signal_state{signals_live};
std::atomic<int> held_signal{0};

void write_stderr(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

// Only async-signal-safe calls from here on: it runs inside the signal handler.
[[noreturn]] void end_by_signal(int signal) {
  for (TemporarySlot& slot : temporaries)
    if (slot.used.load()) ::unlinkat(slot.folder, slot.name.data(), 0);
  write_stderr("voltarikum: stopped by ");
  write_stderr(signal_name(signal));
  write_stderr("; the output files are as they were\n");
  ::_exit(128 + signal);
}

extern "C" void on_end_signal(int signal) {
  int live = signals_live;
  if (signal_state.compare_exchange_strong(live, program_ending)) end_by_signal(signal);
  // Outputs are being renamed into place: the signal takes effect once they are.
  if (live == signals_held) held_signal.store(signal);
}

// Waits for another thread's signal handler, which is ending the program.
[[noreturn]] void wait_for_the_end() {
  for (;;) ::pause();
}

// Holds signals back while outputs are renamed, so that a signal never parts a pair; when released, a signal that
// came meanwhile ends the program then, with every output in place.
class SignalsHeld {
 public:
  SignalsHeld() {
    int live = signals_live;
    if (!signal_state.compare_exchange_strong(live, signals_held) && live == program_ending) wait_for_the_end();
    nested_ = live == signals_held;
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() {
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

class OutputFile::Impl {
 public:
  explicit Impl(std::string path) : path_(std::move(path)) {
    // The system follows the links first: some lead where no path does, as /dev/stdout to a pipe.
    struct stat status {};
    const bool exists = ::stat(path_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) fail_with_errno(path_);
    if (exists && S_ISDIR(status.st_mode)) fail(path_, "it is a folder");
    const Target target = exists && !S_ISREG(status.st_mode) ? Target{} : resolve(path_);
    if ((exists && !S_ISREG(status.st_mode)) || target.kernel_link) {
      open_device();
    } else {
      open_ordinary(target);
    }
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() {
    if (content_ >= 0) ::close(content_);
    if (device_ >= 0) ::close(device_);
    if (slot_) {
      ::unlinkat(folder_, temporary_.c_str(), 0);
      unregister_temporary(*slot_);
    }
    if (folder_ >= 0) ::close(folder_);
  }

  void append(const char* data, std::size_t size) {
    if (error_ == 0 && !write_all(content_, data, size)) error_ = errno;
  }

  // Everything written is in the file (on the disk, for an ordinary file).
  void complete() {
    if (error_ != 0) fail(path_, std::strerror(error_));
    if (device_ >= 0) return;
    const int fd = content_;
    content_ = -1;
    if (::fsync(fd) != 0 || ::close(fd) != 0) fail_with_errno(path_);
  }

  void write_through() {
    if (device_ < 0) return;
    if (::lseek(content_, 0, SEEK_SET) != 0) fail_with_errno(path_);
    std::array<char, 65536> chunk{};
    for (;;) {
      const ssize_t n = ::read(content_, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail_with_errno(path_);
      if (n == 0) break;
      if (!write_all(device_, chunk.data(), static_cast<std::size_t>(n))) fail_with_errno(path_);
    }
    const int fd = device_;
    device_ = -1;
    if (::close(fd) != 0) fail_with_errno(path_);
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
    // The old file's permissions carry over; a new one's come from the umask.
    if (replaces_ && ::fchmod(content_, mode) != 0) fail_with_errno(path_);
  }

  // A device, FIFO or socket is written at the end from a content kept meanwhile in a nameless temporary file.
  void open_device() {
    device_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (device_ < 0) fail_with_errno(path_);
    std::error_code error;
    const std::string folder = std::filesystem::temp_directory_path(error).string();
    folder_ = open_folder(error ? "/tmp" : folder);
    if (folder_ < 0) fail_with_errno(path_);
    content_ = create_temporary(folder_, O_RDWR, 0600);
    ::unlinkat(folder_, temporary_.c_str(), 0);
    unregister_temporary(*slot_);
    slot_.reset();
  }

  // Created exclusively under a random name, so that nothing planted under a name can be written through.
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
      if (error != EEXIST) {
        errno = error;
        fail_with_errno(path_);
      }
    }
    fail(path_, "no free temporary name");
  }

  std::string path_;     // as given, for messages
  int folder_ = -1;      // where the temporary file is
  std::string name_;     // an ordinary file's name in that folder
  std::string temporary_;
  std::optional<std::size_t> slot_;  // while the temporary file has a name
  int content_ = -1;     // the temporary file
  int device_ = -1;      // a device's own descriptor
  bool replaces_ = false;
  bool installed_ = false;
  bool exchanged_ = false;
  int error_ = 0;        // the first write error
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

void end_cleanly_on_signals() {
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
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
