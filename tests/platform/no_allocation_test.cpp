// The innermost paths of the platform (pixels, lines, fills, graphics text, text cells, drawing macros and the
// event check) take no memory from the heap once warmed up: pages call them thousands of times a pass. The whole
// test binary counts its allocations; the count is looked at only while a test holds it armed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/text/font.h"
#include "support/test_host.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// The replaced new takes its blocks from malloc, so free is the matching release; GCC cannot see that when the
// sanitizers inline its own delete into callers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace volt {
namespace {

// Counts the allocations of one call of `step`.
long allocations_of(const std::function<void()>& step) {
  allocations = 0;
  counting = true;
  step();
  counting = false;
  return allocations;
}

class NoAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p->set_graphics_mode();
    p->register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
    p->register_font(TextFont::label, builtin_font(BuiltinFont::small32));
    p->register_font(TextFont::body, builtin_font(BuiltinFont::body35));
  }

  testing::TestHost host;
  std::unique_ptr<Platform> p = testing::make_platform(host);
};

TEST_F(NoAllocationTest, DrawingTextAndMacrosAllocateNothingOnceWarm) {
  struct Step {
    std::string_view what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"set_pixel and erase_pixel", [&] {
         for (int i = 0; i < 2000; ++i) p->set_pixel({i % 640, i / 640 + 0.5}, 14);
         for (int i = 0; i < 2000; ++i) p->erase_pixel({i % 640, i / 640});
       }},
      {"lines, boxes, circles, arcs", [&] {
         p->draw_line({0, 0}, {639, 479}, 12);
         p->draw_line({10, 50}, {600, 50}, 7, dotted_line);
         p->draw_box({5, 5}, {300, 200}, 3);
         p->fill_box({20, 20}, {120, 90}, 9);
         p->draw_circle({320, 240}, 75, 6);
         p->draw_arc({320, 240}, 120, 5, 0.3, 2.9);
       }},
      {"flood fill", [&] {
         p->draw_circle({90, 360}, 32, 15);
         p->flood_fill({90, 370}, 2, 15);
         p->flood_fill({90, 370}, 0, 15);
       }},
      {"draw_text of long lines in every font", [&] {
         p->draw_text({10, 100}, 15, TextFont::body, "Wechselstromkenngrößen: Amplitude, Frequenz und Phasenlage..");
         p->draw_text({70, 2}, 15, TextFont::heading, " >>>>>                 Voltarikum                 <<<<< ");
         p->draw_text({10, 200}, 14, TextFont::label, "Frequenz f = Anzahl der Schwingungen pro Sekunde in 1/s = Hz");
       }},
      {"text cells", [&] {
         p->draw_cell_text(23, 3, 15, "* Farbdarstellung in vollen Farben                            =  RETURN = <─┘");
         p->locate(9, 27);
         p->print_text("0        90        180          270        360 ─→t/°");
       }},
      {"drawing macros with values", [&] {
         p->draw_macro("BM90,120");
         p->draw_macro("TA=R=", {37.5, 80});
         p->draw_macro("TA=C6BU7R26D14L52U14R26D14BU7BR7P12,6BL14P10,6", {-53});
         p->draw_macro("C=TA0BU5BR38ND20R30D10L30U5BR20BR10ND15BL65", {7});
       }},
      {"event checks", [&] {
         for (int i = 0; i < 5000; ++i) p->check_events();
       }},
  };
  for (const Step& step : steps) step.run();  // warm-up: the flood fill's list of spans grows once
  for (const Step& step : steps) EXPECT_EQ(allocations_of(step.run), 0) << step.what;
  // The count itself works: a call of operator new is never left out by the compiler.
  EXPECT_EQ(allocations_of([] { ::operator delete(::operator new(16)); }), 1);
}

}  // namespace
}  // namespace volt
