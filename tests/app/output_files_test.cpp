// What the program's outputs (--screenshot, --trace) do to the files they name, each case in a fresh folder:
// ordinary files replaced whole, links followed, devices and FIFOs written through, the pair in place together
// or not at all, the key file and the program never overwritten, no temporary file left behind, and signals and
// the system's limits ending a run cleanly.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/run.h"
#include "support/run_binary.h"

namespace volt {
namespace {

namespace fs = std::filesystem;
using testing::RunResult;
using testing::ScratchFolder;

// Sets up files, links, FIFOs or a full disk in a scratch folder, runs the program there and
// compares everything the folder holds afterwards with what is expected. The main test is a table
// whose rows prepare the folder, give the arguments and list each resulting path with its kind;
// what_is and names_in turn the real folder into the same terms. Further tests cover a disk with a
// chosen number of free pages and signals sent to a running process. The last one feeds random
// names to the program's entry function inside the test process. Files written here are closed on
// return, so the program sees them complete.
void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// A trace from its first line to its end record.
bool whole_trace(const std::string& content) {
  // The search starts before the final newline and so finds the one that ends the line before the
  // last. In "A\nB\n", of size 4, it starts at index 2 and finds index 1. A trace of a single line
  // gives npos and is not whole, and the exit record counts only in the last line.
  const std::size_t last_line = content.rfind('\n', content.size() - 2);
  return content.starts_with("{\"t\":0,") && content.ends_with("}\n") && last_line != std::string::npos &&
         content.find("\"op\":\"exit\"", last_line) != std::string::npos;
}

// What a path is: "missing", "link to TARGET", "fifo", "device", "folder", or for an ordinary file "png",
// "trace" (the program's own, whole) or "file: CONTENT".
std::string what_is(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at the link itself, where status would report its target and a dangling
  // link would seem missing. With the error code a missing path throws nothing.
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return "missing";
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  // FIFOs and devices are sorted out before anything is read: opening a FIFO would wait for a
  // writer, and /dev/zero has no end.
  if (fs::is_fifo(status)) return "fifo";
  if (fs::is_character_file(status) || fs::is_block_file(status)) return "device";
  if (fs::is_directory(status)) return "folder";
  const std::string content = testing::slurp(path);
  // Only the eight bytes of the PNG signature are compared, so "png" says what kind of file it is,
  // not that the picture is complete.
  if (content.starts_with("\x89PNG\r\n\x1a\n")) return "png";
  if (whole_trace(content)) return "trace";
  return "file: " + content;
}

// True only if the first newline is also the last character and something stands before it. An
// empty text, a lone newline, "ab" without a newline and "a\nb\n" all fail.
bool one_line(const std::string& text) { return text.size() > 1 && text.find('\n') == text.size() - 1; }

// Every name in the folder and below, relative to it.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  // Directory iteration has no fixed order, so the names are sorted to be compared as a list.
  // Subfolders are listed as well as their contents, and links to folders are not entered.
  std::sort(names.begin(), names.end());
  return names;
}

// One row of the table: prepare fills the empty folder, args are given to the run, and the
// remaining fields say how it must end.
struct Case {
  std::string what;
  std::function<void(const ScratchFolder&)> prepare;
  std::vector<std::string> args;  // after --headless
  int status;
  std::string message;  // a part of the one line on stderr; empty: nothing is printed
  // Every path in the folder afterwards, and what it is (paths outside the folder may be listed too).
  std::map<std::string, std::string> after;
  // Optional; an empty function tests as false and is skipped. It serves for what the map cannot
  // express, such as permissions or text sent to stdout.
  std::function<void(const ScratchFolder&, const RunResult&)> check = {};
};

TEST(OutputFiles, EachPathIsLeftAsItsKindRequires) {
  // 246 + 4 = 250 bytes, just under the 255 that Linux file systems commonly allow. A temporary
  // name made by adding even six bytes to it would be too long.
  const std::string long_name = std::string(246, 'n') + ".png";
  // The FIFO's reader, started before the run and read after it.
  auto fifo_reading = std::make_shared<std::future<std::string>>();
  // A kind in the last map needs to match only the beginning of what is found, so "link to
  // /proc/self/fd" also fits a link that goes on with a descriptor's number. In the last row the
  // newline and the escape byte become question marks, and the path is cut after 13 + 27 = 40
  // characters.
  const std::vector<Case> cases = {
      {"new files", [](auto&) {}, {"--screenshot", "s.png", "--trace", "t.jsonl"}, 0, "",
       {{"s.png", "png"}, {"t.jsonl", "trace"}}},
      {"old files are replaced and keep their permissions",
       [](auto& f) {
         write_file(f.file("s.png"), "old");
         write_file(f.file("t.jsonl"), "old");
         // 0640 differs from the 0644 that a new file gets under the usual umask of 022, so
         // finding it afterwards shows that the mode was carried over.
         fs::permissions(f.file("s.png"), fs::perms(0640));
       },
       {"--screenshot", "s.png", "--trace", "t.jsonl"}, 0, "", {{"s.png", "png"}, {"t.jsonl", "trace"}},
       [](auto& f, auto&) { EXPECT_EQ(fs::status(f.file("s.png")).permissions(), fs::perms(0640)); }},
      {"a link's target is replaced, the link stays",
       [](auto& f) {
         fs::create_directory(f.file("sub"));
         write_file(f.file("sub/real.png"), "old");
         fs::create_symlink("sub/real.png", f.file("link.png"));
         // A relative target counts from the link's own folder, so this link in sub leads to
         // t.jsonl one level up, which does not exist yet.
         fs::create_symlink("../t.jsonl", f.file("sub/t-link"));
       },
       {"--screenshot", "link.png", "--trace", "sub/t-link"}, 0, "",
       {{"link.png", "link to sub/real.png"}, {"sub", "folder"}, {"sub/real.png", "png"},
        {"sub/t-link", "link to ../t.jsonl"}, {"t.jsonl", "trace"}}},
      {"a dangling link's target is made", [](auto& f) { fs::create_symlink("made.png", f.file("link.png")); },
       {"--screenshot", "link.png"}, 0, "", {{"link.png", "link to made.png"}, {"made.png", "png"}}},
      {"a device is written through, never replaced", [](auto& f) { fs::create_symlink("/dev/null", f.file("null")); },
       {"--screenshot", "null", "--trace", "/dev/zero"}, 0, "",
       {{"null", "link to /dev/null"}, {"/dev/null", "device"}, {"/dev/zero", "device"}}},
      {"/dev/stdout takes the trace", [](auto&) {}, {"--trace", "/dev/stdout"}, 0, "",
       {{"/dev/stdout", "link to /proc/self/fd"}},
       [](auto&, auto& r) { EXPECT_TRUE(whole_trace(r.out)) << r.out; }},
      {"a FIFO is written through",
       [fifo_reading](auto& f) {
         // Opening a FIFO to read waits for a writer, and opening it to write waits for a reader.
         // The reader therefore gets a thread of its own before the program starts, and its result
         // is collected in the row's check.
         ASSERT_EQ(::mkfifo(f.file("fifo").c_str(), 0644), 0);
         *fifo_reading = std::async(std::launch::async, [path = f.file("fifo")] { return testing::slurp(path); });
       },
       {"--trace", "fifo", "--screenshot", "s.png"}, 0, "", {{"fifo", "fifo"}, {"s.png", "png"}},
       [fifo_reading](auto&, auto&) { EXPECT_TRUE(whole_trace(fifo_reading->get())); }},
      {"a 250-byte name", [](auto&) {}, {"--screenshot", long_name}, 0, "", {{long_name, "png"}}},
      {"an unwritable trace leaves the screenshot as it was", [](auto& f) { write_file(f.file("s.png"), "old"); },
       {"--screenshot", "s.png", "--trace", "/proc/t.jsonl"}, 2, "cannot write /proc/t.jsonl: ", {{"s.png", "file: old"}}},
      {"an unwritable screenshot leaves the trace as it was", [](auto& f) { write_file(f.file("t.jsonl"), "old"); },
       {"--trace", "t.jsonl", "--screenshot", "/proc/s.png"}, 2, "cannot write /proc/s.png: ", {{"t.jsonl", "file: old"}}},
      {"the key file is no output", [](auto& f) { write_file(f.file("k.keys"), "x"); },
       {"--keys-file", "k.keys", "--screenshot", "./k.keys"}, 2, "--screenshot names the key file", {{"k.keys", "file: x"}}},
      {"nor through a hard link",
       [](auto& f) {
         write_file(f.file("k.keys"), "x");
         // Both names are equal entries for one file and neither refers to the other, so comparing
         // paths, even resolved ones, could not tell that they are the same.
         fs::create_hard_link(f.file("k.keys"), f.file("hard"));
       },
       {"--keys-file", "k.keys", "--trace", "hard"}, 2, "--trace names the key file", {{"k.keys", "file: x"}, {"hard", "file: x"}}},
      {"nor through a symbolic link",
       [](auto& f) {
         write_file(f.file("k.keys"), "x");
         fs::create_symlink("k.keys", f.file("soft"));
       },
       {"--keys-file", "soft", "--screenshot", "k.keys"}, 2, "--screenshot names the key file",
       {{"k.keys", "file: x"}, {"soft", "link to k.keys"}}},
      {"the outputs are two files, also through a link",
       [](auto& f) {
         write_file(f.file("a"), "old");
         fs::create_symlink("a", f.file("b"));
       },
       {"--screenshot", "a", "--trace", "b"}, 2, "--screenshot and --trace name the same file",
       {{"a", "file: old"}, {"b", "link to a"}}},
      {"or a dangling link to the other", [](auto& f) { fs::create_symlink("a", f.file("b")); },
       {"--screenshot", "a", "--trace", "b"}, 2, "--screenshot and --trace name the same file", {{"b", "link to a"}}},
      {"a path's message is one short line",
       [](auto&) {}, {"--screenshot", "no\nsuch\x1b[31m/" + std::string(3000, 'x')}, 2,
       "cannot write no?such?[31m/" + std::string(27, 'x') + "...: No such file or directory", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own folder, so no row sees the files of another and the listing below can
    // be exact.
    ScratchFolder folder("outputs");
    c.prepare(folder);
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = testing::run_voltarikum(folder, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // A row without a message demands silence on stderr; any other demands one line and no more.
    if (c.message.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_TRUE(one_line(r.err)) << r.err;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    std::vector<std::string> listed;
    for (const auto& [path, kind] : c.after) {
      // Absolute paths such as /dev/null are examined where they are and kept out of the listing,
      // which covers only the scratch folder.
      const bool inside = !path.starts_with("/");
      const std::string seen = what_is(inside ? fs::path(folder.file(path)) : fs::path(path));
      EXPECT_TRUE(seen.starts_with(kind)) << path << " is " << seen.substr(0, 100);
      if (inside) listed.push_back(path);
    }
    std::sort(listed.begin(), listed.end());
    // Equality works both ways: an extra file fails as well as a missing one.
    EXPECT_EQ(names_in(folder.path()), listed) << "nothing else is left, no temporary file";
    if (c.check) c.check(folder, r);
  }
}

// A tmpfs of its own, for a full disk; it needs the right to mount.
class SmallDisk {
 public:
  SmallDisk(const ScratchFolder& folder, std::size_t bytes) : path_(folder.file("disk")) {
    fs::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes);
    // Mounting usually needs privileges, so failure is remembered, not reported; the test asks
    // mounted() and skips.
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the folder at once, even if something still has it open.
    // Only a mount made by this object is undone.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Takes up the disk's space but for this many pages.
  void leave_free_pages(std::size_t pages) const {
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(path_.c_str(), &disk), 0);
    const std::size_t free_bytes = disk.f_bavail * disk.f_bsize;
    // The sizes are unsigned, so with too little room the subtraction below would wrap to a huge
    // filler. With 62 free pages of 4096 bytes and 3 to be left, the filler takes 59 pages, 241664
    // bytes.
    ASSERT_GE(free_bytes, pages * disk.f_bsize);
    write_file(path_ + "/filler", std::string(free_bytes - pages * disk.f_bsize, 'f'));
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(OutputFiles, AFullDiskLeavesBothOutputsAsTheyWere) {
  // This run on an ordinary disk tells how large the screenshot is. The runs on the full disk use
  // the same key script, so their picture has the same size.
  ScratchFolder reference("full-reference");
  const std::vector<std::string> outputs = {"--screenshot", "s.png", "--trace", "t.jsonl"};
  std::vector<std::string> args = {"--headless", "--keys", "x"};
  args.insert(args.end(), outputs.begin(), outputs.end());
  ASSERT_EQ(testing::run_voltarikum(reference, args).status, 0);
  constexpr std::size_t page = 4096;
  // Rounded up, because tmpfs hands out whole pages: 4096 bytes take one page, 5000 bytes take
  // two.
  const std::size_t screenshot_pages = (fs::file_size(reference.file("s.png")) + page - 1) / page;

  struct FullCase {
    std::size_t free_pages;
    std::string message;
  };
  // The screenshot is written first: with no room for it, it fails; with room for it alone, the trace does.
  for (const FullCase& c : {FullCase{screenshot_pages - 1, "cannot write disk/s.png: No space left on device"},
                            FullCase{screenshot_pages, "cannot write disk/t.jsonl: No space left on device"}}) {
    SCOPED_TRACE(c.message);
    ScratchFolder folder("full");
    // 64 pages are 256 KiB. Declared after the folder, the disk is destroyed first and so is
    // unmounted before the folder goes.
    const SmallDisk disk(folder, 64 * page);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here, so no full disk to test on";
    write_file(disk.path() + "/s.png", "old");
    write_file(disk.path() + "/t.jsonl", "old");
    // Comes after the old files, whose pages must already be taken when the free space is
    // measured. One page fewer than the screenshot needs makes the screenshot fail; exactly enough
    // pages leave none for the trace.
    disk.leave_free_pages(c.free_pages);
    const RunResult r = testing::run_voltarikum(folder, {"--headless", "--keys", "x", "--screenshot", "disk/s.png",
                                                         "--trace", "disk/t.jsonl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(one_line(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(what_is(disk.path() + "/s.png"), "file: old");
    EXPECT_EQ(what_is(disk.path() + "/t.jsonl"), "file: old");
    EXPECT_EQ(names_in(disk.path()), (std::vector<std::string>{"filler", "s.png", "t.jsonl"}));
  }
}

// The temporary files of a running program in the folder.
std::size_t temporaries_in(const fs::path& folder) {
  std::size_t n = 0;
  // The comparison adds 1 for each match. Only the folder itself is searched, not its subfolders.
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().filename().string().starts_with(".voltarikum-");
  return n;
}

// Every signal whose default ends a program: from outside, each ends the run at once with 128 + its number.
struct EndingSignal {
  int signal;
  std::string name;
};
std::vector<EndingSignal> ending_signals() {
  std::vector<EndingSignal> signals = {
      {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"}, {SIGUSR1, "SIGUSR1"},
      {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},     {SIGTERM, "SIGTERM"}, {SIGSTKFLT, "SIGSTKFLT"},
      {SIGXCPU, "SIGXCPU"}, {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGIO, "SIGIO"},
      {SIGPWR, "SIGPWR"},   {SIGILL, "SIGILL"},       {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"},
      {SIGSYS, "SIGSYS"},   {SIGRTMIN, "SIGRTMIN+0"}, {SIGRTMIN + 5, "SIGRTMIN+5"},
      {SIGRTMAX, "SIGRTMIN+" + std::to_string(SIGRTMAX - SIGRTMIN)},
  };
#ifndef VOLTARIKUM_SANITIZED
  // The sanitizers keep these for their own reports.
  signals.insert(signals.end(), {{SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGSEGV, "SIGSEGV"}});
#endif
  return signals;
}

TEST(OutputFiles, EverySignalThatEndsARunLeavesNothingWrittenAndSaysSoTruly) {
  enum class Outputs { files, fifo_without_reader, none };
  struct SignalCase {
    EndingSignal signal;
    Outputs outputs;
  };
  std::vector<SignalCase> cases;
  for (const EndingSignal& s : ending_signals()) cases.push_back({s, Outputs::files});
  // The run waits for a reader that never comes; and a run without outputs has nothing to say of them.
  cases.push_back({{SIGTERM, "SIGTERM"}, Outputs::fifo_without_reader});
  cases.push_back({{SIGTERM, "SIGTERM"}, Outputs::none});
  cases.push_back({{SIGUSR1, "SIGUSR1"}, Outputs::none});
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.signal.name + (c.outputs == Outputs::fifo_without_reader ? " waiting for a FIFO's reader"
                                  : c.outputs == Outputs::none              ? " without outputs"
                                                                            : ""));
    ScratchFolder folder("signal");
    std::vector<std::string> args = {"--headless", "--settle", "1000000", "--max-seconds", "1000000"};
    std::vector<std::string> left = {};
    if (c.outputs != Outputs::none) {
      write_file(folder.file("s.png"), "old");
      if (c.outputs == Outputs::fifo_without_reader) {
        ASSERT_EQ(::mkfifo(folder.file("t.jsonl").c_str(), 0644), 0);
      } else {
        write_file(folder.file("t.jsonl"), "old");
      }
      args.insert(args.end(), {"--screenshot", "s.png", "--trace", "t.jsonl"});
      left = {"s.png", "t.jsonl"};
    }
    // Days of program time: the run goes on, its trace growing, until the signal comes. No core file is left.
    testing::RunningProgram program(folder, args, {.limits = {{RLIMIT_CORE, 0}}});
    const std::size_t expected = c.outputs == Outputs::files ? 2 : c.outputs == Outputs::none ? 0 : 1;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (temporaries_in(folder.path()) < expected && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(temporaries_in(folder.path()), expected) << "the run has begun";
    // Without outputs the run shows nothing of itself: a tenth of its second of real time has begun it.
    std::this_thread::sleep_for(std::chrono::milliseconds(c.outputs == Outputs::none ? 100 : 20));
    ::kill(program.pid(), c.signal.signal);
    const RunResult r = program.finish();
    EXPECT_EQ(r.status, 128 + c.signal.signal);
    EXPECT_EQ(r.err, "voltarikum: stopped by " + c.signal.name +
                         (c.outputs == Outputs::none ? "" : "; the output files are as they were") + "\n");
    if (c.outputs != Outputs::none) {
      EXPECT_EQ(what_is(folder.file("s.png")), "file: old");
      EXPECT_EQ(what_is(folder.file("t.jsonl")), c.outputs == Outputs::fifo_without_reader ? "fifo" : "file: old");
    }
    EXPECT_EQ(names_in(folder.path()), left);
  }
}

// The system's limits on a run: the size of a file (ulimit -f) and the memory it may take (ulimit -v). Either
// ends the run with one line and status 2, the outputs as they were and no temporary file left.
struct Limited {
  std::vector<std::string> args;  // after --headless
  RunResult result;
  std::vector<std::string> names;  // in the folder afterwards
  std::string screenshot, trace;   // what the outputs are afterwards
};

Limited run_limited(const std::vector<std::string>& args, int resource, rlim_t limit,
                    const std::function<void(const ScratchFolder&)>& prepare = {}) {
  ScratchFolder folder("limited");
  write_file(folder.file("s.png"), "old");
  write_file(folder.file("t.jsonl"), "old");
  if (prepare) prepare(folder);
  Limited run;
  run.args = {"--headless", "--screenshot", "s.png", "--trace", "t.jsonl"};
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.result = testing::run_voltarikum(folder, run.args, {.limits = {{resource, limit}}});
  run.names = names_in(folder.path());
  run.screenshot = what_is(folder.file("s.png"));
  run.trace = what_is(folder.file("t.jsonl"));
  return run;
}

// line: the whole line on stderr, as a regular expression.
void expect_ended_cleanly(const Limited& run, const std::string& line, const std::vector<std::string>& names) {
  EXPECT_EQ(run.result.status, 2) << run.result.err;
  EXPECT_TRUE(std::regex_match(run.result.err, std::regex(line + "\n"))) << run.result.err;
  EXPECT_EQ(run.screenshot, "file: old");
  EXPECT_EQ(run.trace, "file: old");
  EXPECT_EQ(run.names, names) << "nothing else is left, no temporary file";
}

TEST(OutputFiles, AFileSizeLimitIsAWriteErrorOfTheFileThatReachedIt) {
  struct SizeCase {
    rlim_t bytes;
    std::string file;  // the one the message names (a pattern): the screenshot (8 KB) is checked first, the trace
                       // (4 MB) grows past the limit during the run
  };
  // (The limit holds for the files that take the program's messages too: it leaves room for them.)
  for (const SizeCase& c : {SizeCase{200, "s\\.png"}, SizeCase{4096, "s\\.png"}, SizeCase{64 * 1024, "t\\.jsonl"},
                            SizeCase{1024 * 1024, "t\\.jsonl"}}) {
    SCOPED_TRACE("ulimit -f of " + std::to_string(c.bytes) + " bytes");
    const Limited run = run_limited({"--keys", "Right*2000"}, RLIMIT_FSIZE, c.bytes);
    expect_ended_cleanly(run, "voltarikum: cannot write " + c.file + ": File too large", {"s.png", "t.jsonl"});
  }
}

TEST(OutputFiles, RunningOutOfMemoryIsOneLineWhereverItHappens) {
#ifdef VOLTARIKUM_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve far more address space than any limit leaves room for";
#endif
  const auto a_big_key_file = [](const ScratchFolder& folder) {
    std::string script;
    while (script.size() < 2'000'000) script += "x Right*2 wait:0 text:ab\n";
    write_file(folder.file("big.keys"), script);
  };
  struct MemoryCase {
    std::string what;
    std::vector<std::string> args;
    std::function<void(const ScratchFolder&)> prepare;
  };
  const std::vector<MemoryCase> cases = {
      {"a run", {"--keys", "8 Right*20"}, {}},
      {"a large key file", {"--keys-file", "big.keys", "--max-seconds", "1"}, a_big_key_file},
  };
  constexpr rlim_t step = 64 * 1024;
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The least address space the run needs, in steps: below it, memory runs out somewhere else each time.
    rlim_t too_little = 1024 * 1024, enough = 4096ull * 1024 * 1024;
    ASSERT_EQ(run_limited(c.args, RLIMIT_AS, enough, c.prepare).result.status, c.prepare ? 3 : 0);
    while (enough - too_little > step) {
      const rlim_t middle = (too_little + enough) / 2 / step * step;
      const int status = run_limited(c.args, RLIMIT_AS, middle, c.prepare).result.status;
      (status == 0 || status == 3 ? enough : too_little) = middle;
    }
    int started = 0;
    for (rlim_t less = step; less < enough; less *= 2) {
      const Limited run = run_limited(c.args, RLIMIT_AS, enough - less, c.prepare);
      // So little that the system could not even load the program and its libraries.
      if (run.result.err.find("error while loading shared libraries") != std::string::npos) break;
      SCOPED_TRACE("ulimit -v of " + std::to_string((enough - less) / 1024) + " KiB, " +
                   std::to_string(less / 1024) + " KiB less than the run needs");
      ++started;
      expect_ended_cleanly(run, "voltarikum: out of memory(; the output files are as they were)?",
                           c.prepare ? std::vector<std::string>{"big.keys", "s.png", "t.jsonl"}
                                     : std::vector<std::string>{"s.png", "t.jsonl"});
    }
    EXPECT_GE(started, 3) << "runs that began and ran out of memory";
  }
}

// A device takes its content at the end of the run: a small one waits in memory, so that a temporary folder
// that takes no files does not stop a screenshot going to a pipe; a large one needs that folder, and the message
// names it, not the device.
TEST(OutputFiles, ADeviceNeedsNoTemporaryFolderForASmallOutput) {
  ScratchFolder folder("device-memory");
  const testing::Start no_temporary_folder{.environment = {"TMPDIR=/proc"}};
  const RunResult small = testing::run_voltarikum(folder, {"--headless", "--screenshot", "/dev/stdout"}, no_temporary_folder);
  EXPECT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(small.err, "");
  EXPECT_TRUE(small.out.starts_with("\x89PNG\r\n\x1a\n"));
  // Some 3 MB of trace: each step redraws the power page's values.
  const std::vector<std::string> large_trace = {"--headless", "--keys", "8 Right*1000", "--trace", "/dev/stdout"};
  const RunResult large = testing::run_voltarikum(folder, large_trace, no_temporary_folder);
  EXPECT_EQ(large.status, 2);
  EXPECT_EQ(large.err, "voltarikum: cannot write /dev/stdout: no temporary file for its content in /proc: "
                       "No such file or directory\n");
  EXPECT_EQ(large.out, "") << "nothing of it reached the pipe";
  const RunResult large_anywhere = testing::run_voltarikum(folder, large_trace);
  EXPECT_EQ(large_anywhere.status, 0) << large_anywhere.err;
  EXPECT_TRUE(whole_trace(large_anywhere.out));
  EXPECT_GT(large_anywhere.out.size(), 2'000'000u);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{});
}

// Started from its own folder, the program is a file there like any other; it is no output, by any name.
TEST(OutputFiles, TheProgramItselfIsNoOutput) {
  ScratchFolder folder("program");
  fs::copy_file(VOLTARIKUM_BINARY, folder.file("voltarikum"));
  fs::permissions(folder.file("voltarikum"), fs::perms(0755));
  fs::create_symlink("voltarikum", folder.file("soft"));
  fs::create_hard_link(folder.file("voltarikum"), folder.file("hard"));
  const std::string program = testing::slurp(folder.file("voltarikum"));
  const testing::Start from_its_folder{.program = folder.file("voltarikum")};
  for (const auto& [option, output] : std::vector<std::pair<std::string, std::string>>{
           {"--screenshot", "./voltarikum"}, {"--trace", "voltarikum"}, {"--screenshot", "soft"},
           {"--trace", "hard"}, {"--screenshot", folder.file("voltarikum")}}) {
    SCOPED_TRACE(option + " " + output);
    const RunResult r = testing::run_voltarikum(folder, {"--headless", option, output}, from_its_folder);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "voltarikum: " + option + " names the program itself\n");
    EXPECT_EQ(testing::slurp(folder.file("voltarikum")), program);
  }
  EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"hard", "soft", "voltarikum"}));
}

// Whatever bytes an output's or the key file's name holds, the program says what is wrong in one short line.
TEST(OutputFiles, AnyNameGivesOneShortLine) {
  // The fixed seed gives the same names in every run of the test, so a failure can be repeated.
  std::mt19937 random(22);
  std::ostringstream captured;
  std::streambuf* const cerr_buffer = std::cerr.rdbuf(captured.rdbuf());
  for (int i = 0; i < 3000; ++i) {
    // Lengths run from 0 to 399 and the bytes take any value, among them NUL, slash, newline and
    // invalid UTF-8.
    std::string name(random() % 400, '\0');
    for (char& c : name) c = static_cast<char>(random() % 256);
    // In /proc no file can be made, so every run stops at its outputs, whatever the name.
    const std::string output = "/proc/" + name;
    // The lists hold views into output and name, which both live until the end of this round. A
    // limit of 0 s keeps any random script that happens to be valid from running on.
    const std::vector<std::vector<std::string_view>> runs = {
        {"--headless", "--max-seconds", "0", "--screenshot", output},
        {"--headless", "--max-seconds", "0", "--trace", output},
        {"--headless", "--max-seconds", "0", "--keys-file", output},
        {"--headless", "--max-seconds", "0", "--keys", name},
    };
    for (const auto& arguments : runs) {
      // Emptied before each run, so the text read afterwards belongs to that run alone. The
      // returned status is not looked at.
      captured.str("");
      run_with_arguments(arguments);
      const std::string line = captured.str();
      if (line.empty()) continue;  // a script of blanks is a run
      ASSERT_TRUE(one_line(line)) << line;
      // The longest path here is 6 + 399 = 405 bytes, so a message that repeated it in full would
      // break this bound.
      ASSERT_LE(line.size(), 300u) << line;
      // The closing newline is left out, being the one control character allowed. The cast matters
      // where char is signed: bytes from 0x80 up would be negative and count as below 0x20.
      for (const char c : line.substr(0, line.size() - 1))
        ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
    }
  }
  std::cerr.rdbuf(cerr_buffer);
}

}  // namespace
}  // namespace volt
