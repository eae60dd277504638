#pragma once
// What the topic pages share: the selection of voltage or current, the F12 freeze for a screen copy, the topic
// frame, the cycle of the interactive pages, and their key bindings.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/program.h"

namespace volt {

// Key "u": the arrow keys change the voltage.
void select_voltage(SignalSelection& signals);
// Key "i" (key "e" on the peak-value page): the arrow keys change the current.
void select_current(SignalSelection& signals);
// After Up/Down or Left/Right: the working copy goes back into the selected signal.
void store_working_amplitude(SignalSelection& signals);
void store_working_phase(SignalSelection& signals);

// F12 on the interactive pages: the key legend gives way to the banner, a jingle plays, and the picture stands
// until a key is waiting; that key then reaches the page.
void freeze_for_print(Program& program);

// The outer box with the title line (y = 16) and the footer line (y = 463), in the text colour.
void draw_topic_frame(Program& program);

// A topic's key bindings for as long as the topic runs. The keys stay armed when the topic ends (the main menu
// disarms them), but their operations are dropped with the topic, whose values they work on.
class TopicKeys {
 public:
  explicit TopicKeys(Platform& p) : platform_(p) {}
  TopicKeys(const TopicKeys&) = delete;
  TopicKeys& operator=(const TopicKeys&) = delete;
  ~TopicKeys();
  // Binds the operation and arms the key.
  void bind(TrapKey key, std::function<void()> operation);

 private:
  Platform& platform_;
  std::vector<TrapKey> bound_;
};

// How a pass of the topic cycle ends.
enum class CycleStep { next_pass, leave };

// The cycle of the interactive topics: draw the changing parts, wait for a key (a trapped one has then run its
// operation), read one key without waiting (empty after a trapped key) and act on it; Enter leaves. on_key sees
// every other key, the empty one included, and may end the cycle too.
void run_topic_cycle(Platform& p, const std::function<void()>& draw_changing_parts,
                     const std::function<CycleStep(std::string_view key)>& on_key);

}  // namespace volt
