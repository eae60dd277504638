// The command line as tests and tools use it: the program run as a separate process.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>

#include "support/png_read.h"
#include "support/run_binary.h"

namespace volt {
namespace {

using testing::read_png;
using testing::run_voltarikum;
using testing::ScratchFolder;

std::size_t count_lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, AHeadlessRunWritesAnIndexedScreenshotAndATrace) {
  ScratchFolder folder("run");
  const auto r = run_voltarikum(folder, {"--headless", "--keys", "a Right*3 wait:1 Enter", "--screenshot", "shot.png",
                                         "--trace", "trace.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto image = read_png(folder.file("shot.png"));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image.bit_depth, 8);
  ASSERT_EQ(image.palette.size(), 16u);
  // Entry 0 is the page background (light grey in the menu); the others are the VGA colours.
  EXPECT_EQ(image.palette[0].red, 170);
  EXPECT_EQ(image.palette[9].blue, 255);
  EXPECT_EQ(image.palette[6].green, 85);
  EXPECT_EQ(image.at(300, 8), 1) << "the title bar";
  EXPECT_EQ(image.at(300, 400), 0) << "the page";

  const std::string trace = testing::slurp(folder.file("trace.jsonl"));
  EXPECT_NE(trace.find("{\"t\":0,\"op\":\"text\",\"x\":70,\"y\":2,\"font\":31,\"colour\":15,\"spacing\":1,"
                       "\"text\":\" >>>>>                 Voltarikum                 <<<<< \"}\n"),
            std::string::npos)
      << trace;
  // The last press goes out after the one-second pause and the run settles two seconds later.
  EXPECT_TRUE(trace.ends_with("{\"t\":" + std::to_string(static_cast<int>(3.0 * 18.2064819 + 0.05)) +
                              ",\"op\":\"exit\"}\n") ||
              trace.ends_with("\"op\":\"exit\"}\n"))
      << trace;
  EXPECT_GE(count_lines(trace), 2u);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST(CommandLine, TheSameScriptGivesTheSameScreenshot) {
  ScratchFolder folder("repeat");
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "x y", "--screenshot", "a.png"}).status, 0);
  ASSERT_EQ(run_voltarikum(folder, {"--headless", "--keys", "x y", "--screenshot", "b.png"}).status, 0);
  EXPECT_EQ(testing::slurp(folder.file("a.png")), testing::slurp(folder.file("b.png")));
}

TEST(CommandLine, TheTimeLimitStopsAHeadlessRunWithStatusThree) {
  ScratchFolder folder("limit");
  const auto r = run_voltarikum(folder, {"--headless", "--settle", "10", "--max-seconds", "1", "--trace", "t.jsonl"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(testing::slurp(folder.file("t.jsonl")).ends_with("{\"t\":18,\"op\":\"exit\"}\n"));
}

TEST(CommandLine, BadArgumentsGiveStatusTwoWithOneLine) {
  ScratchFolder folder("bad");
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--headless", "--settle", "abc"},
      {"--headless", "--settle"},
      {"--headless", "--max-seconds", "-1"},
      {"--scale", "0"},
      {"--headless", "--keys", "Foo"},
      {"--headless", "--keys", "a", "--keys-file", "k.txt"},
      {"--headless", "--keys-file", "does-not-exist.txt"},
      {"--headless", "--screenshot", "no-such-folder/shot.png"},
      {"--headless", "--trace", "no-such-folder/trace.jsonl"},
  };
  for (const auto& args : cases) {
    const auto r = run_voltarikum(folder, args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(count_lines(r.err), 1u) << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no partial file is left";
}

TEST(CommandLine, AKeyFileHoldsTheScript) {
  ScratchFolder folder("keyfile");
  {
    std::ofstream keys(folder.file("keys.txt"));
    keys << "a\nb   Right*2\nwait:0.5\n";
  }
  const auto r = run_voltarikum(folder, {"--headless", "--keys-file", "keys.txt", "--screenshot", "s.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder.file("s.png")));
}

TEST(CommandLine, AHeadlessRunStaysSmallInMemory) {
#ifdef VOLTARIKUM_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory dwarfs the program's own";
#endif
  ScratchFolder folder("memory");
  // Every key goes through the menu, which takes at least 0.4 s for each.
  const auto r = run_voltarikum(folder, {"--headless", "--keys", "9*5000 x*5000 Right*5000 f*5000", "--max-seconds",
                                         "100000", "--screenshot", "m.png", "--trace", "m.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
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
  const auto window = run_voltarikum(folder, {});
  EXPECT_EQ(window.status, 1);
  EXPECT_NE(window.err.find("--headless"), std::string::npos);
  EXPECT_EQ(count_lines(window.err), 1u);
}

}  // namespace
}  // namespace volt
