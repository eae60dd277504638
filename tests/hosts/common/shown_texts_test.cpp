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

// Draws screens and checks the lines a reader gets from them. A ShownTexts is set as the
// platform's trace and follows the drawing; update, given the canvas's pixels and palette, brings
// its lines up to date, and lines() hands them out. The first tests draw by hand on a small
// screen, the last two run program pages from a key script and look for lines or parts of lines.
// PrintTo stands outside the unnamed namespace because googletest finds it by argument-dependent
// lookup in the namespace of Line; inside, a failure would not be printed through it.
void PrintTo(const ShownTexts::Line& line, std::ostream* out) {
  *out << (line.title ? "title " : "") << '"' << line.text << '"';
}

namespace {

using Lines = std::vector<ShownTexts::Line>;

// The second value is the title flag, which PrintTo shows as a word in front of the quoted text.
ShownTexts::Line title(std::string text) { return {std::move(text), true}; }
ShownTexts::Line line(std::string text) { return {std::move(text), false}; }

// A screen followed by the reader, with the program's fonts.
struct ReadScreen {
  // The body runs after all members are constructed, so the address of shown is valid here
  // although shown is declared last. The trace is attached before the mode and the fonts are set,
  // so no call after that passes it by.
  ReadScreen() {
    platform->set_trace(&shown);
    platform->set_graphics_mode();
    platform->register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
    platform->register_font(TextFont::label, builtin_font(BuiltinFont::small32));
    platform->register_font(TextFont::body, builtin_font(BuiltinFont::body35));
  }
  // Returns whether the lines differ from those of the call before, as the test of changes below
  // relies on. It works on the pixels as they stand, so it has to come after the drawing.
  bool update() { return shown.update(platform->canvas().pixels(), platform->palette()); }

