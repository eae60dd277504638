// The gallery of the README and the user guide: each checked-in key script must still lead the program to its page,
// and its picture must still be the one the program draws, so the pictures change only when a page does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/lesson.h"
#include "platform/text/cp437.h"
#include "platform/text/font.h"
#include "platform/trace.h"
#include "support/png_read.h"
#include "support/run_binary.h"
#include "support/worksheet_read.h"

namespace volt {
namespace {

using testing::read_png;
using testing::run_voltarikum;
using testing::ScratchFolder;

// A key script docs/gallery/<name>.keys, its picture docs/images/<name>.png and a text only its page draws.
struct GalleryPicture {
  const char* name;
  const char* page_text;
};

const GalleryPicture gallery[] = {
    {"main-menu", "* Allgemeines:"},
    {"colour-page", "* Farbdarstellung in vollen Farben"},
    {"program-notes", "* Das Programm erklärt die Entstehung von Wechselspannungen"},
    {"printing-notes", "* VGA-Grafik: Das Programm läuft über Windows 98/95"},
    {"exit-question", "Wollen Sie das Programm wirklich verlassen"},
    {"single-phase-generator", "Erzeugung der sinusförmigen Wechselspannung"},
    {"three-phase-generator", "Erzeugung der Dreiphasen-Wechselspannung"},
    {"quantities-choice", "= c"},
    {"amplitude-frequency-phase", "phi(i2)=300°"},
    {"peak-rms-values", "Scheitelwert - Spitze-Spitze-Wert - Momentanwert - Effektivwert"},
    {"wavelength", "Die Wellenlänge von HF-Wellen in Leitungen"},
    {"current-voltage-rlc", "Strom und Spannung bei Widerstand - Spule - Kondensator"},
    {"reactance-choice", "XL+Xc/Berechnungen = c"},
    {"inductive-reactance", "Der induktive Blindwiderstand XL"},
    {"capacitive-reactance", "Der kapazitive Blindwiderstand Xc"},
    {"series-lc-resonance", "Die Reihenschaltung eines induktiven und eines kapazitiven"},
    {"series-circuits", "Reihenschaltungen von R - L  und  R - C"},
    {"series-circuits-guide", "Anleitung zur Darstellung der Zeigerbilder"},
    {"parallel-circuits", "Parallelschaltungen von R - L  und  R - C"},
    {"parallel-circuits-guide", "Merke auch: phi wird immer negativ gesetzt"},
    {"power", "Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung"},
};

const std::filesystem::path source_dir = VOLTARIKUM_SOURCE_DIR;

std::filesystem::path key_script(const std::string& name) { return source_dir / "docs" / "gallery" / (name + ".keys"); }
std::filesystem::path picture(const std::string& name) { return source_dir / "docs" / "images" / (name + ".png"); }

// Whether a graphics text or text-cell line of the trace contains the text (the expected texts need no JSON escapes).
bool trace_shows(const std::string& trace, const std::string& text) {
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const bool drawn = line.find("\"op\":\"text\"") != std::string::npos || line.find("\"op\":\"cell\"") != std::string::npos;
    const std::size_t field = line.find("\"text\":\"");
    if (drawn && field != std::string::npos && line.find(text, field) != std::string::npos) return true;
  }
  return false;
}

// Empty when the two pictures are the same pixel for pixel and in their palettes, else what differs.
std::string picture_difference(const testing::IndexedImage& made, const testing::IndexedImage& checked_in) {
  if (made.width != checked_in.width || made.height != checked_in.height) return "the size differs";
  if (made.palette.size() != checked_in.palette.size() ||
      !std::equal(made.palette.begin(), made.palette.end(), checked_in.palette.begin(),
                  [](const png_color& a, const png_color& b) {
                    return a.red == b.red && a.green == b.green && a.blue == b.blue;
                  }))
    return "the palette differs";
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < made.indices.size(); ++i)
    if (made.indices[i] != checked_in.indices[i] && differing++ == 0) first = i;
  if (differing == 0) return "";
  const std::size_t width = static_cast<std::size_t>(made.width);
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + "," +
         std::to_string(first / width) + ")";
}

// Names the picture in the messages of a failed case.
void PrintTo(const GalleryPicture& p, std::ostream* out) { *out << p.name; }

class GalleryPictures : public ::testing::TestWithParam<GalleryPicture> {};

