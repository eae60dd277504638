#pragma once
// The pitches of the short jingles and the jingles themselves, as tables counted in timer ticks.

#include <array>
#include <cmath>
#include <span>

#include "platform/platform.h"

namespace volt {

enum class Note { a4, b4, c5, d5, e5, f5, g5, a5, b5, c6, d6, e6, f6, g6 };

// In hertz, in the order of Note.
inline constexpr std::array<float, 14> note_frequency = {440.0f,  493.88f, 523.25f, 587.33f, 659.26f,
                                                         698.46f, 783.99f, 880.0f,  987.77f, 1046.5f,
                                                         1174.7f, 1318.5f, 1396.9f, 1568.0f};

// A pitch is played in whole hertz, rounded to nearest with ties to even: C6 sounds at 1046 Hz.
inline int note_hz(Note note) {
  return static_cast<int>(std::nearbyint(note_frequency[static_cast<std::size_t>(note)]));
}

struct TuneStep {
  Note note;
  int ticks;
};

// Before the exit question.
inline constexpr std::array<TuneStep, 3> exit_question_tune = {{{Note::f5, 3}, {Note::a4, 3}, {Note::c6, 5}}};
// When the program ends.
inline constexpr std::array<TuneStep, 3> farewell_tune = {{{Note::c6, 3}, {Note::a4, 3}, {Note::f5, 5}}};
// When a page freezes for a screen copy.
inline constexpr std::array<TuneStep, 4> freeze_tune = {{{Note::c5, 5}, {Note::g5, 5}, {Note::c5, 5}, {Note::e5, 5}}};

// Queues the tune's tones; the program goes on while they play.
inline void play_tune(Platform& p, std::span<const TuneStep> tune) {
  for (const TuneStep& step : tune) p.play_tone(note_hz(step.note), step.ticks);
}

}  // namespace volt