  testing::TestHost host;
  // Constructed from host, which therefore has to stay declared above it: members are initialised
  // in the order of their declaration.
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(host);
  ShownTexts shown;
};

// Each call gets a screen of its own, so no case sees the texts of another. The single update
// comes after all drawing, so a case tests the final state and not the steps to it. The lines are
// returned by value and outlive the screen.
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
         // Drawn before "links" and one pixel higher, yet read after it: tops of 100 and 101 count
         // as one line, and within a line the left edge decides, 20 before 300.
         p.draw_text({300, 100}, 15, TextFont::body, "rechts");
         p.draw_text({20, 101}, 14, TextFont::body, "links");
         // The double blanks come out as single ones. At y 2 this is the title; the topmost text
         // of other cases, at y 50, is expected as an ordinary line.
         p.draw_text({40, 2}, 15, TextFont::body, ">>  Titel  <<");
         p.draw_cell_text(20, 1, 7, "unten");
       },
       {title(">> Titel <<"), line("links rechts"), line("unten")}},
      {"a text drawn again where it stands is there once",
       [](Platform& p) {
         for (int i = 0; i < 3; ++i) p.draw_text({50, 50}, 15, TextFont::body, "U=100V");
       },
       {line("U=100V")}},
      {"a new value where the old one began replaces it",
       [](Platform& p) {
         p.draw_text({50, 50}, 15, TextFont::body, "phi= 60°");
         p.fill_box({50, 50}, {200, 70}, 0);
         p.draw_text({50, 50}, 15, TextFont::body, "phi= 59°");
       },
       {line("phi= 59°")}},
      {"a box that clears a text, a drawing over it and a new screen take it away",
       [](Platform& p) {
         p.draw_text({50, 50}, 15, TextFont::body, "weg");
         p.fill_box({40, 45}, {120, 70}, 0);
         p.draw_text({50, 100}, 15, TextFont::body, "durchgestrichen");
         // Colour 4 runs through letters drawn in 15 and changes their pixels, which takes the
         // text away. The next case draws such a line in the text's own colour, and the text
         // stays.
         p.draw_line({40, 106}, {200, 106}, 4);
         p.draw_text({50, 150}, 15, TextFont::body, "bleibt");
         p.draw_text({50, 200}, 15, TextFont::body, "alt");
         // Takes "bleibt" and "alt" together, so only what is drawn after it is left.
         p.clear_screen();
         p.draw_text({50, 250}, 15, TextFont::body, "neu");
       },
       {line("neu")}},
      {"a line of its own colour through a text leaves it readable; blanks, symbols and hidden texts are not read",
       [](Platform& p) {
         p.draw_text({50, 50}, 15, TextFont::body, "Achse");
         // Text and line are both colour 15, so every pixel of the letters still has the colour it
         // was drawn in.
         p.draw_line({40, 56}, {200, 56}, 15);
         p.draw_text({50, 100}, 15, TextFont::body, "     ");
         p.draw_text({50, 120}, 15, TextFont::body, "? \u2195 \u2191");
         p.fill_box({0, 200}, {639, 220}, 9);
         // Colour 9 on a box of colour 9: the text is drawn, but nothing of it can be seen.
         p.draw_text({50, 200}, 9, TextFont::body, "unsichtbar");
       },
       {line("Achse")}},
      {"cells printed and typed at the cursor run on as one line",
       [](Platform& p) {
         p.locate(10, 5);
         // AfterPrint::stay leaves the cursor behind the printed text, so "1" and "2" follow
         // directly and the three prints make one line.
         p.print_text("Wert: ", AfterPrint::stay);
         p.print_text("1", AfterPrint::stay);
         p.print_text("2", AfterPrint::stay);
         p.locate(12, 5);
         p.print_text("gelöscht", AfterPrint::stay);
         // Back to where "gelöscht" began: the eight blanks cover its eight letters cell by cell,
         // and the row is read no more.
         p.locate(12, 5);
         p.print_text("        ", AfterPrint::stay);
       },
       {line("Wert: 12")}},
      {"the fonts' own glyphs read as what they show, not as code page 437's pictures at their codes",
       [](Platform& p) {
         // The glyph constants give codes at which these fonts have pictures of their own. The
         // reader must name the picture, here ©, → and ↵, so the font of a text matters as well as
         // its characters.
         p.draw_text({10, 300}, 15, TextFont::heading, std::string(glyph::circled_c) + "Kelb 10/00");
         p.draw_text({10, 320}, 15, TextFont::heading, "0 90 180 " + std::string(glyph::axis_arrow) + " t");
         p.draw_text({10, 340}, 15, TextFont::label, std::string("<").append(glyph::return_arrow).append("=Menü"));
         p.draw_text({10, 360}, 15, TextFont::body, "Señal");
       },
       {line("©Kelb 10/00"), line("0 90 180 → t"), line("<↵=Menü"), line("Señal")}},
  };
  // Whole lists are compared, so a line too many, a missing one or a changed order fails as well
  // as a wrong text.
  for (const Case& c : cases) EXPECT_EQ(lines_after(c.draw), c.expected) << c.what;
}

