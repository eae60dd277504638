#pragma once
// The record of what the program drew as text and what it played, for tests and scripted demonstrations.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/screen/canvas.h"

namespace volt {

// Where a text landed on the screen: the pixels of its glyph cells, right and bottom exclusive.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// How a run ended: the program ended itself (the exit question), the used-up key script settled, the time limit
// was reached, or the window or page was closed.
enum class RunEnd { program, settle, time_limit, quit };
// The name the trace's exit record gives it: "program", "settle", "time-limit", "quit".
std::string_view run_end_name(RunEnd end);

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // Texts are code page 437 bytes; colours are pixel colours after the modulo 16; tick is the timer tick count.
  virtual void text(std::int64_t tick, int x, int y, int font, int colour, int spacing, std::string_view text) = 0;
  virtual void cell(std::int64_t tick, int row, int column, int colour, std::string_view text) = 0;
  virtual void tone(std::int64_t tick, int hz, double ticks) = 0;
  virtual void beep(std::int64_t tick) = 0;
  virtual void exit(std::int64_t tick, RunEnd by) = 0;
  // Right after the text of the last text() or cell() is drawn: where it went, with the canvas as it is now. For
  // a sink that follows what the screen shows (the web page's reader); a record of the run needs only the above.
  virtual void drawn(const Canvas& canvas, TextBox box) {
    (void)canvas;
    (void)box;
  }
  // The texts now on screen inside the box read as these words (UTF-8): a formula drawn with a fraction bar or a
  // root sign, whose texts alone would be read row by row. For the page's reader; the record of a run has the
  // texts themselves.
  virtual void read_as(const Canvas& canvas, TextBox box, std::string_view words) {
    (void)canvas;
    (void)box;
    (void)words;
  }
  // The last text from its byte label_bytes on (code page 437) is a computed result, drawn in the field (a lesson
  // may cover it). For the page's reader, which must not read a covered value out.
  virtual void result(TextBox field, std::size_t label_bytes) {
    (void)field;
    (void)label_bytes;
  }
  // At the end of a run whose computed results were covered: one field that was covered in the last picture.
  virtual void cover(std::int64_t tick, TextBox field) {
    (void)tick;
    (void)field;
  }
};

// A UTF-8 text as a JSON string: in quotes, with quotes, backslashes and control codes escaped.
std::string json_string(std::string_view utf8);

// Writes one JSON object per line, texts mapped to Unicode by the code page 437 table.
class JsonTraceWriter final : public TraceSink {
 public:
  explicit JsonTraceWriter(std::ostream& out) : out_(out) {}
  void text(std::int64_t tick, int x, int y, int font, int colour, int spacing, std::string_view text) override;
  void cell(std::int64_t tick, int row, int column, int colour, std::string_view text) override;
  void tone(std::int64_t tick, int hz, double ticks) override;
  void beep(std::int64_t tick) override;
  void exit(std::int64_t tick, RunEnd by) override;
  // {"t":..,"op":"cover","x1":..,"y1":..,"x2":..,"y2":..}, the field's corners inclusive.
  void cover(std::int64_t tick, TextBox field) override;

 private:
  void write_text_field(std::string_view cp437);
  std::ostream& out_;
};

}  // namespace volt