TEST_P(GalleryPictures, TheKeyScriptReachesItsPageAndDrawsTheCheckedInPicture) {
  const std::string name = GetParam().name;
  ScratchFolder folder("gallery-" + name);
  // The same command line as scripts/make-gallery.sh, plus the trace.
  const auto r = run_voltarikum(folder, {"--headless", "--keys-file", key_script(name).string(), "--screenshot",
                                         "shot.png", "--trace", "trace.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(trace_shows(testing::slurp(folder.file("trace.jsonl")), GetParam().page_text))
      << key_script(name) << " no longer reaches the page that shows \"" << GetParam().page_text << "\"";
  const std::string difference = picture_difference(read_png(folder.file("shot.png")), read_png(picture(name).string()));
  EXPECT_EQ(difference, "") << picture(name) << " is not what " << key_script(name)
                            << " makes now; if the page was changed on purpose, run scripts/make-gallery.sh";
  // The default picture stays the file the gallery was made of, byte for byte.
  if (difference.empty()) {
    EXPECT_EQ(testing::slurp(folder.file("shot.png")), testing::slurp(picture(name))) << picture(name);
  }
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryPictures, ::testing::ValuesIn(gallery),
                         [](const ::testing::TestParamInfo<GalleryPicture>& param_info) {
                           std::string test_name = param_info.param.name;
                           std::replace(test_name.begin(), test_name.end(), '-', '_');
                           return test_name;
                         });

// Empty when the picture shows the program's pixels at scale x scale file pixels each, in the colours the indexed
// picture's palette gives them, else where it first does not.
std::string colour_difference(const testing::ColourImage& made, const testing::IndexedImage& screen, int scale) {
  if (made.width != screen.width * scale || made.height != screen.height * scale)
    return "the size is " + std::to_string(made.width) + "x" + std::to_string(made.height);
  const testing::ColourImage expected = testing::colour_image(screen);
  for (int y = 0; y < made.height; ++y)
    for (int x = 0; x < made.width; ++x)
      if (made.at(x, y) != expected.at(x / scale, y / scale))
        return "the pixel (" + std::to_string(x) + "," + std::to_string(y) + ") differs";
  return "";
}

// Empty when every scale x scale block of the indexed picture holds the one pixel value of the screen there, with
// the same palette.
std::string block_difference(const testing::IndexedImage& made, const testing::IndexedImage& screen, int scale) {
  if (made.width != screen.width * scale || made.height != screen.height * scale) return "the size differs";
  if (made.colour_type != PNG_COLOR_TYPE_PALETTE || made.bit_depth != 8) return "not an 8-bit indexed picture";
  if (made.palette.size() != screen.palette.size() ||
      !std::equal(made.palette.begin(), made.palette.end(), screen.palette.begin(),
                  [](const png_color& a, const png_color& b) {
                    return a.red == b.red && a.green == b.green && a.blue == b.blue;
                  }))
    return "the palette differs";
  for (int y = 0; y < made.height; ++y)
    for (int x = 0; x < made.width; ++x)
      if (made.at(x, y) != screen.at(x / scale, y / scale))
        return "the pixel (" + std::to_string(x) + "," + std::to_string(y) + ") differs";
  return "";
}

// The pictures for print: the SVG, as a renderer apart from the program draws it (librsvg), and the scaled PNG
// show the gallery picture's pixels exactly, at 1x and at 4x.
TEST_P(GalleryPictures, TheSvgAndTheScaledPngShowThePicturePixelForPixel) {
  const std::string name = GetParam().name;
  ScratchFolder folder("gallery-print-" + name);
  const testing::IndexedImage screen = read_png(picture(name).string());
  for (const int scale : {1, 4}) {
    const std::string at = " at " + std::to_string(scale) + "x";
    const std::string n = std::to_string(scale);
    const auto r = run_voltarikum(folder, {"--headless", "--keys-file", key_script(name).string(), "--picture-scale",
                                           n, "--screenshot", "shot.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = testing::slurp(folder.file("shot.svg"));
    EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
    EXPECT_LT(svg.size(), 250'000u) << "the SVG" << at;
    ASSERT_EQ(std::system(("rsvg-convert -o '" + folder.file("svg.png") + "' '" + folder.file("shot.svg") + "'").c_str()), 0)
        << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) renders the SVG";
    EXPECT_EQ(colour_difference(testing::read_colour_png(folder.file("svg.png")), screen, scale), "") << "the SVG" << at;
    if (scale == 1) continue;
    const auto p = run_voltarikum(folder, {"--headless", "--keys-file", key_script(name).string(), "--picture-scale",
                                           n, "--screenshot", "shot.png"});
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(block_difference(read_png(folder.file("shot.png")), screen, scale), "") << "the PNG" << at;
  }
}

TEST(Gallery, EveryKeyScriptHasAPictureAndARowInTheTable) {
  std::set<std::string> listed;
  for (const GalleryPicture& p : gallery) listed.insert(p.name);
  std::set<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir / "docs" / "gallery"))
    if (entry.path().extension() == ".keys") scripts.insert(entry.path().stem().string());
  EXPECT_EQ(scripts, listed) << "docs/gallery and the table of this test list different pictures";
  for (const std::string& name : scripts) EXPECT_TRUE(std::filesystem::exists(picture(name))) << picture(name);
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// A lesson of every gallery script, a step each: every step's picture is its gallery picture.
TEST(GalleryLesson, EveryStepShowsItsGalleryPicture) {
  ScratchFolder folder("gallery-lesson");
  std::string lesson = "# Voltarikum-Stunde 1\n";
  for (const GalleryPicture& p : gallery) {
    lesson += std::string("## ") + p.name + "\n";
    std::istringstream lines(testing::slurp(key_script(p.name)));
    for (std::string line; std::getline(lines, line);) lesson += "Tasten: " + line + "\n";
  }
  {
    std::ofstream(folder.file("gallery.stunde"), std::ios::binary) << lesson;
  }
  std::filesystem::create_directory(folder.file("pictures"));
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "gallery.stunde", "--screenshot-dir", "pictures"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t number = 0;
  for (const GalleryPicture& p : gallery) {
    const std::string shot = folder.file("pictures/" + lesson_step_name(++number) + ".png");
    EXPECT_EQ(picture_difference(read_png(shot), read_png(picture(p.name).string())), "") << "step " << number << ", " << p.name;
  }
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// The example lesson as the guide shows it.
std::string guide_lesson() {
  const std::string guide = testing::slurp(source_dir / "docs" / "Bedienung.md");
  const std::string begin = "<!-- Beispielstunde: Anfang -->\n```\n", end = "```\n<!-- Beispielstunde: Ende -->";
  const std::size_t from = guide.find(begin), to = guide.find(end);
  if (from == std::string::npos || to == std::string::npos) return "";
  return guide.substr(from + begin.size(), to - from - begin.size());
}

// The example lesson of the guide, as the guide shows it: every step is the picture of a --keys run of its keys, a
// step with covered values that of a --hide-values run, and its solution the plain one.
TEST(GuideLesson, TheExampleLessonPlaysAndEachStepIsItsKeysPicture) {
  const std::string text = guide_lesson();
  ASSERT_NE(text, "") << "the guide's example lesson between its markers";
  const Lesson lesson = parse_lesson(text);
  ScratchFolder folder("guide-lesson");
  {
    std::ofstream(folder.file("beispiel.stunde"), std::ios::binary) << text;
  }
  std::filesystem::create_directory(folder.file("bilder"));
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "beispiel.stunde", "--screenshot-dir", "bilder"});
  ASSERT_EQ(r.status, 0) << r.err;
  bool covers = false;
  for (std::size_t i = 0; i < lesson.steps.size(); ++i) {
    const auto plain = run_voltarikum(folder, {"--headless", "--keys", lesson.step_script(i), "--screenshot", "plain.png"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto hidden = run_voltarikum(
        folder, {"--headless", "--keys", lesson.step_script(i), "--hide-values", "--screenshot", "hidden.png"});
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const std::string name = folder.file("bilder/" + lesson_step_name(i + 1));
    const bool covered = lesson.steps[i].values == ValuesShown::covered;
    covers = covers || covered;
    const std::string expected = folder.file(covered ? "hidden.png" : "plain.png");
    EXPECT_EQ(picture_difference(read_png(name + ".png"), read_png(expected)), "")
        << lesson.steps[i].title;
    EXPECT_EQ(std::filesystem::exists(name + "-loesung.png"), covered) << lesson.steps[i].title;
    if (covered) {
      EXPECT_EQ(picture_difference(read_png(name + "-loesung.png"), read_png(folder.file("plain.png"))), "");
      EXPECT_NE(picture_difference(read_png(name + ".png"), read_png(name + "-loesung.png")), "") << "nothing covered";
    }
  }
  EXPECT_TRUE(covers) << "the guide's example shows a step with covered values";
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// A topic page of the gallery: how many computed values its picture covers, and texts of values the user sets
// there (each the start of a text the page draws), which stay in view.
struct CoveredPage {
  const char* name;
  std::size_t covers;
  std::vector<std::string> settings;
};

const CoveredPage covered_pages[] = {
    {"single-phase-generator", 0, {}},
    {"three-phase-generator", 0, {}},
    {"amplitude-frequency-phase", 0, {"U1=", "I1=", "phi(U1)=", "phi(I1)=", "U2=", "I2=", "phi(U2)=", "phi(i2)="}},
    {"peak-rms-values", 6, {"+û = ", "= 100V∙sin", " bei "}},
    {"wavelength", 0, {}},
    {"current-voltage-rlc", 0, {}},
    {"inductive-reactance", 2, {"UL=", "IL=", "phi(UL)=", "phi(IL)=", "= 1.00kHz", "= 159.2mH", "100.0V", "100.0mA"}},
    {"capacitive-reactance", 2,
     {"Uc=", "Ic=", "phi(Uc)=", "phi(Ic)=", "= 1.00kHz", "= 159.2nF", "100.0V", "100.0mA", "   2∙π∙"}},
    {"series-lc-resonance", 7, {"0.398kHz", " 500.0mH", " 500.0nF", "10.0V"}},
    {"series-circuits", 6, {"f = ", "Uges= ", "R = ", "L = ", "C = "}},
    {"series-circuits-guide", 6, {"f = ", "Uges= ", "R = ", "L = ", "C = "}},
    {"parallel-circuits", 14, {"f = ", "U = ", "R = ", "L = ", "C = "}},
    {"parallel-circuits-guide", 14, {"f = ", "U = ", "R = ", "L = ", "C = "}},
    {"power", 4, {"U=", "I=", "phi(U)=", "phi(I)="}},
};

// The number after "key": in a trace line.
int trace_number(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 3));
}

// The text of a trace line (only the escapes the program's texts can need).
std::string trace_text(const std::string& line) {
  std::string text;
  for (std::size_t i = line.find("\"text\":\"") + 8; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\') ++i;
    text += line[i];
  }
  return text;
}

// The cover records of a trace, right and bottom exclusive as TextBox is; and the trace without them.
std::vector<TextBox> covers_in(const std::string& trace, std::string* rest) {
  std::vector<TextBox> covers;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"op\":\"cover\"") == std::string::npos) {
      *rest += line + "\n";
      continue;
    }
    covers.push_back({trace_number(line, "x1"), trace_number(line, "y1"), trace_number(line, "x2") + 1,
                      trace_number(line, "y2") + 1});
  }
  return covers;
}