TEST(ShownTexts, ChangesOnlyWhenTheScreenSTextsDo) {
  ReadScreen screen;
  Platform& p = *screen.platform;
  p.draw_text({50, 50}, 15, TextFont::body, "U=100V");
  EXPECT_TRUE(screen.update());
  EXPECT_FALSE(screen.update());
  // Neither this line nor the redrawn text touches what can be read, so update has to return false
  // although there was drawing since the last call.
  p.draw_line({0, 300}, {639, 300}, 4);
  p.draw_text({50, 50}, 15, TextFont::body, "U=100V");
  EXPECT_FALSE(screen.update()) << "the same text drawn again";
  p.fill_box({0, 40}, {639, 80}, 0);
  p.draw_text({50, 50}, 15, TextFont::body, "U=101V");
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
         // Without this line the texts at y 50 would be read together, as "links rechts" is in the
         // test of reading order. It runs the full height and so makes two panels, the left one
         // read to its end first.
         p.draw_line({320, 0}, {320, 479}, 15);
         p.draw_text({10, 50}, 15, TextFont::body, "links oben");
         p.draw_text({10, 70}, 15, TextFont::body, "links unten");
         p.draw_text({330, 50}, 15, TextFont::body, "rechts oben");
         p.draw_text({330, 70}, 15, TextFont::body, "rechts unten");
       },
       {line("links oben"), line("links unten"), line("rechts oben"), line("rechts unten")}},
      {"a box of its own colour is a panel, read where it begins; a line ending a pixel short closes it too",
       [](Platform& p) {
         p.draw_text({10, 52}, 15, TextFont::body, "U=100V");
         // The box begins at y 50, so its turn comes after "U=100V" and before "phi= 60°". Both
         // its lines are read in one go, although the second stands at y 70, level with "phi=
         // 60°".
         p.fill_box({200, 50}, {400, 90}, 14);
         p.draw_text({210, 52}, 1, TextFont::body, "im Kasten");
         p.draw_text({210, 70}, 1, TextFont::body, "auch im Kasten");
         p.draw_text({10, 70}, 15, TextFont::body, "phi= 60°");
         p.draw_line({0, 99}, {639, 99}, 15);
         // Begins at y 101 under a line at y 99, which leaves one row open. The area still counts
         // as closed, so "links" and "rechts", both at y 300, are two lines and not one.
         p.draw_line({500, 101}, {500, 479}, 15);
         p.draw_text({520, 300}, 15, TextFont::body, "rechts");
         p.draw_text({10, 300}, 15, TextFont::body, "links");
       },
       {line("U=100V"), line("im Kasten"), line("auch im Kasten"), line("phi= 60°"), line("links"), line("rechts")}},
      {"a box cleared in a colour that looks like the page's background is no panel",
       [](Platform& p) {
         p.set_colour(15, 7);
         p.fill_box({0, 0}, {639, 479}, 0);
         // The page is filled with 0 and the box with 7, different numbers that look alike here.
         // Looks decide, so the box parts nothing and both texts make one line.
         p.fill_box({150, 40}, {300, 80}, 7);
         p.draw_text({10, 50}, 15, TextFont::body, "links");
         p.draw_text({160, 50}, 15, TextFont::body, "rechts");
       },
       {line("links rechts")}},
      {"a formula with a fraction bar reads as its page says it, once; other texts of its box are read",
       [](Platform& p) {
         p.draw_text({30, 40}, 1, TextFont::label, "UR");
         p.draw_text({10, 48}, 1, TextFont::label, "R =");
         p.draw_text({32, 56}, 1, TextFont::label, "I");
         p.draw_line({28, 52}, {44, 52}, 1);
         // Stands for the pieces drawn in this rectangle: "UR", "R =" and "I" are replaced by one
         // spoken line. "Merke" lies in the rectangle too, drawn after this call, and keeps a line
         // of its own. The second read_as covers no text and must add no line.
         p.read_as({5, 38}, {60, 70}, "R gleich UR durch I");
         p.draw_text({10, 62}, 1, TextFont::label, "Merke");
         p.read_as({200, 200}, {300, 300}, "nichts zu lesen");
       },
       {line("R gleich UR durch I"), line("Merke")}},
      {"a graph's scale numbers are left out, the key caps' digits, section numbers and values are not",
       [](Platform& p) {
         // Sets 100, 80, 60, 40 and 20 below each other, 16 pixels apart: a column of bare
         // numbers, which is left out as a whole.
         for (int k = 0; k < 5; ++k) p.draw_text({2, 40 + 16 * k}, 15, TextFont::label, std::to_string(100 - 20 * k));
         p.draw_text({20, 130}, 15, TextFont::label, "0,25");
         p.draw_text({60, 130}, 15, TextFont::heading, "┼ t/ms");
         // A bare number too, but it is kept in front of "U=100V" on its line, as the "1" behind
         // "1=" is further down.
         p.draw_text({5, 200}, 15, TextFont::heading, "2");
         p.draw_text({30, 200}, 15, TextFont::label, "U=100V");
         p.draw_text({60, 466}, 15, TextFont::heading, "1=");
         p.draw_text({80, 467}, 15, TextFont::label, "1");
       },
       {line("→ t/ms"), line("2 U=100V"), line("1= 1")}},
      {"text cells of bare numbers in a column or a row of them are a scale; typed digits are not",
       [](Platform& p) {
         // A sign or a leading blank does not keep a number from being bare: the three stand in
         // column 24 and are dropped as a scale.
         for (const auto& [row, text] : {std::pair(3, "+1"), std::pair(8, " 0"), std::pair(13, "-1")}) {
           p.locate(row, 24);
           p.print_text(text);
         }
         p.locate(9, 27);
         // One print holding three numbers is a scale just as separate prints are.
         p.print_text("0        90        180");
         p.locate(20, 5);
         p.print_text("Wert: ", AfterPrint::stay);
         // Each digit is printed by itself, as typing does it, but follows "Wert: " without a gap
         // and so belongs to that line.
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
  // The wiped box encloses the rectangle given to read_as below, so each call removes the old
  // pieces and the words that stood for them before it draws the new ones.
  auto formula = [&](const std::string& value) {
    p.fill_box({0, 30}, {200, 80}, 0);
    p.draw_text({30, 40}, 1, TextFont::label, value + "V");
    p.draw_text({10, 48}, 1, TextFont::label, "X =");
    p.draw_text({30, 56}, 1, TextFont::label, "1mA");
    p.draw_line({28, 52}, {80, 52}, 1);
  };
  formula("100");
  p.read_as({5, 38}, {100, 70}, "X gleich 100V durch 1mA");
  screen.update();
  EXPECT_EQ(screen.shown.lines(), (Lines{line("X gleich 100V durch 1mA")}));
  formula("101");
  screen.update();
  // With no spoken form the pieces are read by themselves. Their tops at 40, 48 and 56 lie far
  // enough apart for three lines, unlike the single pixel in the test of reading order.
  EXPECT_EQ(screen.shown.lines(), (Lines{line("101V"), line("X ="), line("1mA")}))
      << "the old words went with the value";
  // Nothing is drawn again: read_as applies to the texts already standing in its rectangle.
  p.read_as({5, 38}, {100, 70}, "X gleich 101V durch 1mA");
  screen.update();
  EXPECT_EQ(screen.shown.lines(), (Lines{line("X gleich 101V durch 1mA")}));
}

// Every page as the program draws it: its formulas as they are said, the values of its own panel on their lines,
// no scale numbers, and in the menu every choice with its key.
TEST(ShownTexts, EveryPageReadsItsFormulasAndValuesAsTheyAreMeant) {
  // The two kinds of forbidden text differ in strictness. For "3 a" the number "100" may not be a
  // line by itself, but "U1=100V I1= 80mA" rightly contains it, so it belongs in never_line; in
  // never it would fail the page.
  struct Case {
    // The key script handed to run; the empty one leaves the program at its menu.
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
    // The run's own recording is switched off and shown takes the trace, both before the first
    // key, so that it follows the pages from the start.
    run.record_trace = false;
    run.platform->set_trace(&shown);
    run.run(c.keys);
    shown.update(run.platform->canvas().pixels(), run.platform->palette());
    std::vector<std::string> texts;
    for (const ShownTexts::Line& l : shown.lines()) texts.push_back(l.text);
    // Compares whole lines, so a value that was joined to a neighbour by mistake is not found.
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
  // The menu holds just the power topic, under key 8. "Right" then takes the angle from 60° to
  // 59°.
  testing::ProgramRun run{MenuTable{{"8", run_power_topic}}};
  ShownTexts shown;
  run.record_trace = false;
  run.platform->set_trace(&shown);
  run.run("8 Right");
  shown.update(run.platform->canvas().pixels(), run.platform->palette());
  std::vector<std::string> texts;
  for (const ShownTexts::Line& l : shown.lines()) texts.push_back(l.text);
  // Must stop the test, since front() on an empty list is undefined.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(shown.lines().front(),
            title(">>>> Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung <<<<"));
  auto has = [&](const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("phi(U)= 59° phi(I)= 0°"));
  // The printed 5.0 times 0.52 would be 2.60. The result fits the finer cosine of 59°, about
  // 0.515, so it cannot be recomputed from the figures in the line.
  EXPECT_TRUE(has("P = S * cos(phiS) = 5.0VA * cos 59° = 5.0VA * 0.52 = 2.57W"));
  EXPECT_FALSE(has("60°")) << "the values before the key";
  EXPECT_FALSE(has("Entstehung")) << "the menu";
  // The first line, and no other, is the title. Comparing addresses needs lines() to refer to the
  // same list at each call; with copies they would never match.
  for (const ShownTexts::Line& l : shown.lines()) EXPECT_EQ(l.title, &l == &shown.lines().front()) << l.text;
}

}  // namespace
}  // namespace volt
