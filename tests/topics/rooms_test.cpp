// Which rooms of the source may include which: topics -> shell -> platform. A topic includes no other topic and
// no host; the shell includes no topic; the platform only itself. What several topics use belongs in shell/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace volt {
namespace {

namespace fs = std::filesystem;

// The quoted includes of a source text, in order.
std::vector<std::string> quoted_includes(std::string_view text) {
  std::vector<std::string> found;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) continue;
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', word);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) found.push_back(line.substr(open + 1, close - open - 1));
  }
  return found;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first part of a path below src/, such as "topics" or "shell"; for a topic, its folder too.
std::string room_of(std::string_view path) {
  const std::size_t first = path.find('/');
  if (first == std::string_view::npos) return std::string(path);
  if (path.substr(0, first) != "topics") return std::string(path.substr(0, first));
  const std::size_t second = path.find('/', first + 1);
  return std::string(path.substr(0, second));
}

// What an include from the room may not reach; empty when it may.
std::string broken_rule(const std::string& from, const std::string& included) {
  const std::string to = room_of(included);
  if (from.starts_with("topics/")) {
    if (to.starts_with("topics/") && to != from) return "a topic includes another topic";
    if (to == "hosts" || to == "app") return "a topic includes a host or the program's main";
  }
  if (from == "shell" && (to.starts_with("topics") || to == "hosts" || to == "app"))
    return "the shell includes a topic, a host or the program's main";
  if (from == "platform" && to != "platform") return "the platform includes what lies above it";
  return {};
}

TEST(SourceRooms, TheRulesTellAForbiddenIncludeFromAnAllowedOne) {
  EXPECT_EQ(quoted_includes("#include <vector>\n#include \"shell/program.h\"\n  #  include \"topics/x/y.h\"\n"
                            "// #include \"topics/z.h\"\n"),
            (std::vector<std::string>{"shell/program.h", "topics/x/y.h"}));
  EXPECT_EQ(broken_rule("topics/power", "topics/power/power_values.h"), "");
  EXPECT_EQ(broken_rule("topics/power", "shell/sine_graph.h"), "");
  EXPECT_NE(broken_rule("topics/power", "topics/quantities/amplitude_page.h"), "");
  EXPECT_NE(broken_rule("topics/power", "hosts/common/shown_texts.h"), "");
  EXPECT_NE(broken_rule("shell", "topics/generation/generator_frame.h"), "");
  EXPECT_NE(broken_rule("platform", "shell/program.h"), "");
  EXPECT_EQ(broken_rule("app", "topics/power/power_page.h"), "");
}

TEST(SourceRooms, NoTopicIncludesAnotherTopicAndEveryRoomLooksOnlyDownwards) {
  const fs::path src = fs::path(VOLTARIKUM_SOURCE_DIR) / "src";
  int files = 0;
  for (const char* room : {"topics", "shell", "platform"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / room)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp" && extension != ".inc") continue;
      ++files;
      const std::string path = fs::relative(entry.path(), src).generic_string();
      const std::string from = room_of(path);
      for (const std::string& included : quoted_includes(read_text(entry.path()))) {
        const std::string rule = broken_rule(from, included);
        EXPECT_EQ(rule, "") << path << " includes " << included;
      }
    }
  }
  EXPECT_GT(files, 50) << "the sources were not found under " << src;
}

}  // namespace
}  // namespace volt
