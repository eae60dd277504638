/*
 * Turns the program's arguments into a checked Options value, or throws CommandLineError with the
 * one line to print. A single pass over the arguments fills the options, and each value is
 * converted or refused as soon as it is read. Rules that involve several options wait until the
 * pass is over, so the order on the command line does not matter to them. Apart from looking up
 * files to see whether two names lead to the same one, nothing here acts on the options. The help
 * text at the end is written by hand and has to follow the parser.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <utility>

#include "hosts/common/output_file.h"
#include "hosts/common/picture_file.h"
#include "platform/keys/key_script.h"

namespace volt {

namespace {

// A cursor that only moves forward, so an option and its value are consumed in the order they were
// typed. It keeps a view of the arguments, not a copy, and they must outlive it.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}
  bool done() const { return next_ >= arguments_.size(); }
  // Call only while done() is false: there is no bounds check here. The parse loop and value_of
  // both test first.
  std::string_view take() { return arguments_[next_++]; }
  // Takes the next argument whatever it looks like, even another option: "--keys --mute" makes
  // "--mute" the script. Callers that want something stricter check the result themselves, as
  // file_value does.
  std::string_view value_of(std::string_view option) {
    if (done()) throw CommandLineError(std::string(option) + " needs a value");
    return take();
  }

 private:
  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
};

// Whatever the user typed, quoted so that the message stays one readable line.
std::string quoted(std::string_view text) { return "'" + message_excerpt(text) + "'"; }

// Program times stay within what the key script allows for its pauses.
constexpr double max_option_seconds = max_pause_seconds;
constexpr int max_scale = 16;

double seconds_value(std::string_view option, std::string_view text) {
  double value = 0;
  // from_chars takes no leading blank or plus sign and ignores the locale, so the decimal sign is
  // a point everywhere. It stops at the first character that does not fit: "2.5s" gives 2.5 with
  // end at the "s", which the comparison with the end of the text then refuses.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "nan" and "inf". A NaN would pass both range comparisons, since each is
  // false for it, so isfinite has to catch it.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
      value > max_option_seconds)
    throw CommandLineError(std::string(option) + " needs a number of seconds from 0 to " +
                           std::to_string(static_cast<long long>(max_option_seconds)) + ", not " + quoted(text));
  return value;
}

// The limit comes from the caller because the window scale and the picture scale have different
// ones. "2.5" is refused because reading stops at the point, and a number too large for int
// because ec is then set.
int scale_value(std::string_view option, std::string_view text, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > max)
    throw CommandLineError(std::string(option) + " needs a whole number from 1 to " + std::to_string(max) + ", not " +
                           quoted(text));
  return value;
}

// A forgotten file name would otherwise turn the next option into one ("--screenshot --trace t.jsonl").
std::string file_value(std::string_view option, std::string_view text) {
  // Only a double dash is refused, so a file name beginning with a single "-" still works.
  if (text.empty() || text.starts_with("--"))
    throw CommandLineError(std::string(option) + " needs a file name" + (text.empty() ? "" : ", not " + quoted(text)));
  return std::string(text);
}

// An output that would replace the running program with a picture or a trace.
bool names_this_program(const std::string& path) {
  // The kernel's link to the running program leads to it whatever it was started by, a link or a relative path.
  struct stat output {}, program {};
  // An output that does not exist yet fails the first stat and so counts as a different file.
  // Inode numbers are unique only within one device, hence both are compared.
  return ::stat(path.c_str(), &output) == 0 && ::stat("/proc/self/exe", &program) == 0 &&
         output.st_dev == program.st_dev && output.st_ino == program.st_ino;
}

// One output would silently replace the other, the key script it was made from, or the program.
void check_files_apart(const Options& options) {
  if (options.screenshot && options.trace && same_file(*options.screenshot, *options.trace))
    throw CommandLineError("--screenshot and --trace name the same file");
  // The list takes its element type from the first pair, which is why only that one is spelled
  // out.
  for (const auto& [option, output] : {std::pair{"--screenshot", options.screenshot}, {"--trace", options.trace}}) {
    if (!output) continue;
    if (names_this_program(*output)) throw CommandLineError(std::string(option) + " names the program itself");
    if (options.keys_file && same_file(*output, *options.keys_file))
      throw CommandLineError(std::string(option) + " names the key file");
  }
}

// Covering is for a picture made unseen: a lesson says itself which steps cover their values, and a window has no
// key that would show them.
void check_hide_values(const Options& options) {
  if (!options.hide_values) return;
  // Tested before the headless rule, so a lesson in a window gets the message that helps: adding
  // --headless would not make the option valid there.
  if (options.lesson)
    throw CommandLineError("--hide-values goes with --keys: a lesson covers values with 'Werte: verdeckt'");
  if (!options.headless) throw CommandLineError("--hide-values goes with --headless");
}

// A lesson is many runs: its outputs are folders of one file per step, and it brings its own scripts.
void check_lesson_options(const Options& options) {
  if (!options.lesson) {
    if (options.screenshot_dir) throw CommandLineError("--screenshot-dir goes with --lesson");
    if (options.trace_dir) throw CommandLineError("--trace-dir goes with --lesson");
    return;
  }
  if (options.keys || options.keys_file) throw CommandLineError("--lesson brings its own keys: no --keys or --keys-file");
  if (options.screenshot) throw CommandLineError("a lesson writes a picture per step: --screenshot-dir, not --screenshot");
  if (options.trace) throw CommandLineError("a lesson writes a trace per step: --trace-dir, not --trace");
  // A lesson without output folders may run either way; only the folders need a headless run.
  if (!options.headless && (options.screenshot_dir || options.trace_dir))
    throw CommandLineError("--screenshot-dir and --trace-dir go with --headless");
}

}  // namespace

// The strings in the result are copies, so it does not depend on the arguments afterwards. An
// option given twice keeps its last value. --help and --version only set a flag and parsing goes
// on, so a bad argument beside them still throws.
Options parse_command_line(std::span<const std::string_view> arguments) {
  Options options;
  ArgumentReader reader(arguments);
  while (!reader.done()) {
    const std::string_view arg = reader.take();
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--keys") {
      // Unlike file names, the script is stored unchecked here, even when it is empty.
      options.keys = std::string(reader.value_of(arg));
    } else if (arg == "--keys-file") {
      options.keys_file = file_value(arg, reader.value_of(arg));
    } else if (arg == "--lesson") {
      options.lesson = file_value(arg, reader.value_of(arg));
    } else if (arg == "--screenshot-dir") {
      options.screenshot_dir = file_value(arg, reader.value_of(arg));
    } else if (arg == "--trace-dir") {
      options.trace_dir = file_value(arg, reader.value_of(arg));
    } else if (arg == "--screenshot") {
      options.screenshot = file_value(arg, reader.value_of(arg));
    } else if (arg == "--trace") {
      options.trace = file_value(arg, reader.value_of(arg));
    } else if (arg == "--hide-values") {
      options.hide_values = true;
    } else if (arg == "--settle") {
      options.settle_seconds = seconds_value(arg, reader.value_of(arg));
    } else if (arg == "--max-seconds") {
      options.max_seconds = seconds_value(arg, reader.value_of(arg));
    } else if (arg == "--scale") {
      options.scale = scale_value(arg, reader.value_of(arg), max_scale);
    } else if (arg == "--picture-scale") {
      options.picture_scale = scale_value(arg, reader.value_of(arg), max_picture_scale);
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg.ends_with(".stunde") && !arg.starts_with("-") && !options.lesson) {
      // A file manager opening a lesson names it alone (the desktop entry's %f).
      options.lesson = file_value("--lesson", arg);
    } else {
      // A lesson named alone also ends up here when a lesson is already set: "a.stunde b.stunde"
      // is refused at the second name rather than replacing the first.
      throw CommandLineError("unknown argument " + quoted(arg) + " (see --help)");
    }
  }
  if (options.keys && options.keys_file) throw CommandLineError("--keys and --keys-file cannot be used together");
  // This runs before check_files_apart, which therefore sees no --screenshot, --trace or
  // --keys-file when there is a lesson.
  check_lesson_options(options);
  check_hide_values(options);
  check_files_apart(options);
  return options;
}

// The numbers in this text are typed in, not taken from the constants. A change to
// default_settle_seconds, default_max_seconds, exit_time_limit or max_picture_scale has to be
// repeated here, as does any new option.
std::string usage_text() {
  return "Usage: voltarikum [--headless] [--keys SCRIPT | --keys-file FILE | --lesson FILE]\n"
         "                  [--screenshot FILE.png] [--trace FILE.jsonl] [--screenshot-dir DIR]\n"
         "                  [--trace-dir DIR] [--hide-values] [--picture-scale N] [--settle SECONDS]\n"
         "                  [--max-seconds SECONDS] [--scale N] [--fullscreen] [--mute] [--help] [--version]\n"
         "\n"
         "Voltarikum, an interactive teaching program on alternating current (German texts).\n"
         "\n"
         "  --headless           no window and no sound; program time runs on a virtual clock\n"
         "  --keys SCRIPT        key presses separated by blanks: a character (a, ü, 3), a key name\n"
         "                       (Enter Esc Backspace Tab Space Up Down Left Right Home End PgUp PgDn\n"
         "                       Ins Del F1 ... F12), NAME*N for N presses, text:CHARS for each of\n"
         "                       CHARS, wait:SECONDS to let program time pass before the next one\n"
         "  --keys-file FILE     the key script read from a file\n"
         "  --lesson FILE        a lesson (NAME.stunde, also named alone): in a window\n"
         "                       Page Down, Page Up, Home and End step through it, \".\" blanks it;\n"
         "                       headless every step's picture and trace go to the folders; a step\n"
         "                       with 'Werte: verdeckt' as NN.png covered and NN-loesung.png shown\n"
         "  --screenshot FILE    the last screen as an indexed PNG, or as an SVG for a FILE.svg\n"
         "  --screenshot-dir DIR a headless lesson's pictures, DIR/01.png, DIR/02.png, ...,\n"
         "                       and its worksheet DIR/stunde.html\n"
         "  --trace-dir DIR      a headless lesson's traces, DIR/01.jsonl, ...\n"
         "  --trace FILE         texts and tones as JSON lines\n"
         "  --picture-scale N    N x N pixels per screen pixel in the pictures saved, 1 to 8 (default 1):\n"
         "                       --screenshot, --screenshot-dir and the Print key in the window\n"
         "  --hide-values        headless: the computed values (currents, reactances, powers, ...)\n"
         "                       covered in the picture and the trace; the set values stay\n"
         "  --settle SECONDS     program time to wait after the script is used up (headless default 2)\n"
         "  --max-seconds S      stop a headless run after this much program time, status 3 (default 3600)\n"
         "  --scale N            whole-factor window scale (exact pixels); without it the picture fills\n"
         "                       the window sharply at any size\n"
         "  --fullscreen         start in full screen (Alt+Enter switches)\n"
         "  --mute               no sound\n";
}

}  // namespace volt
