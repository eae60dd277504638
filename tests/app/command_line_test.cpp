// The command line as tests and tools use it: the program run as a separate process.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/run.h"

#include "support/png_read.h"
#include "support/run_binary.h"

namespace volt {
namespace {

using testing::read_png;
using testing::run_voltarikum;
using testing::ScratchFolder;

// Counts newline characters, so text after the last one is not counted. An expected count of 1 on
// stderr therefore also requires the message to end its line.
std::size_t count_lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Covers a complete successful run: the script presses keys with a repeat and a pause, and both
// output files are then read back and checked for format, content and final name.
TEST(CommandLine, AHeadlessRunWritesAnIndexedScreenshotAndATrace) {
  ScratchFolder folder("run");
  const auto r = run_voltarikum(folder, {"--headless", "--keys", "a Right*3 wait:1 Enter", "--screenshot", "shot.png",
                                         "--trace", "trace.jsonl"});
  // Stops here on failure, since the checks below read files that a failed run may not have
  // written.
  ASSERT_EQ(r.status, 0) << r.err;
  const auto image = read_png(folder.file("shot.png"));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image.bit_depth, 8);
  // An assertion rather than an expectation, because the lines below index the palette up to entry
  // 9.
  ASSERT_EQ(image.palette.size(), 16u);
  // Entry 0 is the page background (light grey in the menu); the others are the VGA colours.
  EXPECT_EQ(image.palette[0].red, 170);
  EXPECT_EQ(image.palette[9].blue, 255);
  // Entry 6 is the VGA palette's brown, whose green is 85 instead of the 170 that a plain dark
  // yellow would have.
  EXPECT_EQ(image.palette[6].green, 85);
  // The pixel values compared here are palette indices, not colours: the title bar uses entry 1
  // and the page the background entry 0.
  EXPECT_EQ(image.at(300, 8), 1) << "the title bar";
  EXPECT_EQ(image.at(300, 400), 0) << "the page";

  const std::string trace = testing::slurp(folder.file("trace.jsonl"));
  // The record is compared as text, including its closing newline, so the order of the fields and
  // the number of blanks in the title are part of what is checked.
  EXPECT_NE(trace.find("{\"t\":0,\"op\":\"text\",\"x\":70,\"y\":2,\"font\":31,\"colour\":15,\"spacing\":1,"
                       "\"text\":\" >>>>>                 Voltarikum                 <<<<< \"}\n"),
            std::string::npos)
      << trace;
  // Without a time limit in the arguments the run has to end by settling, and the exit record has
  // to be the very last thing in the trace.
  EXPECT_TRUE(trace.ends_with("\"op\":\"exit\",\"by\":\"settle\"}\n")) << trace;
  EXPECT_GE(count_lines(trace), 2u);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

// Compares the bytes of the two files rather than their pixels, so anything that differs from run
// to run, such as a time stored in the PNG, would fail it as well.
TEST(CommandLine, TheSameScriptGivesTheSameScreenshot) {
  ScratchFolder folder("repeat");
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "x y", "--screenshot", "a.png"}).status, 0);
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "x y", "--screenshot", "b.png"}).status, 0);
  EXPECT_EQ(testing::slurp(folder.file("a.png")), testing::slurp(folder.file("b.png")));
}

