// What the page's reader hears: the texts on screen in reading order, each once, gone when covered or cleared.

#include "hosts/common/shown_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "support/program_run.h"
#include "topics/power/power_page.h"

namespace volt {
namespace {

using Lines = std::vector<ShownTexts::Line>;

ShownTexts::Line title(std::string text) { return {std::move(text), true}; }
ShownTexts::Line line(std::string text) { return {std::move(text), false}; }

// A screen followed by the reader, with the program's fonts.
struct ReadScreen {
  ReadScreen() {
    platform->set_trace(&shown);
    platform->set_graphics_mode();
    platform->register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
    platform->register_font(TextFont::label, builtin_font(BuiltinFont::small32));
    platform->register_font(TextFont::body, builtin_font(BuiltinFont::body35));
  }
  bool update() { return shown.update(platform->canvas().pixels()); }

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
         p.draw_text({300, 100}, 15, TextFont::body, "rechts");
         p.draw_text({20, 101}, 14, TextFont::body, "links");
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
         p.draw_line({40, 106}, {200, 106}, 4);
         p.draw_text({50, 150}, 15, TextFont::body, "bleibt");
         p.draw_text({50, 200}, 15, TextFont::body, "alt");
         p.clear_screen();
         p.draw_text({50, 250}, 15, TextFont::body, "neu");
       },
       {line("neu")}},
      {"a line of its own colour through a text leaves it readable; blanks, symbols and hidden texts are not read",
       [](Platform& p) {
         p.draw_text({50, 50}, 15, TextFont::body, "Achse");
         p.draw_line({40, 56}, {200, 56}, 15);
         p.draw_text({50, 100}, 15, TextFont::body, "     ");
         p.draw_text({50, 120}, 15, TextFont::body, "? \u2195 \u2191");
         p.fill_box({0, 200}, {639, 220}, 9);
         p.draw_text({50, 200}, 9, TextFont::body, "unsichtbar");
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
         p.draw_text({10, 300}, 15, TextFont::heading, std::string(glyph::circled_c) + "Kelb 10/00");
         p.draw_text({10, 320}, 15, TextFont::heading, "0 90 180 " + std::string(glyph::axis_arrow) + " t");
         p.draw_text({10, 340}, 15, TextFont::label, std::string("<").append(glyph::return_arrow).append("=Menü"));
         p.draw_text({10, 360}, 15, TextFont::body, "Señal");
       },
       {line("©Kelb 10/00"), line("0 90 180 → t"), line("<↵=Menü"), line("Señal")}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_after(c.draw), c.expected) << c.what;
}

TEST(ShownTexts, ChangesOnlyWhenTheScreenSTextsDo) {
  ReadScreen screen;
  Platform& p = *screen.platform;
  p.draw_text({50, 50}, 15, TextFont::body, "U=100V");
  EXPECT_TRUE(screen.update());
  EXPECT_FALSE(screen.update());
  p.draw_line({0, 300}, {639, 300}, 4);
  p.draw_text({50, 50}, 15, TextFont::body, "U=100V");
  EXPECT_FALSE(screen.update()) << "the same text drawn again";
  p.fill_box({0, 40}, {639, 80}, 0);
  p.draw_text({50, 50}, 15, TextFont::body, "U=101V");
  EXPECT_TRUE(screen.update());
  EXPECT_EQ(screen.shown.lines(), (Lines{line("U=101V")}));
}

// The whole program: the power page after a key shows its new values and none of the menu's or the old ones.
TEST(ShownTexts, ThePowerPageAfterAKeyReadsItsNewValues) {
  testing::ProgramRun run{MenuTable{{"8", run_power_topic}}};
  ShownTexts shown;
  run.record_trace = false;
  run.platform->set_trace(&shown);
  run.run("8 Right");
  shown.update(run.platform->canvas().pixels());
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