// Where each graphics text of the trace stands last, with the glyph cells it takes.
std::vector<std::pair<std::string, TextBox>> texts_in(const std::string& trace) {
  std::vector<std::pair<std::string, TextBox>> texts;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"op\":\"text\"") == std::string::npos) continue;
    const int font = trace_number(line, "font");
    const Font& f = builtin_font(font == 31   ? BuiltinFont::heading31
                                 : font == 32 ? BuiltinFont::small32
                                              : BuiltinFont::body35);
    const std::string text = trace_text(line);
    const int x = trace_number(line, "x"), y = trace_number(line, "y");
    int right = x;
    const int spacing = trace_number(line, "spacing");
    for_each_cp437_byte(text, [&](std::uint8_t code) { right += f.glyphs[code].width + spacing; });
    std::erase_if(texts, [&](const auto& t) { return t.second.left == x && t.second.top == y; });
    texts.push_back({text, TextBox{x, y, right, y + f.cell_height}});
  }
  return texts;
}

bool overlap(TextBox a, TextBox b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A lesson of every topic page's gallery script, each step with its values covered: the solution's picture and
// trace are the gallery's, the covered picture differs from it only inside the fields its trace names, and no value
// the user sets lies under one.
TEST(CoveredValues, EveryTopicPageCoversOnlyItsComputedValues) {
  ScratchFolder folder("covered-values");
  std::string lesson = "# Voltarikum-Stunde 1\n";
  for (const CoveredPage& p : covered_pages) {
    lesson += std::string("## ") + p.name + "\nWerte: verdeckt\n";
    std::istringstream lines(testing::slurp(key_script(p.name)));
    for (std::string line; std::getline(lines, line);) lesson += "Tasten: " + line + "\n";
  }
  {
    std::ofstream(folder.file("covered.stunde"), std::ios::binary) << lesson;
  }
  std::filesystem::create_directory(folder.file("out"));
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "covered.stunde", "--screenshot-dir", "out",
                                         "--trace-dir", "out"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t number = 0;
  for (const CoveredPage& p : covered_pages) {
    SCOPED_TRACE(p.name);
    const std::string name = folder.file("out/" + lesson_step_name(++number));
    const auto covered = read_png(name + ".png"), shown = read_png(name + "-loesung.png");
    EXPECT_EQ(picture_difference(shown, read_png(picture(p.name).string())), "") << "the solution is the plain picture";
    std::string trace;
    const std::vector<TextBox> covers = covers_in(testing::slurp(name + ".jsonl"), &trace);
    EXPECT_EQ(trace, testing::slurp(name + "-loesung.jsonl")) << "covering adds its records and changes no other";
    EXPECT_EQ(covers.size(), p.covers);
    std::size_t outside = 0;
    for (std::size_t i = 0; i < covered.indices.size(); ++i) {
      if (covered.indices[i] == shown.indices[i]) continue;
      const int x = static_cast<int>(i) % covered.width, y = static_cast<int>(i) / covered.width;
      outside += std::none_of(covers.begin(), covers.end(), [&](TextBox b) { return overlap(b, {x, y, x + 1, y + 1}); });
    }
    EXPECT_EQ(outside, 0u) << "pixels changed outside the covered fields";
    for (const TextBox& b : covers) {
      std::size_t changed = 0;
      for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
          changed += covered.indices[static_cast<std::size_t>(y * covered.width + x)] !=
                     shown.indices[static_cast<std::size_t>(y * covered.width + x)];
      EXPECT_GT(changed, 0u) << "a field at (" << b.left << "," << b.top << ") looks as it did";
    }
    const auto texts = texts_in(trace);
    for (const std::string& setting : p.settings) {
      const std::string bytes = to_cp437(setting);
      std::size_t seen = 0;
      for (const auto& [text, box] : texts) {
        if (!to_cp437(text).starts_with(bytes)) continue;
        ++seen;
        for (const TextBox& b : covers)
          EXPECT_FALSE(overlap(box, b)) << "\"" << text << "\" lies under the cover at (" << b.left << "," << b.top
                                        << ")";
      }
      EXPECT_GT(seen, 0u) << "no text begins with \"" << setting << "\"";
    }
  }
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// The worksheet of the guide's example lesson: every step's picture at its place with its number, title and caption,
// two a page under the lesson's title, and the solutions of covered steps after all steps.
TEST(GuideLesson, TheExampleLessonsWorksheetShowsEveryStepInOrder) {
  const std::string text = guide_lesson();
  ASSERT_NE(text, "") << "the guide's example lesson between its markers";
  const Lesson lesson = parse_lesson(text);
  ScratchFolder folder("guide-worksheet");
  {
    std::ofstream(folder.file("beispiel.stunde"), std::ios::binary) << text;
  }
  std::filesystem::create_directory(folder.file("bilder"));
  const auto r = run_voltarikum(folder, {"--headless", "--lesson", "beispiel.stunde", "--screenshot-dir", "bilder"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto pages = testing::read_worksheet(testing::slurp(folder.file("bilder/stunde.html")));
  const std::size_t count = lesson.steps.size();
  const std::string of = " von " + std::to_string(count);
  std::vector<testing::SheetFigure> steps, solutions;
  for (std::size_t i = 0; i < count; ++i) {
    const LessonStep& step = lesson.steps[i];
    steps.push_back({"Schritt " + std::to_string(i + 1) + of, step.title, lesson_step_name(i + 1) + ".png", step.caption});
    if (step.values == ValuesShown::covered)
      solutions.push_back(
          {"Lösung zu Schritt " + std::to_string(i + 1) + of, step.title, lesson_solution_name(i + 1) + ".png", {}});
  }
  std::vector<testing::SheetFigure> expected = steps;
  expected.insert(expected.end(), solutions.begin(), solutions.end());
  EXPECT_EQ(testing::figures_of(pages), expected);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.front().heading, lesson.title);
  const std::size_t step_pages = (count + 1) / 2;
  for (std::size_t p = 0; p < step_pages && p < pages.size(); ++p)
    EXPECT_EQ(pages[p].figures.size(), p + 1 < step_pages || count % 2 == 0 ? 2u : 1u) << "page " << p + 1;
  for (const auto& step : steps)
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("bilder/" + step.picture))) << step.picture;
}

}  // namespace
}  // namespace volt
