// The program in a browser page. The page's script starts a run with volt_web_run and learns from the promise
// of that call when the program has ended; it can start the program again with the same call. The host outlives
// the runs, so that the sound, once started, stays on.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run.h"
#include "hosts/common/catch_up_host.h"
#include "hosts/common/forwarding_host.h"
#include "hosts/common/lesson.h"
#include "hosts/common/picture_file.h"
#include "hosts/common/sharp_picture.h"
#include "hosts/web/web_host.h"
#include "platform/trace.h"

namespace {

volt::WebHost& page_host() {
  static volt::WebHost host;
  return host;
}

// The key script of the page's address (#keys=...), played at the start of every run.
std::string link_script;
std::string answer;
std::vector<unsigned char> saved_screenshot;
std::vector<unsigned char> compressed_rows;
std::vector<std::int16_t> sound_samples;
std::vector<std::uint16_t> taps;
std::string reader_lines;

// The lesson open on the page, if any; its steps' runs take the link's place.
std::optional<volt::Lesson> lesson;
volt::LessonPosition lesson_at;
// The platform of the run on view, for the page's questions about it.
volt::Platform* running = nullptr;
// A link's computed values are covered (#keys=...&werte=verdeckt).
bool link_covered = false;
std::vector<unsigned char> lesson_bytes;
bool end_run_asked = false;

// The page host, with the page's wish to end the run (another step of a lesson) served at the program's polls.
class EndableRun final : public volt::ForwardingHost, private volt::InputSink {
 public:
  explicit EndableRun(volt::Host& page) : ForwardingHost(page), page_(page) {}
  void poll_input(volt::InputSink& sink) override {
    program_ = &sink;
    page_.poll_input(*this);
    if (end_run_asked) sink.quit();
  }
  void sleep_until(std::int64_t time_us) override {
    if (!end_run_asked) page_.sleep_until(time_us);
  }

 private:
  void key_down(volt::KeyPress key) override { program_->key_down(key); }
  void quit() override { program_->quit(); }
  volt::Host& page_;
  volt::InputSink* program_ = nullptr;
};

// The lesson as the page shows and edits it.
std::string lesson_json(const volt::Lesson& l) {
  std::string out = "{\"title\":";
  out += volt::json_string(l.title);
  out += ",\"keys\":";
  out += volt::json_string(l.keys);
  out += ",\"steps\":[";
  for (std::size_t i = 0; i < l.steps.size(); ++i) {
    const volt::LessonStep& step = l.steps[i];
    out += i == 0 ? "{" : ",{";
    out += "\"title\":";
    out += volt::json_string(step.title);
    out += ",\"keys\":";
    out += volt::json_string(step.keys);
    out += ",\"caption\":[";
    for (std::size_t k = 0; k < step.caption.size(); ++k) {
      if (k > 0) out += ',';
      out += volt::json_string(step.caption[k]);
    }
    out += "],\"covered\":";
    out += step.values == volt::ValuesShown::covered ? "true" : "false";
    out += '}';
  }
  out += "]}";
  return out;
}

int packed_rows(std::optional<std::pair<int, int>> rows) { return rows ? rows->first * 65536 + rows->second : -1; }

// What is wrong with the address's key script, said on the page.
std::string german_message(const volt::KeyScriptError& e) {
  using Fault = volt::KeyScriptError::Fault;
  std::string what;
  switch (e.fault()) {
    case Fault::unknown_key: what = "unbekannte Taste"; break;
    case Fault::bad_count: what = "ungültige Anzahl"; break;
    case Fault::bad_pause: what = "ungültige Pause"; break;
    case Fault::empty_text: what = "keine Zeichen nach"; break;
    case Fault::character_without_key: what = "ein Zeichen ohne Taste in"; break;
    case Fault::control_character: what = "ein Bildzeichen, das eine Steuertaste drücken würde, in"; break;
    case Fault::too_long: what = "zu viele Tasten"; break;
    case Fault::pauses_too_long:
      what = "die Pausen dauern zusammen länger als " + std::to_string(static_cast<long long>(volt::max_pause_seconds)) +
             " Sekunden";
      break;
  }
  if (!e.token().empty()) what += " '" + e.token() + "'";
  return "Die Tasten im Link sind fehlerhaft (" + what + "); das Programm startet ohne sie.";
}

// Covers or shows the computed values as the lesson or the link says, in the picture and for the reader.
void show_values(volt::Platform& platform) {
  const bool covered = lesson ? volt::values_covered_at(*lesson, lesson_at) : link_covered;
  const auto values = covered ? volt::ComputedValues::covered : volt::ComputedValues::shown;
  platform.set_computed_values(values);
  page_host().set_computed_values(values);
}

}  // namespace

