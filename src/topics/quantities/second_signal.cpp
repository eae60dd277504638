#include "topics/quantities/second_signal.h"

#include <cmath>
#include <string>

#include "platform/format/format.h"
#include "shell/pointers.h"
#include "shell/sine_graph.h"

namespace volt {

namespace {

constexpr TextFont dialog_font = TextFont::label;
constexpr int answer_row = 28;
constexpr int amplitude_column = 43;
constexpr int phase_column = 46;
// The answers end where the dialog's clear boxes do (x = 500), so nothing typed stays behind.
constexpr int answer_last_column = 62;
// The right ends of the two phase values of the lower pair: phi(U2) stops before phi(I2) begins, phi(I2) where
// the panel that the next dialog clears ends.
constexpr int voltage_phase_right_x = 103;
constexpr int current_phase_right_x = 200;

void text(Program& program, double x, double y, int colour, std::string_view s) {
  program.platform.draw_text({x, y}, colour, dialog_font, s);
}

std::string amplitude_text(std::string_view name, double value, std::string_view unit) {
  return std::string(name) + format_using("###", value) + std::string(unit);
}

std::string phase_text(std::string_view name, std::string_view digits) {
  return std::string(name) + std::string(digits) + "°";
}

float read_answer(Platform& p, int column) {
  p.locate(answer_row, column);
  return p.read_number("?", answer_last_column);
}

float limited(float value) {
  if (value > second_signal_limit) return second_signal_limit;
  if (value < -second_signal_limit) return -second_signal_limit;
  return value;
}

// Phases are taken as typed, but whole turns are dropped before drawing: the pointer's rotation takes whole
// degrees of at most one turn, and the curve's sine loses the phase in rounding once a typed number is large
// enough. Pointer and curve then show the same angle.
double within_one_turn(float phase_degrees) { return std::fmod(static_cast<double>(phase_degrees), 360.0); }

void show_values_before_entry(Program& program, const SecondSignals& s) {
  const ColourRoles& c = program.colours;
  program.platform.fill_box({10, 435}, {200, 462}, c.background_colour);
  text(program, 30, 435, c.blue_colour, amplitude_text("U2=", amplitude_units_per_pixel * s.shown_voltage, "V"));
  text(program, 10, 447, c.blue_colour, phase_text("phi(U2)=", format_number(s.shown_voltage_phase)));
  text(program, 125, 435, c.red_colour, amplitude_text("I2=", amplitude_units_per_pixel * s.shown_current, "mA"));
  text(program, 105, 447, c.red_colour, phase_text("phi(I2)=", format_number(s.shown_current_phase)));
}

void draw_second_signal(Program& program, float value, float phase, float frequency, int colour) {
  Platform& p = program.platform;
  const double pixels = value / amplitude_units_per_pixel;
  const double angle = within_one_turn(phase);
  draw_pointer(p, amplitude_lower_phasor_x, amplitude_lower_phasor_y, colour, static_cast<float>(angle),
               static_cast<float>(pixels));
  trace_quantities_curve(p, amplitude_lower_zero_y, pixels, angle, frequency, colour);
}

// U2 and its phase, then its pointer and curve.
void enter_voltage(Program& program, SecondSignals& s, const float& frequency) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  text(program, 205, 437, c.highlight_colour, "Geben Sie ein:");
  text(program, 305, 437, c.highlight_colour, "U2 =         V  (1 ...... 100)");
  p.set_colour(c.highlight_colour);
  const float voltage = read_answer(p, amplitude_column);
  if (voltage == 0) throw ReturnToMenu{};
  s.voltage = limited(voltage);

  p.fill_box({30, 435}, {100, 445}, c.background_colour);
  text(program, 30, 435, c.blue_colour, amplitude_text("U2=", s.voltage, "V"));
  p.fill_box({300, 425}, {500, 445}, c.background_colour);
  text(program, 305, 437, c.highlight_colour, "phi(u2) =         °  (0 ...... 360)");
  s.voltage_phase = read_answer(p, phase_column);

  p.fill_box({30, 447}, {100, 462}, c.background_colour);
  p.draw_text_within({10, 447}, c.blue_colour, dialog_font,
                     phase_text("phi(U2)=", format_using("###", s.voltage_phase)), voltage_phase_right_x);
  p.fill_box({300, 430}, {500, 450}, c.background_colour);
  draw_second_signal(program, s.voltage, s.voltage_phase, frequency, c.blue_colour);
}

// I2 and its phase, then its pointer and curve; false when I2 came as 0 and the dialog starts over.
bool enter_current(Program& program, SecondSignals& s, const float& frequency) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  text(program, 305, 437, c.highlight_colour, "I2 =          mA (1 ..... 100)");
  const float current = read_answer(p, amplitude_column);
  if (current == 0) {
    // The U2 prompt comes back at the same place: without this the two prompts and the typed 0 would overlap.
    p.fill_box({200, 430}, {500, 450}, c.background_colour);
    return false;
  }
  s.current = limited(current);

  p.fill_box({125, 435}, {200, 445}, c.background_colour);
  text(program, 125, 435, c.red_colour, amplitude_text("I2=", s.current, "mA"));
  p.fill_box({300, 425}, {500, 445}, c.background_colour);
  text(program, 305, 437, c.highlight_colour, "phi(i2) =         ° (0 ...... 360)");
  s.current_phase = read_answer(p, phase_column);

  p.fill_box({105, 447}, {200, 462}, c.background_colour);
  p.draw_text_within({105, 447}, c.red_colour, dialog_font,
                     phase_text("phi(i2)=", format_using("###", s.current_phase)), current_phase_right_x);
  p.fill_box({200, 430}, {500, 450}, c.background_colour);
  draw_second_signal(program, s.current, s.current_phase, frequency, c.red_colour);
  return true;
}

}  // namespace

void enter_second_signals(Program& program, SecondSignals& signals, const float& frequency) {
  do {
    show_values_before_entry(program, signals);
    enter_voltage(program, signals, frequency);
  } while (!enter_current(program, signals, frequency));
}

}  // namespace volt
