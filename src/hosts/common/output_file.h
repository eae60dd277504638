#pragma once
// Every file the program writes (--screenshot, --trace, the Print key's picture) goes through one writer, so that
// it never destroys what is not its own and never leaves debris:
// - an ordinary file, new or old, is replaced atomically: its content goes to a temporary file created
//   exclusively beside it under a random name, which is renamed over it once complete;
// - a symbolic link is followed, and its target replaced the same way;
// - a device, FIFO or other file that is not ordinary is written straight through at the end, never replaced.
// Every way the program may end early (a signal, exit() from a library, a lost display, no memory left) removes
// every temporary file and says in one line why and what became of the outputs.

#include <cstddef>
#include <memory>
#include <ostream>
#include <span>
#include <string>

namespace volt {

// What a signal does once the outputs are in place: end the program as ever, or wait for its end, so that the
// status of a run whose outputs are written stays the run's own.
enum class SignalsAfterwards { live, held_until_exit };

class OutputFile {
 public:
  // Finds what the path names and creates the temporary file, so that an output which cannot be written is
  // reported before a run. Throws std::runtime_error with a one-line message.
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file, unless it became the file

  // The content, written as it comes; a write error is kept and reported by commit_together.
  std::ostream& stream();
  void write(std::span<const unsigned char> bytes);

  class Impl;

 private:
  friend void commit_together(std::span<OutputFile* const> files, SignalsAfterwards afterwards);
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<std::ostream> stream_;
};

// Makes the files' contents their files as one: every content is completed first, then devices are written
// through, then the ordinary files are renamed into place, an earlier rename being undone when a later one
// fails. So either all ordinary files are new or all are as they were; a signal meanwhile waits until they are.
// Throws std::runtime_error (one line).
void commit_together(std::span<OutputFile* const> files, SignalsAfterwards afterwards = SignalsAfterwards::live);

// One whole file, written the same way.
void write_output_file(const std::string& path, std::span<const unsigned char> bytes);

// From now on: each signal whose default ends the program removes the temporary files, prints one line and ends
// it with status 128 + the signal's number (a fault of the program takes its default course after the line); a
// reader that goes away (SIGPIPE) or the file size limit (SIGXFSZ) is a write error; exit() from anywhere during
// a run removes the temporary files and says so; running out of memory ends the program with no_memory_status
// and one line "out of memory". Called once by main.
void end_cleanly_on_every_way_out(int no_memory_status);

// Ends the program now, from any thread, also from a signal handler: removes every temporary file, prints
// "voltarikum: WHY" and what became of the outputs in one line, and exits with the status.
[[noreturn]] void end_at_once(const char* why, int status);

// Whether two paths name the same file: by device and inode where both exist, else by the path each resolves
// to once its links are followed.
bool same_file(const std::string& a, const std::string& b);

}  // namespace volt
