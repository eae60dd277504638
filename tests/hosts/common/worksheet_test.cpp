// A lesson's worksheet: the steps two to a page in order, the solutions of covered steps after all of them, and a
// teacher's texts that can never become markup.

#include "hosts/common/worksheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/worksheet_read.h"

namespace volt {
namespace {

using testing::figures_of;
using testing::read_worksheet;
using testing::SheetFigure;

TEST(Worksheet, CoveredStepsKeepTheirPlaceAndTheirSolutionsComeAfterAllSteps) {
  const Lesson lesson = parse_lesson(
      "# Voltarikum-Stunde 1\nTitel: Blindwiderstände\n"
      "## Eins\nText: Erste Zeile\nText: Zweite Zeile\n"
      "## Zwei\nTasten: 5 a\nWerte: verdeckt\n"
      "## Drei\nTasten: 5 b\n"
      "## Vier\nTasten: 5 c\nWerte: verdeckt\nText: Rechnen Sie Z aus.\n"
      "## Fünf\nTasten: 8\n");
  const auto pages = read_worksheet(lesson_worksheet(lesson));
  const std::vector<SheetFigure> expected = {
      {"Schritt 1 von 5", "Eins", "01.png", {"Erste Zeile", "Zweite Zeile"}},
      {"Schritt 2 von 5", "Zwei", "02.png", {}},
      {"Schritt 3 von 5", "Drei", "03.png", {}},
      {"Schritt 4 von 5", "Vier", "04.png", {"Rechnen Sie Z aus."}},
      {"Schritt 5 von 5", "Fünf", "05.png", {}},
      {"Lösung zu Schritt 2 von 5", "Zwei", "02-loesung.png", {}},
      {"Lösung zu Schritt 4 von 5", "Vier", "04-loesung.png", {}},
  };
  EXPECT_EQ(figures_of(pages), expected);
  // Two a page; the solutions begin a page of their own under their heading.
  ASSERT_EQ(pages.size(), 4u);
  const std::vector<std::size_t> per_page = {pages[0].figures.size(), pages[1].figures.size(),
                                             pages[2].figures.size(), pages[3].figures.size()};
  EXPECT_EQ(per_page, (std::vector<std::size_t>{2, 2, 1, 2}));
  EXPECT_EQ(pages[0].heading, "Blindwiderstände");
  EXPECT_EQ(pages[1].heading, "");
  EXPECT_EQ(pages[3].heading, "Lösungen");
}

TEST(Worksheet, ALessonWithoutCoveredStepsHasNoSolutions) {
  const Lesson lesson = parse_lesson("# Voltarikum-Stunde 1\n## Eins\n## Zwei\n");
  const std::string html = lesson_worksheet(lesson);
  const auto pages = read_worksheet(html);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].heading, "") << "an untitled lesson has no heading";
  EXPECT_EQ(pages[0].figures.size(), 2u);
  EXPECT_EQ(html.find("Lösung"), std::string::npos);
  EXPECT_NE(html.find("<title>Voltarikum – Stunde</title>"), std::string::npos) << "a sheet has a title all the same";
}

// Titles and captions come from a teacher's file: whatever they hold is text on the sheet, in every place it
// appears (the page's title, headings, the pictures' descriptions, captions).
TEST(Worksheet, TheLessonsTextsAreEscapedEverywhere) {
  const std::string nasty = "<script>alert(1)</script>&amp;\"'<img src=x>";
  const Lesson lesson = parse_lesson("# Voltarikum-Stunde 1\nTitel: " + nasty + "\n## " + nasty.substr(0, 40) +
                                     "\nWerte: verdeckt\nText: " + nasty + "\n");
  const std::string html = lesson_worksheet(lesson);
  for (const char* markup : {"<script", "<img src=x", "alert(1)</script>", "&amp;\"", "'<"})
    EXPECT_EQ(html.find(markup), std::string::npos) << markup;
  const auto pages = read_worksheet(html);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].heading, nasty);
  const auto figures = figures_of(pages);
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].title, nasty.substr(0, 40));
  EXPECT_EQ(figures[0].caption, std::vector<std::string>{nasty});
  EXPECT_EQ(figures[1].title, nasty.substr(0, 40));
  EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;&amp;amp;&quot;&#39;&lt;img src=x&gt;</title>"),
            std::string::npos);
}

// The sheet stands on its own: opened from a folder or a school's platform it runs nothing and fetches nothing.
TEST(Worksheet, RunsNothingAndFetchesNothing) {
  const std::string html = lesson_worksheet(parse_lesson("# Voltarikum-Stunde 1\nTitel: T\n## Eins\nWerte: verdeckt\n"));
  for (const char* outside : {"<script", "<link", "http:", "https:", "url(", "@import", "<iframe", "<object", "//"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
}  // namespace volt