extern "C" {

// Takes the key script of the page's address, its length bytes (a NUL among them too), for the runs from now on,
// and whether they cover the computed values; returns "" when it is a script, otherwise the one-line message in
// German, and the runs start without it.
EMSCRIPTEN_KEEPALIVE const char* volt_web_set_keys(const char* script, int length, int covered) {
  answer.clear();
  link_covered = covered != 0;
  link_script.clear();
  try {
    const std::string_view text(script, static_cast<std::size_t>(std::max(length, 0)));
    volt::KeyScript::parse(text);
    link_script = text;
  } catch (const volt::KeyScriptError& e) {
    answer = german_message(e);
  }
  return answer.c_str();
}

// Runs the program until it ends (the exit question, or a run that cannot go on); returns the exit status.
EMSCRIPTEN_KEEPALIVE int volt_web_run() {
  try {
    volt::Options options;
    page_host().start_run();
    end_run_asked = false;
    EndableRun endable(page_host());
    // A link's or a step's picture appears at once: its script plays unseen on a virtual clock, then the page goes
    // on live.
    volt::CatchUpHost catch_up(endable);
    const std::string script = lesson ? lesson->step_script(lesson_at.step) : link_script;
    auto platform = std::make_unique<volt::Platform>(catch_up);
    volt::configure_run(*platform, options, volt::KeyScript::parse(script), &page_host().reader(), volt::RunKind::window);
    running = platform.get();
    show_values(*platform);
    const int status = volt::run_program(*platform);
    running = nullptr;
    return status;
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return volt::exit_bad_argument;
  }
}

// Room for the bytes of a lesson file, size bytes, for the page to fill before volt_web_open_lesson.
EMSCRIPTEN_KEEPALIVE unsigned char* volt_web_lesson_room(int size) {
  lesson_bytes.resize(static_cast<std::size_t>(std::max(size, 0)));
  return lesson_bytes.data();
}

// Opens the lesson whose file the page put into its room, for the runs from now on, at its first step; returns ""
// or the one-line message in German, and then the lesson open before stays. An empty file closes the lesson.
EMSCRIPTEN_KEEPALIVE const char* volt_web_open_lesson() {
  answer.clear();
  if (lesson_bytes.empty()) {
    lesson.reset();
    lesson_at = {};
    return answer.c_str();
  }
  try {
    const std::string_view text(reinterpret_cast<const char*>(lesson_bytes.data()), lesson_bytes.size());
    lesson = volt::parse_lesson(text);
    lesson_at = {};
  } catch (const volt::LessonError& e) {
    answer = "Die Stunde lässt sich nicht öffnen: " + e.german();
  }
  return answer.c_str();
}

// The open lesson as JSON (title, keys, steps with title, keys, caption and covered), "" without one.
EMSCRIPTEN_KEEPALIVE const char* volt_web_lesson() {
  answer = lesson ? lesson_json(*lesson) : "";
  return answer.c_str();
}

// The lesson's step on view (0-based) and whether its values are uncovered, as step * 2 + uncovered; -1 without one.
EMSCRIPTEN_KEEPALIVE int volt_web_lesson_position() {
  return lesson ? static_cast<int>(lesson_at.step * 2 + (lesson_at.values_uncovered ? 1 : 0)) : -1;
}

// A presenter's key (0 next, 1 previous, 2 first, 3 last) or a step chosen (4 + its number, 0-based); returns
// whether the step changed, and then the page ends the run and starts the next; within the step, the values are
// covered or shown at the program's next showing.
EMSCRIPTEN_KEEPALIVE int volt_web_lesson_key(int key) {
  if (!lesson) return 0;
  const volt::LessonPosition before = lesson_at;
  if (key >= 4) {
    lesson_at = {std::min(static_cast<std::size_t>(key - 4), lesson->steps.size() - 1), false};
  } else {
    lesson_at = volt::lesson_position_after(*lesson, lesson_at, static_cast<volt::LessonKey>(key));
  }
  const bool another_run = lesson_at.step != before.step || key >= 4;
  if (!another_run && running != nullptr) show_values(*running);
  return another_run ? 1 : 0;
}

// Ends the run on view at the program's next poll; the page then starts the next one.
EMSCRIPTEN_KEEPALIVE void volt_web_end_run() { end_run_asked = true; }

// While the program reads a line, "." is its decimal point and not the lesson's key that blanks the screen.
EMSCRIPTEN_KEEPALIVE int volt_web_reading_line() { return running != nullptr && running->reading_line() ? 1 : 0; }

// The key script of the presses the program has taken since the run started, the address's and the typed ones,
// in the order it took them; what it dropped is not in it, so the link shows the picture shown.
EMSCRIPTEN_KEEPALIVE const char* volt_web_link_keys() {
  answer = volt::script_of(page_host().taken());
  return answer.c_str();
}

// The image rows of the screen last shown at the scale (1 to 8 file pixels a side per program pixel), for the
// page to compress; they stay at the returned address until the next call of this or volt_web_screenshot, and
// volt_web_screenshot_size tells their length.
EMSCRIPTEN_KEEPALIVE const unsigned char* volt_web_screenshot_rows(int scale) {
  saved_screenshot = page_host().image_rows(std::clamp(scale, 1, volt::max_picture_scale));
  return saved_screenshot.data();
}

// Room for the page to put the compressed image rows, size bytes.
EMSCRIPTEN_KEEPALIVE unsigned char* volt_web_compressed_rows(int size) {
  compressed_rows.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return compressed_rows.data();
}

// A PNG file: of the picture whose rows volt_web_screenshot_rows gave, with those rows as the page compressed
// them into its room; or, with nothing compressed, of the screen last shown at the scale, stored uncompressed.
// Its bytes stay at the returned address until the next call.
EMSCRIPTEN_KEEPALIVE const unsigned char* volt_web_screenshot(int compressed, int scale) {
  saved_screenshot = compressed > 0 ? page_host().compressed_screenshot(compressed_rows)
                                    : page_host().screenshot(std::clamp(scale, 1, volt::max_picture_scale));
  return saved_screenshot.data();
}
EMSCRIPTEN_KEEPALIVE int volt_web_screenshot_size() { return static_cast<int>(saved_screenshot.size()); }

// The screen last shown as the SVG file --screenshot FILE.svg writes; it stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* volt_web_svg() {
  answer = page_host().svg();
  return answer.c_str();
}

