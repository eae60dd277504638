// What the page's reader hears: the texts on screen in reading order, each once, gone when covered or cleared.

#include "hosts/common/shown_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "support/program_run.h"
#include "app/run.h"
#include "topics/power/power_page.h"

namespace volt {

void PrintTo(const ShownTexts::Line& line, std::ostream* out) {
  *out << (line.title ? "title " : "") << '"' << line.text << '"';
}

namespace {

using Lines = std::vector<ShownTexts::Line>;

ShownTexts::Line title(std::string text) { return {std::move(text), true}; }
ShownTexts::Line line(std::string text) { return {std::move(text), false}; }

// A screen followed by the reader, with the program's fonts.
struct ReadScreen {
  ReadScreen() {
    platform->set_trace(&shown);
    platform->set_graphics_mode();
    platform->register_font(31, builtin_font(BuiltinFont::heading31));
    platform->register_font(32, builtin_font(BuiltinFont::small32));
    platform->register_font(35, builtin_font(BuiltinFont::body35));
  }
  bool update() { return shown.update(platform->canvas().pixels(), platform->palette()); }

  testing::TestHost host;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(host);
  ShownTexts shown;
};

Lines lines_after(const std::function<void(Platform&)>& draw) {
  ReadScreen screen;
  draw(*screen.platform);
  screen.update();
  return screen.shown.lines();
}

TEST(ShownTexts, ReadsTheTextsOnScreenTopToBottomLeftToRightEachOnce) {
  struct Case {
    const char* what;
    std::function<void(Platform&)> draw;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"lines sorted by top, then by left; the top line is the title",
       [](Platform& p) {
         p.draw_text(100, 300, 15, 35, 1, "rechts");
         p.draw_text(101, 20, 14, 35, 1, "links");
         p.draw_text(2, 40, 15, 35, 1, ">>  Titel  <<");
         p.draw_cell_text(20, 1, 7, "unten");
       },
       {title(">> Titel <<"), line("links rechts"), line("unten")}},
      {"a text drawn again where it stands is there once",
       [](Platform& p) {
         for (int i = 0; i < 3; ++i) p.draw_text(50, 50, 15, 35, 1, "U=100V");
       },
       {line("U=100V")}},
      {"a new value where the old one began replaces it",
       [](Platform& p) {
         p.draw_text(50, 50, 15, 35, 1, "phi= 60°");
         p.fill_box(50, 50, 200, 70, 0);
         p.draw_text(50, 50, 15, 35, 1, "phi= 59°");
       },
       {line("phi= 59°")}},
      {"a box that clears a text, a drawing over it and a new screen take it away",
       [](Platform& p) {
         p.draw_text(50, 50, 15, 35, 1, "weg");
         p.fill_box(40, 45, 120, 70, 0);
         p.draw_text(100, 50, 15, 35, 1, "durchgestrichen");
         p.draw_line(40, 106, 200, 106, 4);
         p.draw_text(150, 50, 15, 35, 1, "bleibt");
         p.draw_text(200, 50, 15, 35, 1, "alt");
         p.clear_screen();
         p.draw_text(250, 50, 15, 35, 1, "neu");
       },
       {line("neu")}},
      {"a line of its own colour through a text leaves it readable; blanks, symbols and hidden texts are not read",
       [](Platform& p) {
         p.draw_text(50, 50, 15, 35, 1, "Achse");
         p.draw_line(40, 56, 200, 56, 15);
         p.draw_text(100, 50, 15, 35, 1, "     ");
         p.draw_text(120, 50, 15, 35, 1, "? \u2195 \u2191");
         p.fill_box(0, 200, 639, 220, 9);
         p.draw_text(200, 50, 9, 35, 1, "unsichtbar");
       },
       {line("Achse")}},
      {"cells printed and typed at the cursor run on as one line",
       [](Platform& p) {
         p.locate(10, 5);
         p.print_text("Wert: ", AfterPrint::stay);
         p.print_text("1", AfterPrint::stay);
         p.print_text("2", AfterPrint::stay);
         p.locate(12, 5);
         p.print_text("gelöscht", AfterPrint::stay);
         p.locate(12, 5);
         p.print_text("        ", AfterPrint::stay);
       },
       {line("Wert: 12")}},
      {"the fonts' own glyphs read as what they show, not as code page 437's pictures at their codes",
       [](Platform& p) {
         p.draw_text(300, 10, 15, 31, 1, std::string(glyph::circled_c) + "Kelb 10/00");
         p.draw_text(320, 10, 15, 31, 1, "0 90 180 " + std::string(glyph::axis_arrow) + " t");
         p.draw_text(340, 10, 15, 32, 1, std::string("<").append(glyph::return_arrow).append("=Menü"));
         p.draw_text(360, 10, 15, 35, 1, "Señal");
       },
       {line("©Kelb 10/00"), line("0 90 180 → t"), line("<↵=Menü"), line("Señal")}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_after(c.draw), c.expected) << c.what;
}

TEST(ShownTexts, ChangesOnlyWhenTheScreenSTextsDo) {
  ReadScreen screen;
  Platform& p = *screen.platform;
  p.draw_text(50, 50, 15, 35, 1, "U=100V");
  EXPECT_TRUE(screen.update());
  EXPECT_FALSE(screen.update());
  p.draw_line(0, 300, 639, 300, 4);
  p.draw_text(50, 50, 15, 35, 1, "U=100V");
  EXPECT_FALSE(screen.update()) << "the same text drawn again";
  p.fill_box(0, 40, 639, 80, 0);
  p.draw_text(50, 50, 15, 35, 1, "U=101V");
  EXPECT_TRUE(screen.update());
  EXPECT_EQ(screen.shown.lines(), (Lines{line("U=101V")}));
}

TEST(ShownTexts, ReadsPanelByPanelAndFormulasAsTheirPagesSayThem) {
  struct Case {
    const char* what;
    std::function<void(Platform&)> draw;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"a frame's line parts two columns; each is read top to bottom",
       [](Platform& p) {
         p.draw_line(320, 0, 320, 479, 15);
         p.draw_text(50, 10, 15, 35, 1, "links oben");
         p.draw_text(70, 10, 15, 35, 1, "links unten");
         p.draw_text(50, 330, 15, 35, 1, "rechts oben");
         p.draw_text(70, 330, 15, 35, 1, "rechts unten");
       },
       {line("links oben"), line("links unten"), line("rechts oben"), line("rechts unten")}},
      {"a box of its own colour is a panel, read where it begins; a line ending a pixel short closes it too",
       [](Platform& p) {
         p.draw_text(52, 10, 15, 35, 1, "U=100V");
         p.fill_box(200, 50, 400, 90, 14);
         p.draw_text(52, 210, 1, 35, 1, "im Kasten");
         p.draw_text(70, 210, 1, 35, 1, "auch im Kasten");
         p.draw_text(70, 10, 15, 35, 1, "phi= 60°");
         p.draw_line(0, 99, 639, 99, 15);
         p.draw_line(500, 101, 500, 479, 15);
         p.draw_text(300, 520, 15, 35, 1, "rechts");
         p.draw_text(300, 10, 15, 35, 1, "links");
       },
       {line("U=100V"), line("im Kasten"), line("auch im Kasten"), line("phi= 60°"), line("links"), line("rechts")}},
      {"a box cleared in a colour that looks like the page's background is no panel",
       [](Platform& p) {
         p.set_colour(15, 7);
         p.fill_box(0, 0, 639, 479, 0);
         p.fill_box(150, 40, 300, 80, 7);
         p.draw_text(50, 10, 15, 35, 1, "links");
         p.draw_text(50, 160, 15, 35, 1, "rechts");
       },
       {line("links rechts")}},
      {"a formula with a fraction bar reads as its page says it, once; other texts of its box are read",
       [](Platform& p) {
         p.draw_text(40, 30, 1, 32, 1, "UR");
         p.draw_text(48, 10, 1, 32, 1, "R =");
         p.draw_text(56, 32, 1, 32, 1, "I");
         p.draw_line(28, 52, 44, 52, 1);
         p.read_as(5, 38, 60, 70, "R gleich UR durch I");
         p.draw_text(62, 10, 1, 32, 1, "Merke");
         p.read_as(200, 200, 300, 300, "nichts zu lesen");
       },
       {line("R gleich UR durch I"), line("Merke")}},
      {"a graph's scale numbers are left out, the key caps' digits, section numbers and values are not",
       [](Platform& p) {
         for (int k = 0; k < 5; ++k) p.draw_text(40 + 16 * k, 2, 15, 32, 1, std::to_string(100 - 20 * k));
         p.draw_text(130, 20, 15, 32, 1, "0,25");
         p.draw_text(130, 60, 15, 31, 1, "┼ t/ms");
         p.draw_text(200, 5, 15, 31, 1, "2");
         p.draw_text(200, 30, 15, 32, 1, "U=100V");
         p.draw_text(466, 60, 15, 31, 1, "1=");
         p.draw_text(467, 80, 15, 32, 1, "1");
       },
       {line("→ t/ms"), line("2 U=100V"), line("1= 1")}},
      {"text cells of bare numbers in a column or a row of them are a scale; typed digits are not",
       [](Platform& p) {
         for (const auto& [row, text] : {std::pair(3, "+1"), std::pair(8, " 0"), std::pair(13, "-1")}) {
           p.locate(row, 24);
           p.print_text(text);
         }
         p.locate(9, 27);
         p.print_text("0        90        180");
         p.locate(20, 5);
         p.print_text("Wert: ", AfterPrint::stay);
         p.print_text("1", AfterPrint::stay);
         p.print_text("2", AfterPrint::stay);
         p.print_text("3", AfterPrint::stay);
       },
       {line("Wert: 123")}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_after(c.draw), c.expected) << c.what;
}

TEST(ShownTexts, ASpokenFormGoesWithItsTextsAndComesAgainWithTheNewValues) {
  ReadScreen screen;
  Platform& p = *screen.platform;
  auto formula = [&](const std::string& value) {
    p.fill_box(0, 30, 200, 80, 0);
    p.draw_text(40, 30, 1, 32, 1, value + "V");
    p.draw_text(48, 10, 1, 32, 1, "X =");
    p.draw_text(56, 30, 1, 32, 1, "1mA");
    p.draw_line(28, 52, 80, 52, 1);
  };
  formula("100");
  p.read_as(5, 38, 100, 70, "X gleich 100V durch 1mA");
  screen.update();
  EXPECT_EQ(screen.shown.lines(), (Lines{line("X gleich 100V durch 1mA")}));
  formula("101");
  screen.update();
  EXPECT_EQ(screen.shown.lines(), (Lines{line("101V"), line("X ="), line("1mA")}))
      << "the old words went with the value";
  p.read_as(5, 38, 100, 70, "X gleich 101V durch 1mA");
  screen.update();
  EXPECT_EQ(screen.shown.lines(), (Lines{line("X gleich 101V durch 1mA")}));
}

// Every page as the program draws it: its formulas as they are said, the values of its own panel on their lines,
// no scale numbers, and in the menu every choice with its key.
TEST(ShownTexts, EveryPageReadsItsFormulasAndValuesAsTheyAreMeant) {
  struct Case {
    std::string_view keys;
    std::vector<std::string> lines;       // lines read as they stand
    std::vector<std::string> never;       // nowhere in a line
    std::vector<std::string> never_line;  // no line is this
  };
  const std::vector<Case> cases = {
      {"",
       {"Programmende = <─┘", "Hinweise zum Programm = F1", "* Allgemeines: Farbauswahl = f"},
       {},
       {"Programmende"}},
      {"1 wait:3", {"Zeigerdarstellung :", "Beschreibung :"}, {"90 180", "+1"}, {"0", "-1"}},
      {"3 a", {"U1=100V I1= 80mA", "phi(U1)= 90° phi(I1)= 0°"}, {"80 ", " 90 180"}, {"100", "0"}},
      {"3 b",
       {"+û = 100V Uss = 200V", "Pmittel gleich Peff gleich ein halb mal Pmax",
        "Ueff Quadrat durch R gleich ein halb mal Umax Quadrat durch R",
        "Ueff gleich Umax durch Wurzel aus 2 gleich 0,707 mal Umax", "Scheitelwert oder Amplitude:"},
       {"80 Scheitelwert", "----", "0,25", "Umax²"}, {"Umax", "√2", "80", "1,0"}},
      {"3 c Enter", {"Lambda gleich c durch f",
                     "Wellenlänge Lambda gleich Ausbreitungsgeschwindigkeit v durch Frequenz f"}, {}, {"c", "f"}},
      {"4", {}, {}, {"60", "20"}},
      {"5 a", {"XL gleich UL durch IL gleich 100.0V durch 100.0mA gleich 1.00kΩ", "UL=100.0V", "IL=100.0mA"},
       {"= = =", "Bode-Diagramm XL ="}, {"1.6", ".8"}},
      {"5 a F5", {"XL gleich UL durch IL gleich 100.0V durch 100.0mA gleich 1.00kΩ", "= 1.07kHz = 149.2mH"},
       {"1.00kHz"}, {}},
      {"5 b", {"Xc gleich Uc durch Ic gleich 100.0V durch 100.0mA gleich 1.00kΩ",
               "Xc gleich 1 durch 2 mal Pi mal f mal C",
               "gleich 1 durch 2 mal Pi mal 1.00kHz mal 159.2nF gleich 1.00kΩ"}, {}, {"1", "Xc ="}},
      {"5 c", {"ILc gleich Uges durch XLc gleich 10.0V durch 0.00kΩ gleich unendlich mA"}, {}, {"ILc= = = oomA"}},
      {"6",
       {"R gleich UR durch I", "XL gleich UL durch I", "Z gleich Uges durch I",
        "Uges gleich Wurzel aus UR Quadrat plus UL Quadrat", "Z gleich Wurzel aus R Quadrat plus XL Quadrat",
        "sin phi gleich UL durch Uges gleich XL durch Z", "cos phi gleich UR durch Uges gleich R durch Z",
        "tan phi gleich UL durch UR gleich XL durch R", "Xc gleich Uc durch I",
        "Uges gleich Wurzel aus UR Quadrat plus Uc Quadrat", "tan phi gleich Uc durch UR gleich Xc durch R",
        "Z = 1.61kΩ phi= 51.5°"},
       {"UR²", "sin phi = ="}, {}},
      {"7",
       {"R gleich U durch IR", "Iges gleich Wurzel aus IR Quadrat plus IL Quadrat",
        "Y gleich Wurzel aus G Quadrat plus Bc Quadrat",
        "sin phi gleich IL durch Iges gleich BL durch YL gleich ZL durch XL",
        "tan phi gleich Ic durch IR gleich Bc durch G gleich R durch Xc"},
       {"IR²", "cos phi = ="}, {}},
      {"8",
       {"U=100V I=100mA", "phi(U)= 60° phi(I)= 0°",
        "Scheinleistung S = U * I in VA Es gilt auch: S gleich Wurzel aus P Quadrat plus Q Quadrat"},
       {"P² + Q²", "I=100mA Scheinleistung"}, {"100", "80", "-10", "8"}},
  };
  for (const Case& c : cases) {
    testing::ProgramRun run{program_pages()};
    ShownTexts shown;
    run.record_trace = false;
    run.platform->set_trace(&shown);
    run.run(c.keys);
    shown.update(run.platform->canvas().pixels(), run.platform->palette());
    std::vector<std::string> texts;
    for (const ShownTexts::Line& l : shown.lines()) texts.push_back(l.text);
    auto has_line = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    for (const std::string& l : c.lines) EXPECT_TRUE(has_line(l)) << c.keys << ": " << l;
    for (const std::string& l : c.never_line) EXPECT_FALSE(has_line(l)) << c.keys << ": " << l;
    for (const std::string& part : c.never) {
      for (const std::string& t : texts) EXPECT_EQ(t.find(part), std::string::npos) << c.keys << ": " << t;
    }
  }
}

// The whole program: the power page after a key shows its new values and none of the menu's or the old ones.
TEST(ShownTexts, ThePowerPageAfterAKeyReadsItsNewValues) {
  testing::ProgramRun run{MenuTable{{"8", run_power_topic}}};
  ShownTexts shown;
  run.record_trace = false;
  run.platform->set_trace(&shown);
  run.run("8 Right");
  shown.update(run.platform->canvas().pixels(), run.platform->palette());
  std::vector<std::string> texts;
  for (const ShownTexts::Line& l : shown.lines()) texts.push_back(l.text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(shown.lines().front(),
            title(">>>> Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung <<<<"));
  auto has = [&](const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("phi(U)= 59° phi(I)= 0°"));
  EXPECT_TRUE(has("P = S * cos(phiS) = 5.0VA * cos 59° = 5.0VA * 0.52 = 2.57W"));
  EXPECT_FALSE(has("60°")) << "the values before the key";
  EXPECT_FALSE(has("Entstehung")) << "the menu";
  for (const ShownTexts::Line& l : shown.lines()) EXPECT_EQ(l.title, &l == &shown.lines().front()) << l.text;
}

}  // namespace
}  // namespace volt
