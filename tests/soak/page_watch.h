#pragma once
// A trace sink that keeps no records, so it can watch a run of any length: which pages were shown (by a text
// only that page draws), whether a number display ever showed "nan" or "inf", and whether the tick numbers
// ever went backwards.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/trace.h"

namespace volt::testing {

// What the program asks for once a page has drawn its mark.
enum class Prompt { none, menu_key, page_letter, dialog_key, number, answer };

// A page, known by a text it alone draws: graphics text (at a place, when x is given) or a text cell.
struct PageMark {
  std::string_view name;
  std::string_view text;  // UTF-8; the drawn text starts with it
  bool cell = false;
  int x = -1;  // with y, or row with column for a cell
  int y = -1;
  Prompt prompt = Prompt::none;
};

inline constexpr auto page_marks = std::to_array<PageMark>({
    {"main menu", " >>>>>                 Voltarikum", false, -1, -1, Prompt::menu_key},
    {"unknown-key question", "Auswahl", true, 4, 52},
    {"program notes (F1)", "-> Weiter mit beliebiger Taste !"},
    {"printing notes (F2)", "--> Weiter mit beliebiger Taste !"},
    {"colour page (f)", "* Farbdarstellung in vollen Farben", true},
    {"exit question (Enter)", "Wollen Sie das Programm wirklich verlassen", true, -1, -1, Prompt::answer},
    {"single-phase generator (1)", ">>>>>   Erzeugung der sinusförmigen"},
    {"three-phase generator (2)", ">>>>>   Erzeugung der Dreiphasen"},
    {"generator repeat question", "nochmals n/j", false, -1, -1, Prompt::page_letter},
    {"quantities choice (3)", "= a", false, 350, 96, Prompt::page_letter},
    // The second signals are the deepest part of the program, so their page is asked for F10.
    {"amplitude, frequency, phase (3 a)", ">>>>  Wechselstromkenngrößen: Amplitude", false, -1, -1,
     Prompt::dialog_key},
    {"second-signal dialog (3 a F10)", "U2 =", false, 305, 437, Prompt::number},
    {"phase of U2 asked", "phi(u2) =", false, 305, 437, Prompt::number},
    {"I2 asked", "I2 =", false, 305, 437, Prompt::number},
    {"phase of I2 asked", "phi(i2) =", false, 305, 437, Prompt::number},
    {"second signal drawn (3 a F10 ...)", "phi(i2)="},
    {"peak and rms values (3 b)", "   >>>>  Scheitelwert"},
    {"wavelength (3 c)", " >>>>> Die Wellenlänge"},
    {"R, L and C (4)", ">>>>   Strom und Spannung bei Widerstand"},
    {"reactance choice (5)", "XL = a", false, -1, -1, Prompt::page_letter},
    {"XL (5 a)", ">>>>  Der induktive Blindwiderstand"},
    {"Xc (5 b)", ">>>>  Der kapazitive Blindwiderstand"},
    {"series L-C (5 c)", ">>>>   Die Reihenschaltung eines induktiven"},
    {"series R-L, R-C (6)", "   >>>>            Reihenschaltungen"},
    {"parallel R-L, R-C (7)", "   >>>>          Parallelschaltungen"},
    {"circuit guide (6/7 F10)", "--> weiter mit RETURN"},
    {"power (8)", ">>>>  Wechselstromleistungen"},
});
// Marks that no single text shows: the restart of key "5", the freeze's jingle, the end at the exit question.
inline constexpr std::array<std::string_view, 3> event_marks = {"restart (5, then another key)",
                                                                "F12 freeze", "program end"};

class PageWatch final : public TraceSink {
 public:
  PageWatch() {
    for (const PageMark& mark : page_marks) marks_cp437_.push_back(to_cp437(mark.text));
    counts_.assign(page_marks.size() + event_marks.size(), 0);
  }

  void text(std::int64_t tick, int x, int y, int font, int, int, std::string_view text) override {
    note_tick(tick);
    check_numbers(text);
    if (font == 31 && x == 350 && y == 167 && is_restart_echo(text)) ++counts_[page_marks.size()];
    note_marks(false, x, y, text);
  }
  void cell(std::int64_t tick, int row, int column, int, std::string_view text) override {
    note_tick(tick);
    check_numbers(text);
    note_marks(true, row, column, text);
  }
  void tone(std::int64_t tick, int hz, double) override {
    note_tick(tick);
    // G5 belongs to the freeze's jingle alone.
    if (hz == 784) ++counts_[page_marks.size() + 1];
  }
  void beep(std::int64_t tick) override { note_tick(tick); }
  void exit(std::int64_t tick, RunEnd) override { note_tick(tick); }

  void note_program_end() { ++counts_[page_marks.size() + 2]; }

  // Told whenever a page that asks for something has drawn its mark.
  std::function<void(Prompt)> on_prompt;

  // Every mark's name with how often it was seen.
  std::vector<std::pair<std::string_view, std::uint64_t>> counts() const {
    std::vector<std::pair<std::string_view, std::uint64_t>> out;
    for (std::size_t k = 0; k < page_marks.size(); ++k) out.emplace_back(page_marks[k].name, counts_[k]);
    for (std::size_t k = 0; k < event_marks.size(); ++k)
      out.emplace_back(event_marks[k], counts_[page_marks.size() + k]);
    return out;
  }
  std::vector<std::string_view> not_reached() const {
    std::vector<std::string_view> missing;
    for (const auto& [name, count] : counts())
      if (count == 0) missing.push_back(name);
    return missing;
  }
  std::uint64_t non_finite_texts() const { return non_finite_texts_; }
  // The first text that showed one, in UTF-8.
  const std::string& first_non_finite_text() const { return first_non_finite_; }
  std::uint64_t ticks_backwards() const { return ticks_backwards_; }
  std::int64_t last_tick() const { return last_tick_; }

  // Whether the text shows the word "nan" or "inf" as a number display does for a non-finite value.
  static bool shows_non_finite(std::string_view text) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const std::string_view word : {"nan", "inf"}) {
      for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !letter(text[at - 1]);
        const bool ends = at + word.size() == text.size() || !letter(text[at + word.size()]);
        if (starts && ends) return true;
      }
    }
    return false;
  }

 private:
  static bool is_restart_echo(std::string_view text) {
    // The prompt's own marks and the three page keys are drawn there too.
    return text != "?" && text != "\xA8" && text != "a" && text != "b" && text != "c";
  }

  void note_tick(std::int64_t tick) {
    if (tick < last_tick_) ++ticks_backwards_;
    last_tick_ = tick;
  }

  void check_numbers(std::string_view text) {
    if (!shows_non_finite(text)) return;
    if (non_finite_texts_++ == 0) first_non_finite_ = cp437_to_unicode_text(text);
  }

  void note_marks(bool cell, int a, int b, std::string_view text) {
    for (std::size_t k = 0; k < page_marks.size(); ++k) {
      const PageMark& mark = page_marks[k];
      if (mark.cell != cell || !text.starts_with(marks_cp437_[k])) continue;
      if (mark.x >= 0 && (mark.x != a || mark.y != b)) continue;
      ++counts_[k];
      if (mark.prompt != Prompt::none && on_prompt) on_prompt(mark.prompt);
    }
  }

  std::vector<std::string> marks_cp437_;
  std::vector<std::uint64_t> counts_;
  std::uint64_t non_finite_texts_ = 0;
  std::string first_non_finite_;
  std::uint64_t ticks_backwards_ = 0;
  std::int64_t last_tick_ = 0;
};

}  // namespace volt::testing