// The texts on screen for the page's reader (see WebHost::take_reader_text), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* volt_web_reader_text() {
  reader_lines = page_host().take_reader_text();
  return reader_lines.c_str();
}

// A row range for the page as one number: first * 65536 + last, or -1 for none.
EMSCRIPTEN_KEEPALIVE int volt_web_take_changed_rows() { return packed_rows(page_host().take_changed_rows()); }

// The screen last presented (640 x 480 bytes, one a pixel) and its 16 colours (RGBA), at addresses that stay.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* volt_web_picture() { return page_host().picture(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* volt_web_colours() { return page_host().colours(); }

// How the page's own scaler (WebGL) takes each of screen_length device pixels along an axis from picture_length
// program pixels: pairs of 16-bit numbers, the program pixel and the next one's weight out of 256 (see
// SharpPicture), at the returned address until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint16_t* volt_web_taps(int picture_length, int screen_length) {
  taps.clear();
  for (const volt::Tap tap : volt::axis_taps(picture_length, std::max(screen_length, 1))) {
    taps.push_back(static_cast<std::uint16_t>(tap.from));
    taps.push_back(static_cast<std::uint16_t>(tap.next_weight));
  }
  return taps.data();
}

// Where the page has no WebGL: rows first ... last of the picture scaled to width x height device pixels, RGBA at
// the address returned (see WebHost::scale_rows); volt_web_scaled_rows tells which device rows that wrote.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* volt_web_scale_rows(int width, int height, int first, int last) {
  return page_host().scale_rows(std::max(width, 1), std::max(height, 1), first, last);
}
EMSCRIPTEN_KEEPALIVE int volt_web_scaled_rows() { return packed_rows(page_host().scaled_rows()); }

EMSCRIPTEN_KEEPALIVE void volt_web_start_sound(int sample_rate) { page_host().start_sound(sample_rate); }

// The next frames samples of the sound output, 16-bit mono, at the address returned.
EMSCRIPTEN_KEEPALIVE const std::int16_t* volt_web_render_sound(int frames) {
  sound_samples.resize(static_cast<std::size_t>(frames));
  page_host().render_sound(sound_samples);
  return sound_samples.data();
}

}  // extern "C"

// The page starts the runs; the program's start-up itself has nothing to do.
int main() { return 0; }