TEST(CommandLine, TheTimeLimitStopsAHeadlessRunWithStatusThree) {
  ScratchFolder folder("limit");
  // The settle time of 10 s is longer than the limit of 1 s, so the limit has to end the run. The
  // trace must still be completed: its last record names the limit as the cause, at t 18, so t
  // does not count seconds.
  const auto r = run_voltarikum(folder, {"--headless", "--settle", "10", "--max-seconds", "1", "--trace", "t.jsonl"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(testing::slurp(folder.file("t.jsonl")).ends_with("{\"t\":18,\"op\":\"exit\",\"by\":\"time-limit\"}\n"));
}

TEST(CommandLine, BadArgumentsGiveStatusTwoWithOneLineSayingWhat) {
  ScratchFolder folder("bad");
  // Several cases below need an existing folder where a file is expected. It is also the one entry
  // that may be left in the scratch folder at the end.
  std::filesystem::create_directory(folder.file("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of the line on stderr
  };
  // Some literals are split on purpose: "\xff" "b" because a hex escape would swallow the b as
  // another digit, and "?" "?'" because two question marks and an apostrophe form a trigraph in
  // older language modes. The lesson x.stunde does not exist, yet its cases expect messages about
  // the combination of arguments, so that check has to come before the lesson is read. The two
  // pauses of 9999999 are refused for their sum, 19999998, not each for itself.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--headless", "--scale=2"}, "unknown argument '--scale=2'"},
      {{"--headless", "\xff\x01"}, "unknown argument '?" "?'"},
      {{"--headless", "--settle", "abc"}, "--settle needs a number of seconds"},
      {{"--headless", "--settle"}, "--settle needs a value"},
      {{"--headless", "--settle", "nan"}, "not 'nan'"},
      {{"--headless", "--max-seconds", "-1"}, "--max-seconds needs a number of seconds from 0 to 10000000"},
      {{"--headless", "--max-seconds", "inf"}, "not 'inf'"},
      {{"--headless", "--max-seconds", "1e8"}, "not '1e8'"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "-1"}, "not '-1'"},
      {{"--scale", "99999999999"}, "not '99999999999'"},
      {{"--scale", "2.5"}, "not '2.5'"},
      {{"--headless", "--picture-scale", "0"}, "--picture-scale needs a whole number from 1 to 8, not '0'"},
      {{"--headless", "--picture-scale", "9"}, "--picture-scale needs a whole number from 1 to 8, not '9'"},
      {{"--headless", "--picture-scale", "x"}, "--picture-scale needs a whole number from 1 to 8, not 'x'"},
      {{"--headless", "--picture-scale"}, "--picture-scale needs a value"},
      {{"--headless", "--keys"}, "--keys needs a value"},
      {{"--headless", "--keys", "Foo"}, "unknown key name in the key script: 'Foo'"},
      {{"--headless", "--keys", "Right*-1"}, "bad repeat count"},
      {{"--headless", "--keys", "Right*99999999999"}, "bad repeat count"},
      {{"--headless", "--keys", "wait:nan"}, "bad pause"},
      {{"--headless", "--keys", "wait:-1"}, "bad pause"},
      {{"--headless", "--keys", "wait:1e308"}, "bad pause"},
      {{"--headless", "--keys", "wait:9999999 wait:9999999"}, "the pauses of the key script add up to more than"},
      {{"--headless", "--keys", "text:"}, "no characters after text:"},
      {{"--headless", "--keys", "text:a\xff" "b"}, "a character without a key in the key script: 'text:a?b'"},
      {{"--headless", "--keys", "\xc3"}, "unknown key name in the key script: '?'"},
      {{"--headless", "--keys", "a", "--keys-file", "k.txt"}, "--keys and --keys-file cannot be used together"},
      {{"--headless", "--keys-file", "does-not-exist.txt"}, "cannot read the key file does-not-exist.txt"},
      {{"--headless", "--keys-file", "folder"}, "the key file folder is a folder"},
      {{"--headless", "--screenshot", "--trace", "t.jsonl"}, "--screenshot needs a file name, not '--trace'"},
      {{"--headless", "--screenshot", "out", "--trace", "./out"}, "--screenshot and --trace name the same file"},
      {{"--headless", "--screenshot", "no-such-folder/shot.png"}, "cannot write no-such-folder/shot.png"},
      {{"--headless", "--trace", "no-such-folder/trace.jsonl"}, "cannot write no-such-folder/trace.jsonl"},
      {{"--headless", "--screenshot", "folder"}, "cannot write folder: it is a folder"},
      {{"--headless", "--trace", "folder"}, "cannot write folder: it is a folder"},
      {{"--headless", "--lesson", "does-not-exist.stunde"}, "cannot read the lesson does-not-exist.stunde"},
      {{"--headless", "does-not-exist.stunde"}, "cannot read the lesson does-not-exist.stunde"},
      {{"--headless", "--lesson", "folder"}, "the lesson folder is a folder"},
      {{"--headless", "--lesson", "x.stunde", "--keys", "a"}, "--lesson brings its own keys"},
      {{"--headless", "--lesson", "x.stunde", "--screenshot", "a.png"}, "--screenshot-dir, not --screenshot"},
      {{"--headless", "--lesson", "x.stunde", "--trace", "a.jsonl"}, "--trace-dir, not --trace"},
      {{"--headless", "--screenshot-dir", "folder"}, "--screenshot-dir goes with --lesson"},
      {{"--headless", "--trace-dir", "folder"}, "--trace-dir goes with --lesson"},
      {{"--lesson", "x.stunde", "--screenshot-dir", "folder"}, "go with --headless"},
      {{"--headless", "--lesson", "x.stunde", "--hide-values"}, "--hide-values goes with --keys"},
      {{"--keys", "5 b", "--hide-values"}, "--hide-values goes with --headless"},
      // Not even the superuser may create files in /proc, which makes it a read-only folder for every user.
      {{"--headless", "--keys", "a", "--screenshot", "/proc/shot.png"}, "cannot write /proc/shot.png"},
  };
  // All cases run in the same scratch folder, so a file left behind by any one of them shows up in
  // the count after the loop.
  for (const Case& c : cases) {
    const auto r = run_voltarikum(folder, c.args);
    // Labels a failure with the last argument; every case therefore needs at least one, as back()
    // on an empty vector is undefined.
    const std::string shown = c.args.back();
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(count_lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The one entry allowed is the folder made at the start. An output created before its run was
  // refused would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no partial file is left";
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("folder")));
}

// A broken lesson is refused before anything is played or written: one line naming the line, in the command line's
// words headless and in German for the window (which a teacher meets).
TEST(CommandLine, ABrokenLessonIsRefusedWithOneLineAndNothingWritten) {
  ScratchFolder folder("broken-lesson");
  {
    std::ofstream(folder.file("b.stunde"), std::ios::binary) << "# Voltarikum-Stunde 1\n## Eins\nTasten: 5\nTaste: c\n";
  }
  std::filesystem::create_directory(folder.file("pictures"));
  const auto headless = run_voltarikum(folder, {"--headless", "--lesson", "b.stunde", "--screenshot-dir", "pictures"});
  EXPECT_EQ(headless.status, 2);
  // The whole of stderr is compared here, so neither a second line nor a different line number can
  // slip through.
  EXPECT_EQ(headless.err, "voltarikum: the lesson b.stunde, line 4: unknown line 'Taste: c'\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("pictures")));
  // Status 2 is that of a refused input, while a run that fails for want of a window ends with 1.
  // The lesson thus has to be refused before a window is asked for.
  const auto window = run_voltarikum(folder, {"--lesson", "b.stunde"});
  EXPECT_EQ(window.status, 2);
  EXPECT_EQ(window.err, "voltarikum: Stunde b.stunde, Zeile 4: Unbekannte Zeile „Taste: c“.\n");
}

// Every step's outputs are tried before any step runs: a folder that cannot take them leaves nothing behind.
TEST(CommandLine, ALessonWhoseOutputsCannotBeWrittenWritesNone) {
  ScratchFolder folder("lesson-outputs");
  {
    // Two steps, the first without any keys. Each step must still give its own picture and trace,
    // numbered 01 and 02.
    std::ofstream(folder.file("l.stunde"), std::ios::binary) << "# Voltarikum-Stunde 1\n## Eins\n## Zwei\nTasten: 8\n";
  }
  std::filesystem::create_directory(folder.file("pictures"));
  // The picture folder is usable and only the trace folder is missing. An empty picture folder
  // afterwards shows that no step was played before all the outputs had been tried.
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "l.stunde", "--screenshot-dir", "pictures",
                                         "--trace-dir", "no-such-folder"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(count_lines(r.err), 1u) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("pictures")));
  // The same lesson with both outputs in one folder: the names differ only in their endings, so
  // pictures and traces do not overwrite each other. It also proves that the refusal above was due
  // to the folder and not to the lesson.
  const auto written = run_voltarikum(folder, {"--headless", "--lesson", "l.stunde", "--screenshot-dir", "pictures",
                                               "--trace-dir", "pictures"});
  ASSERT_EQ(written.status, 0) << written.err;
  for (const char* name : {"01.png", "02.png", "01.jsonl", "02.jsonl"})
    EXPECT_TRUE(std::filesystem::exists(folder.file(std::string("pictures/") + name))) << name;
  // The key 8 belongs to the second step, so the text of the page it opens is looked for in the
  // second trace.
  EXPECT_NE(testing::slurp(folder.file("pictures/02.jsonl")).find("Wechselstromleistungen"), std::string::npos);
}

