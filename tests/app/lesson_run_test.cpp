// The headless lesson's worksheet: written beside the steps' pictures, naming them in order, or not written at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/common/lesson.h"
#include "support/run_binary.h"
#include "support/worksheet_read.h"

namespace volt {
namespace {

using testing::figures_of;
using testing::read_worksheet;
using testing::run_voltarikum;
using testing::ScratchFolder;
using testing::slurp;

// Runs the program on a lesson file in a scratch folder and judges it by exit status, stderr and
// the files it leaves. Both tests use the same three-step lesson. The first reads the finished
// sheet back and compares the pictures it names with those on disk; the second blocks the sheet's
// path in two ways and expects the folder unchanged.
const std::string covered_lesson =
    "# Voltarikum-Stunde 1\n"
    "Titel: Blindwiderstände & Resonanz\n"
    "## Die Spule\nTasten: 5 a\n"
    "## Der Kondensator\nTasten: 5 b Right*3\nWerte: verdeckt\nText: Wie groß ist Xc?\n"
    "## Die Leistung\nTasten: 8\n";

// The stream is a temporary, closed at the end of the statement, so the content is on disk before
// the program starts. Binary mode keeps the bytes equal to what slurp reads back.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(LessonRun, WritesTheWorksheetBesideThePicturesItNames) {
  ScratchFolder folder("worksheet");
  write_file(folder.file("l.stunde"), covered_lesson);
  std::filesystem::create_directory(folder.file("bilder"));
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "l.stunde", "--screenshot-dir", "bilder"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto pages = read_worksheet(slurp(folder.file("bilder/stunde.html")));
  std::vector<std::string> pictures;
  for (const auto& figure : figures_of(pages)) pictures.push_back(figure.picture);
  // Three steps give 01 to 03. Only the second has "Werte: verdeckt", so it alone gets a solution
  // picture, which comes last because the solutions follow all steps.
  EXPECT_EQ(pictures, (std::vector<std::string>{"01.png", "02.png", "03.png", "02-loesung.png"}));
  // Stops here on an empty sheet, since front() and back() below need at least one page.
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.front().heading, "Blindwiderstände & Resonanz");
  EXPECT_EQ(pages.back().heading, "Lösungen");
  for (const std::string& name : pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("bilder/" + name))) << name;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("bilder")))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

// A sheet that cannot be written is known before any step runs: one line, status 2, no picture, and a lesson is
// never replaced by its own worksheet.
TEST(LessonRun, AWorksheetThatCannotBeWrittenWritesNothing) {
  ScratchFolder folder("worksheet-unwritable");
  write_file(folder.file("l.stunde"), covered_lesson);
  // A folder under the sheet's own name blocks the file whatever the user's permissions, even for
  // root.
  std::filesystem::create_directories(folder.file("bilder/stunde.html"));
  const auto taken = run_voltarikum(folder, {"--headless", "--lesson", "l.stunde", "--screenshot-dir", "bilder"});
  EXPECT_EQ(taken.status, 2);
  EXPECT_EQ(std::count(taken.err.begin(), taken.err.end(), '\n'), 1) << taken.err;
  // The one entry is the blocking folder itself; a single picture would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("bilder")), {}), 1) << "no picture is written";

  std::filesystem::create_directory(folder.file("andere"));
  // The lesson takes the name the sheet gets in the picture folder, so input and output are one
  // path.
  write_file(folder.file("andere/stunde.html"), covered_lesson);
  const auto itself = run_voltarikum(folder, {"--headless", "--lesson", "andere/stunde.html", "--screenshot-dir", "andere"});
  EXPECT_EQ(itself.status, 2);
  EXPECT_EQ(itself.err, "voltarikum: the worksheet andere/stunde.html would replace the lesson\n");
  EXPECT_EQ(slurp(folder.file("andere/stunde.html")), covered_lesson);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("andere")), {}), 1);
}

}  // namespace
}  // namespace volt
