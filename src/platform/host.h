#pragma once
// The narrow interface between the program and the outside world. The program runs on one thread and calls
// the host; a host never calls into the program.

#include <array>
#include <cstdint>

#include "platform/screen/canvas.h"

namespace volt {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
using Palette = std::array<Rgb, 16>;

// What the screen shows: the pixel values and the 16 colours they stand for (entry 0 is the page background).
struct Frame {
  const Canvas::Pixels& pixels;
  const Palette& palette;
};

// One key press as the PC keyboard reports it: an ordinary key is its code page 437 code (Enter 13, Backspace 8,
// Esc 27); an extended key has code 0 and its scan code (F1 59 ... F10 68, F11 133, F12 134, arrows 72 75 77 80).
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Receives what the host's input queue holds.
class InputSink {
 public:
  virtual void key_down(KeyPress key) = 0;
  // The user closed the window or the page: the program ends at once.
  virtual void quit() = 0;

 protected:
  ~InputSink() = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows the frame. Called during every wait and, while drawing runs long, about every 16 ms.
  virtual void present(const Frame& frame) = 0;

  // Hands every key press and quit request that arrived since the last call to the sink, in order.
  // Called at event checks, at most about once a millisecond.
  virtual void poll_input(InputSink& sink) = 0;

  // Program time in microseconds, monotonic, starting near 0. The headless host's time moves only when the
  // program sleeps.
  virtual std::int64_t now_us() = 0;

  // Returns when now_us() has reached time_us, or earlier when input arrives. The headless host moves its
  // clock to time_us and returns at once.
  virtual void sleep_until(std::int64_t time_us) = 0;

  // How long a picture must stay on view to be seen at all: one display frame for a host that shows it to a
  // person in real time (a window, a page); 0 for one that shows nobody (headless), whose runs stay instant.
  // The platform keeps the picture this long in a timed wait too short for a timer tick, so that an animation
  // at its fastest speed is still seen step by step.
  virtual std::int64_t display_frame_us() const { return 0; }

  // Called once in a run with a key script, when the script is used up and the program has answered its last
  // press (it waits for input again): a host that plays the script unseen shows the picture from here on.
  virtual void script_answered() {}

  // Appends a square-wave tone (hz 37 ... 32767) of the given length to the host's tone queue; queued tones play
  // one after another while the program goes on.
  virtual void queue_tone(int hz, std::int64_t duration_us) = 0;

  // The program has taken this press: read it from the keyboard buffer, or run its key trap's operation. Called
  // in the order the program takes them, for the host's own presses and the key script's alike; a press the
  // program dropped (a full buffer, a page emptying the keyboard, a trap disarmed before it ran, a second press of
  // a trap not yet served) never comes here. So replaying these presses as a key script shows what was shown.
  virtual void key_taken(KeyPress key) { (void)key; }
};

}  // namespace volt