// The scale of the pictures reaches a lesson's pictures as well as --screenshot; the default writes the picture at
// scale 1, byte for byte.
TEST(CommandLine, ThePictureScaleMakesEveryPictureLarger) {
  ScratchFolder folder("picture-scale");
  {
    std::ofstream(folder.file("l.stunde"), std::ios::binary) << "# Voltarikum-Stunde 1\n## Leistung\nTasten: 8\n";
  }
  std::filesystem::create_directory(folder.file("pictures"));
  // The picture comes from a lesson while the one it is compared with comes from --keys, so the
  // test also requires both ways of pressing 8 to end on the same screen.
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--lesson", "l.stunde", "--screenshot-dir", "pictures",
                                    "--picture-scale", "3"}).status, 0);
  const auto image = read_png(folder.file("pictures/01.png"));
  EXPECT_EQ(image.width, 3 * 640);
  EXPECT_EQ(image.height, 3 * 480);
  const auto plain = run_voltarikum(folder, {"--headless", "--keys", "8", "--screenshot", "plain.png"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const auto screen = read_png(folder.file("plain.png"));
  // Each screen pixel has to become a block of 3 by 3: the picture's last pixel (1919, 1439) is
  // compared with (639, 479) of the screen. The assertion inside stops at the first difference
  // instead of reporting up to 2764800 of them.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.at(x, y), screen.at(x / 3, y / 3)) << x << "," << y;
  // Giving the default scale explicitly must not change a byte.
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "8", "--picture-scale", "1", "--screenshot", "one.png"}).status, 0);
  EXPECT_EQ(testing::slurp(folder.file("one.png")), testing::slurp(folder.file("plain.png")));
  // Only the name's end chooses an SVG.
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "8", "--screenshot", "shot.SVG"}).status, 0);
  // The ending is in capitals here, so it has to be recognised whatever its case.
  EXPECT_TRUE(testing::slurp(folder.file("shot.SVG")).starts_with("<?xml"));
  // The counterpart: a name that merely contains "svg" still gets a PNG, byte for byte the plain
  // one.
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "8", "--screenshot", "svg.png"}).status, 0);
  EXPECT_EQ(testing::slurp(folder.file("svg.png")), testing::slurp(folder.file("plain.png")));
}

TEST(CommandLine, HarmlessOddScriptsRunNormally) {
  ScratchFolder folder("odd");
  // Scripts at the edge of the grammar that still have to be accepted: nothing at all, a repeat
  // count of zero, a star standing where a key name is expected, with and without a count after
  // it, an empty pause, and blanks, tabs and newlines around a key.
  for (const char* keys : {"", "Right*0", "*", "**3", "wait:0", "  \t\n a  "}) {
    const auto r = run_voltarikum(folder, {"--headless", "--keys", keys});
    EXPECT_EQ(r.status, 0) << keys << ": " << r.err;
  }
}

TEST(CommandLine, AKeyFileHoldsTheScript) {
  ScratchFolder folder("keyfile");
  {
    // The enclosing block closes the stream, so the script is on disk before the program opens it.
    std::ofstream keys(folder.file("keys.txt"));
    // Newlines and runs of blanks separate the keys here, just as single blanks do in --keys.
    keys << "a\nb   Right*2\nwait:0.5\n";
  }
  const auto r = run_voltarikum(folder, {"--headless", "--keys-file", "keys.txt", "--screenshot", "s.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder.file("s.png")));
}

// A key file may hold any byte; the message about one is whole, with the byte shown as the message shows text.
TEST(CommandLine, ControlBytesInAKeyFileAreNamedInOneWholeLine) {
  ScratchFolder folder("control-bytes");
  struct Case {
    std::string script;
    std::string message;  // the whole line
  };
  // Scripts with a zero byte are built with an explicit length, since a plain literal would end at
  // that byte: "Right text:a", the zero and "b" make 14. The arrow and the house in the messages
  // are the code page 437 glyphs of codes 27 and 127. That is also why an arrow typed as UTF-8 is
  // refused as Esc; it is quoted as itself, whereas the raw byte 27 is quoted as a question mark.
  const std::vector<Case> cases = {
      {std::string("Right text:a\0b", 14),
       "a character that would press a control key (? is code 0) in the key script: 'text:a?b'"},
      {std::string("\0", 1), "a character that would press a control key (? is code 0) in the key script: '?'"},
      {std::string("x \0\0Esc", 7), "unknown key name in the key script: '??Esc'"},
      {"text:a\x1b" "b", "a character that would press Esc (\xe2\x86\x90 is code 27) in the key script: 'text:a?b'"},
      {"\xe2\x86\x90", "a character that would press Esc (\xe2\x86\x90 is code 27) in the key script: '\xe2\x86\x90'"},
      {"text:\x7f", "a character that would press a control key (\xe2\x8c\x82 is code 127) in the key script: 'text:?'"},
  };
  for (const Case& c : cases) {
    {
      // Binary mode keeps the bytes as they are, and opening the file truncates it, so nothing of
      // the previous case's script remains.
      std::ofstream keys(folder.file("k.keys"), std::ios::binary);
      keys << c.script;
    }
    const auto r = run_voltarikum(folder, {"--headless", "--keys-file", "k.keys"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "voltarikum: " + c.message + "\n");
  }
}

TEST(CommandLine, HeadlessRunsStaySmallInMemory) {
#ifdef VOLTARIKUM_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory dwarfs the program's own";
#endif
  // The script holds 4 × 5000 = 20000 presses, at 0.4 s each at least 8000 s of the program's
  // time. The limit of 100000 s leaves room for that, so the run ends with status 0 and not at the
  // limit.
  ScratchFolder folder("memory");
  // Every key goes through the menu, which takes at least 0.4 s for each.
  const auto r = run_voltarikum(folder, {"--headless", "--keys", "9*5000 x*5000 Right*5000 f*5000", "--max-seconds",
                                         "100000", "--screenshot", "m.png", "--trace", "m.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  // And the tour of every page that the benchmarks time, the generators' animations in full; it ends at the
  // exit question.
  const auto tour = run_voltarikum(folder, {"--headless", "--keys-file", VOLTARIKUM_SOURCE_DIR "/bench/tour.keys",
                                            "--screenshot", "t.png", "--trace", "t.jsonl"});
  ASSERT_EQ(tour.status, 0) << tour.err;
  rusage usage{};
  // For waited-for children the system reports the largest peak, not a sum, and it covers the runs
  // of earlier tests in this process too. A run that needs more memory must therefore come after
  // this test.
  getrusage(RUSAGE_CHILDREN, &usage);
  // Linux gives ru_maxrss in KiB, so the bound is 16384 KiB, or 16 MiB.
  EXPECT_LT(usage.ru_maxrss, 16 * 1024) << "peak resident size in KiB of the largest program run so far";
}

TEST(CommandLine, HelpVersionAndTheMissingWindow) {
  ScratchFolder folder("help");
  const auto help = run_voltarikum(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--keys-file"), std::string::npos);
  const auto version = run_voltarikum(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("voltarikum "));
  // Without arguments the program wants a window and is expected not to get one here. The status
  // is 1, unlike the 2 for bad arguments, and the single line on stderr has to point to
  // --headless.
  const auto window = run_voltarikum(folder, {});
  EXPECT_EQ(window.status, 1);
  EXPECT_NE(window.err.find("--headless"), std::string::npos);
  EXPECT_EQ(count_lines(window.err), 1u);
}

// A key file as large as allowed, in the shapes that cost the most memory for their size, is held in a few
// times its size: the text while it is parsed, and the presses, repeats and pauses it becomes.
TEST(CommandLine, ALargeKeyFileTakesAFewTimesItsSizeInMemory) {
#ifdef VOLTARIKUM_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory dwarfs the program's own";
#endif
  ScratchFolder folder("large-key-file");
  // Fills a key file with copies of one unit, runs the program on it and returns that run's own
  // peak in KiB. An empty unit gives an empty file; the loop tests for it because appending
  // nothing would never reach the size.
  const auto peak_kib = [&folder](const std::string& unit) {
    // 16777200 bytes, just under 16 MiB. Units are added only whole, so the script never breaks
    // off inside a key name: 1864133 copies of the 9 bytes of "a wait:0\n" fill 16777197 bytes.
    const std::size_t file_bytes = 16 * 1024 * 1024 - 16;
    std::string script;
    script.reserve(file_bytes);
    while (!unit.empty() && script.size() + unit.size() <= file_bytes) script += unit;
    {
      std::ofstream keys(folder.file("big.keys"), std::ios::binary);
      keys << script;
    }
    // A limit of 0 s ends the run at once, hence the expected status 3. The peak then reflects
    // reading and holding the script rather than playing it.
    testing::RunningProgram program(folder, {"--headless", "--keys-file", "big.keys", "--max-seconds", "0"});
    const auto r = program.finish();
    EXPECT_EQ(r.status, 3) << unit << ": " << r.err;
    // Taken from this one run, unlike the figure for all children in the memory test above, so the
    // order of the units has no influence.
    return r.max_resident_kib;
  };
  // The run with an empty script gives the program's own need, which is subtracted so that the
  // bound applies to the script alone.
  const long without_script_kib = peak_kib("");
  for (const std::string unit : {"a\n", "a*2\n", "a wait:0\n", "text:abcdefghijklmnopqrstuvwxyz\n", "F12 Enter\n"}) {
    const long script_kib = peak_kib(unit) - without_script_kib;
    // The bound is 65536 KiB, four times the size of the file.
    EXPECT_LT(script_kib, 4 * 16 * 1024) << unit << ": KiB taken by a 16 MB script";
  }
}

// Last in the file: its run is the largest, and the memory test above reads the peak of all runs before it.
TEST(CommandLine, AMegabyteKeyScriptRunsToTheTimeLimitQuickly) {
  // The unit has 8 characters, so 125000 copies reach the million and give 250000 presses, far
  // more than fit into 600 s at the menu's pace. The time limit is thus certain to end the run.
  ScratchFolder folder("megabyte");
  std::string script;
  while (script.size() < 1'000'000) script += "x Right ";
  {
    std::ofstream keys(folder.file("keys.txt"));
    keys << script;
  }
  // The measured span covers the whole process, including reading the script and writing the
  // screenshot. It is real time, whereas the 600 s are the program's own.
  const auto start = std::chrono::steady_clock::now();
  const auto r = run_voltarikum(folder, {"--headless", "--keys-file", "keys.txt", "--max-seconds", "600",
                                         "--screenshot", "s.png"});
  EXPECT_EQ(r.status, 3) << r.err;
  // Reaching the limit is no reason to drop the outputs: the picture must be there in spite of
  // status 3.
  EXPECT_TRUE(std::filesystem::exists(folder.file("s.png")));
  // Each press costs the platform a constant amount of work, however long the script is.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The system takes at most 128 KiB in one argument, so the megabyte argument is given in the process itself.
  const std::vector<std::string_view> arguments = {"--headless", "--keys", script, "--max-seconds", "60"};
  // The arguments are views, so script has to stay alive and unchanged until this call returns.
  // Here too the limit, 60 s, ends the run long before the keys are used up.
  EXPECT_EQ(run_with_arguments(arguments), 3);
}

}  // namespace
}  // namespace volt
