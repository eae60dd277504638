/*
 * Draws the fixed parts of the series and parallel circuit pages: frame, footer, two circuit
 * diagrams and their formula panels. Each page has an R-L circuit in its upper half and an R-C
 * circuit below, both produced by the same code from a variant or panel choice and a vertical
 * shift. Diagrams mix absolute positions with pen macros that continue where the last one ended,
 * so the order of the drawing calls matters. The formulas are tables of elements drawn in
 * sequence, in which later elements lie on top of earlier ones.
 */
#include "topics/circuits/circuit_drawings.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {

// Circuit 2 of each page is circuit 1 drawn this much lower.
constexpr int circuit_two_shift = 224;

// The coil sits in the right-hand branch of both pages.
constexpr double coil_x = 107;
constexpr double coil_turn_radius = 5;
// Twice the radius, so each half circle begins where the one above it ends.
constexpr double coil_turn_pitch = 10;
// The first turn of the parallel coil; its lead stops beside the bottom wire, which the junction macro draws on
// to the coil. The series coil's lead ends on the wire itself.
constexpr int parallel_coil_y0 = 80;
// One pixel short of the wire at y = 136.
constexpr int parallel_coil_lead_end_y = 135;
constexpr int series_coil_lead_end_y = 136;

// The circuits' wires and components, drawn from the pen, all relative moves.
constexpr std::string_view series_left_wire = "TA0BL2L28D40R8D16L16U16R8BD16D40R28";
// From the terminal at (50, 40) the wire runs to x = 107, and the resistor box fills 102 to 112
// across and 60 to 80 down. The pen ends at (107, 95), exactly where the coil's first turn or the
// capacitor's lead begins, so a change of length here moves the capacitor but not the coil.
constexpr std::string_view series_resistor = "BR2R55D20R5D20L10U20R5BD20D15";
// Each plate is three lines thick: from y = 95 the plates lie at 108 to 110 and 113 to 115. The
// last stroke of 23 then reaches the bottom wire at 136.
constexpr std::string_view series_capacitor = "D13L8D1R16D1NL16U2L8BD5L8D1R16D1NL16U2L8D23";
constexpr std::string_view series_bottom_wire = "BR2R55";
constexpr std::string_view parallel_left_wire = "TA0BL2L18D40R8D16L16U16R8BD16D40R18";
// The pen goes down the resistor branch to y = 135, jumps back up 95 to the top wire at 40 and
// runs on to x = 107. It stops at y = 75, the top of the parallel coil and the start of
// parallel_capacitor.
constexpr std::string_view parallel_branches = "BR2R40D40R5D20L10U20R5BD20D35BU95R25D35";
constexpr std::string_view parallel_capacitor = "D13L8D1R16D1NL16U2L8BD5L8D1R16D1NL16U2L8D43";
// The bottom wire with the two junction dots of the resistor branch.
constexpr std::string_view parallel_bottom_wire = "BR2R41D1L2U2R2D1NR24BU95L2U2R2D1";

// Arrows with their heads, drawn from the pen.
constexpr std::string_view long_down_arrow = "TA270R88TA290NL6TA250NL6";
// Two of these fit beside the series branch: one runs from y = 44 to 87 along the resistor, the
// other from 90 to 133 along the coil or capacitor.
constexpr std::string_view series_part_voltage_arrow = "TA270R43TA290NL6TA250NL6";
constexpr std::string_view branch_current_arrow = "TA270R30TA290NL6TA250NL6";
// The arrow macros end with the angle turned, which is why the left wire macros begin with TA0 and
// the macros after them can do without it.
constexpr std::string_view right_arrow = "TA0R25TA15NL6TA345NL6";

constexpr double terminal_radius = 2;

enum class Reactor { coil, capacitor };

// What tells circuit 2 of a page from its circuit 1.
struct CircuitVariant {
  // Added to the y positions of the diagram, 0 for the upper and 224 for the lower half. The
  // macros need no shift of their own because they start from a shifted pen position.
  int shift;
  std::string_view number;
  Reactor reactor;
  std::string_view reactor_name;
  // The voltage (series) or the current (parallel) of the coil or the capacitor.
  std::string_view reactor_label;
};

constexpr CircuitVariant series_rl{0, "1", Reactor::coil, "L", "UL"};
constexpr CircuitVariant series_rc{circuit_two_shift, "2", Reactor::capacitor, "C", "Uc"};
constexpr CircuitVariant parallel_rl{0, "1", Reactor::coil, "L", "IL"};
constexpr CircuitVariant parallel_rc{circuit_two_shift, "2", Reactor::capacitor, "C", "Ic"};

// Leaves the pen at the terminal's centre, where the wire macros start.
void draw_terminal(Program& program, double x, double y) {
  program.platform.draw_circle({x, y}, terminal_radius, program.colours.drawing_colour);
}

void draw_circuit_heading(Program& program, const CircuitVariant& v) {
  // Number, box and title all take the shift, so circuit 2 gets the same heading 224 pixels lower.
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  const int dy = v.shift;
  p.draw_text({7, 20 + dy}, colour, TextFont::heading, v.number);
  p.draw_box({2, 18 + dy}, {16, 32 + dy}, colour);
  p.draw_text({40, 18 + dy}, colour, TextFont::body, "Schaltung:");
}

// The source symbol's "≈" and the names of the resistor and of the coil or capacitor.
void draw_component_names(Program& program, const CircuitVariant& v, int resistor_x, int resistor_y,
                          int reactor_y) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  const int dy = v.shift;
  // Lies inside the source box that the left wire macros draw from x = 12 to 28 and y = 80 to 96.
  p.draw_text({18, 85 + dy}, colour, TextFont::label, "≈");
  p.draw_text({resistor_x, resistor_y + dy}, colour, TextFont::body, "R");
  // The fixed x of 118 clears both symbols on the right: the coil reaches x = 112 and the
  // capacitor plates 115. It therefore serves both pages, and only the height differs.
  p.draw_text({118, reactor_y + dy}, colour, TextFont::body, v.reactor_name);
}

void draw_series_circuit(Program& program, const CircuitVariant& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int dy = v.shift;
  draw_circuit_heading(program, v);

  draw_terminal(program, 50, 40 + dy);
  set_macro_colour(p, c.drawing_colour);
  p.draw_macro(series_left_wire);
  // The left wire has left the pen at the lower terminal, so drawing the upper terminal a second
  // time brings it back for the right-hand branch.
  draw_terminal(program, 50, 40 + dy);
  p.draw_macro(series_resistor);
  if (v.reactor == Reactor::coil) {
    // The coil is placed by coordinates, not by the pen. With its first centre at y = 100 and a
    // radius of 5 it starts at 95, where the resistor macro has ended.
    draw_coil_symbol(program, 100 + dy);
  } else {
    p.draw_macro(series_capacitor);
  }
  // Sets the pen anew at the lower left, so the bottom wire starts right whichever component was
  // drawn before it.
  draw_terminal(program, 50, 136 + dy);
  p.draw_macro(series_bottom_wire);
  draw_component_names(program, v, 118, 65, 106);

  // Voltages are blue and currents red. The arrows take their colour from this setting, whereas
  // the texts are given theirs directly, so both have to be changed together.
  set_macro_colour(p, c.blue_colour);
  draw_arrow(p, 50, 44 + dy, long_down_arrow);
  p.draw_text({54, 85 + dy}, c.blue_colour, TextFont::label, "Uges");
  draw_arrow(p, 93, 44 + dy, series_part_voltage_arrow);
  p.draw_text({78, 65 + dy}, c.blue_colour, TextFont::label, "UR");
  draw_arrow(p, 93, 90 + dy, series_part_voltage_arrow);
  p.draw_text({78, 106 + dy}, c.blue_colour, TextFont::label, v.reactor_label);

  set_macro_colour(p, c.red_colour);
  draw_arrow(p, 60, 45 + dy, right_arrow);
  p.draw_text({72, 47 + dy}, c.red_colour, TextFont::label, "I");
}

void draw_parallel_circuit(Program& program, const CircuitVariant& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int dy = v.shift;
  draw_circuit_heading(program, v);

  draw_terminal(program, 40, 40 + dy);
  set_macro_colour(p, c.drawing_colour);
  p.draw_macro(parallel_left_wire);
  // The pen returns to the upper terminal without drawing it again; the branches macro then skips
  // the 2 pixels of the terminal's radius.
  move_pen(p, 40, 40 + dy);
  p.draw_macro(parallel_branches);
  if (v.reactor == Reactor::coil) {
    draw_coil_symbol(program, parallel_coil_y0 + dy);
  } else {
    p.draw_macro(parallel_capacitor);
  }
  draw_terminal(program, 40, 136 + dy);
  // Must come after the lower terminal. From there it draws the lower junction dot and the wire to
  // x = 107, then jumps up 95 pixels for the dot on the top wire.
  p.draw_macro(parallel_bottom_wire);
  draw_component_names(program, v, 68, 85, 85);

  set_macro_colour(p, c.blue_colour);
  draw_arrow(p, 40, 44 + dy, long_down_arrow);
  p.draw_text({44, 85 + dy}, c.blue_colour, TextFont::label, "U");

  set_macro_colour(p, c.red_colour);
  // The branch arrows stand 6 pixels left of their wires: x = 76 beside the resistor branch at 82,
  // and x = 101 beside the coil or capacitor branch at 107.
  draw_arrow(p, 76, 47 + dy, branch_current_arrow);
  p.draw_text({63, 65 + dy}, c.red_colour, TextFont::label, "IR");
  draw_arrow(p, 101, 47 + dy, branch_current_arrow);
  p.draw_text({88, 65 + dy}, c.red_colour, TextFont::label, v.reactor_label);
  // The total current's arrow runs 5 pixels above the top wire and its name stands below the wire.
  draw_arrow(p, 47, 35 + dy, right_arrow);
  p.draw_text({50, 43 + dy}, c.red_colour, TextFont::label, "Iges");
}

// --- the footer legend ---


constexpr int legend_y = 466;
// The arrows and the key digits sit two pixels lower, inside their key caps.
constexpr int key_glyph_y = 468;
constexpr std::array<int, 7> legend_separator_x = {121, 212, 276, 353, 428, 489, 552};

// Both texts are seven characters long, the shorter name being padded with blanks, so the arrow
// keys after them keep their places on both pages.
std::string_view voltage_legend(CircuitTopic topic) { return topic == CircuitTopic::series ? "Uges<>=" : " U  <>="; }
// Any number other than 1 gives the capacitor's keys.
std::string_view reactor_legend(int selected_circuit) { return selected_circuit == 1 ? "L<>=F5/F6" : "C<>=F7/F8"; }

}  // namespace

void draw_circuit_topic_frame(Program& program) {
  draw_topic_frame(program);
  // The title line at y = 16 lowered by the 224 pixels of circuit 2 gives 240, so both halves have
  // the same distance to the line above them.
  program.platform.draw_line({1, 240}, {638, 240}, program.colours.text_colour);
}

void draw_circuit_topic_footer(Program& program, CircuitTopic topic, int selected_circuit) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // Clears the items that depend on the selected circuit before they are written again. The box
  // ends at x = 551, just before the last separator, and leaves the frame lines at y = 463 and 479
  // alone. The other separators lie inside it and have to be drawn again below.
  p.fill_box({1, 465}, {551, 478}, c.background_colour);

  constexpr auto legend = &ColourRoles::legend_colour;
  constexpr auto text = &ColourRoles::text_colour;
  const std::array<ColouredText, 23> texts{{
      {4, legend_y, TextFont::heading, legend, "Ändern:"},
      {58, legend_y, TextFont::heading, text, "1= "},
      {73, legend_y, TextFont::heading, legend, glyph::key_cap},
      {77, key_glyph_y, TextFont::label, legend, "1"},
      {89, legend_y, TextFont::heading, text, "2="},
      {106, legend_y, TextFont::heading, legend, glyph::key_cap},
      {109, key_glyph_y, TextFont::label, legend, "2"},
      {126, legend_y, TextFont::heading, &ColourRoles::blue_colour, voltage_legend(topic)},
      {184, key_glyph_y, TextFont::heading, legend, glyph::arrow_down},
      {182, legend_y, TextFont::heading, legend, glyph::key_cap},
      {199, key_glyph_y, TextFont::heading, legend, glyph::arrow_up},
      {197, legend_y, TextFont::heading, legend, glyph::key_cap},
      {217, legend_y, TextFont::heading, legend, "f<>="},
      {248, key_glyph_y, TextFont::heading, legend, glyph::head_left},
      {246, legend_y, TextFont::heading, legend, glyph::key_cap},
      {263, key_glyph_y, TextFont::heading, legend, glyph::head_right},
      {261, legend_y, TextFont::heading, legend, glyph::key_cap},
      {281, legend_y, TextFont::heading, legend, "R<>="},
      {312, legend_y, TextFont::heading, legend, "F3/F4"},
      {357, legend_y, TextFont::heading, legend, reactor_legend(selected_circuit)},
      {431, legend_y, TextFont::heading, legend, "Text=F10"},
      {492, legend_y, TextFont::heading, legend, "<┘=Menü"},
      {555, legend_y, TextFont::heading, text, version_stamp},
  }};
  draw_coloured_texts(p, c, texts);
  for (const int x : legend_separator_x) p.draw_line({x, 464}, {x, 478}, c.text_colour);
}

// y0 is the centre of the first turn. For y0 = 100 the centres are 100, 110 and 120, so the coil
// spans 95 to 125 and its lead starts at y0 + 25 = 125.
void draw_coil_symbol(Program& program, int y0) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  // Right-hand half circles: from the bottom counter-clockwise through the right to the top.
  const double bottom = 3 * pi_value / 2;
  // The arc starts at the larger angle and passes through 0 on the right. With the two exchanged
  // it would bulge to the left.
  const double top = pi_value / 2;
  for (int turn = 0; turn < 3; ++turn) {
    p.draw_arc({coil_x, y0 + turn * coil_turn_pitch}, coil_turn_radius, colour, bottom, top);
  }
  // The value of y0 alone tells the two coils apart, and both lead ends are fixed screen
  // positions. This works because a coil appears only in circuit 1, where the shift is 0; a coil
  // in the lower half would need its lead end shifted too.
  const int lead_end_y = y0 == parallel_coil_y0 ? parallel_coil_lead_end_y : series_coil_lead_end_y;
  p.draw_line({coil_x, y0 + 25}, {coil_x, lead_end_y}, colour);
}

void draw_series_rl_circuit(Program& program) { draw_series_circuit(program, series_rl); }
void draw_series_rc_circuit(Program& program) { draw_series_circuit(program, series_rc); }
void draw_parallel_rl_circuit(Program& program) { draw_parallel_circuit(program, parallel_rl); }
void draw_parallel_rc_circuit(Program& program) { draw_parallel_circuit(program, parallel_rc); }

}  // namespace volt

// --- the formula panels ---

namespace volt {

namespace {

enum class FormulaPanel { rl, rc };

// Selects how draw_formula_item reads an element: box, bar and spoken use both corners, while text
// and root_sign use only the first point.
enum class Shape { box, text, bar, root_sign, spoken };

// One element of a formula panel, at its place in the R-L panel. The R-C panel is the same panel shifted down to
// circuit 2, with its own texts and, for a few texts, its own x.
struct FormulaItem {
  Shape shape;
  int x1;
  int y1;
  int x2;
  int y2;
  // A text, the strokes of a root sign, or the words a formula is read as.
  std::string_view rl_text;
  // Repeats rl_text where a formula is the same for both circuits. Boxes and bars leave both texts
  // empty.
  std::string_view rc_text;
  // Replaces x1 in the R-C panel. The builders set it equal to x1, except moved_text. There is no
  // such field for x2, so boxes and bars keep their width.
  int rc_x1;
};

// A box filled with the value box colour, (x1, y1)-(x2, y2).
constexpr FormulaItem box(int x1, int y1, int x2, int y2) { return {Shape::box, x1, y1, x2, y2, {}, {}, x1}; }
constexpr FormulaItem text(int x, int y, std::string_view both) { return {Shape::text, x, y, 0, 0, both, both, x}; }
constexpr FormulaItem text(int x, int y, std::string_view rl, std::string_view rc) {
  return {Shape::text, x, y, 0, 0, rl, rc, x};
}
// For a text that needs another x in the R-C panel: "BL" stands at x = 561 and its counterpart
// "Bc" at 560.
constexpr FormulaItem moved_text(int x, int y, std::string_view rl, int rc_x, std::string_view rc) {
  return {Shape::text, x, y, 0, 0, rl, rc, rc_x};
}
// A fraction bar from (x1, y) to (x2, y).
constexpr FormulaItem bar(int x1, int x2, int y) { return {Shape::bar, x1, y, x2, y, {}, {}, x1}; }
// The strokes go from (x, y) down to the right, up to the right and then over the radicand.
constexpr FormulaItem root_sign(int x, int y, std::string_view strokes) {
  return {Shape::root_sign, x, y, 0, 0, strokes, strokes, x};
}

// What a screen reader says for the formula in the box (x1, y1)-(x2, y2), whose bars and root signs are drawing.
constexpr FormulaItem spoken(int x1, int y1, int x2, int y2, std::string_view rl, std::string_view rc) {
  return {Shape::spoken, x1, y1, x2, y2, rl, rc, x1};
}
// For formulas that name neither the coil nor the capacitor, such as R = UR / I.
constexpr FormulaItem spoken(int x1, int y1, int x2, int y2, std::string_view both) {
  return spoken(x1, y1, x2, y2, both, both);
}

// With the slanted strokes the sign moves about 4 pixels right before the bar begins. The short
// one placed at x = 582 thus ends near 630, inside its box that ends at 634. The closing TA0 also
// leaves the pen's angle straight.
constexpr std::string_view short_root = "TA10D6TA75R11TA0R44";
constexpr std::string_view long_root = "TA10D6TA75R11TA0R52";

// A box has to precede its contents, since its fill would cover them, and its spoken element
// repeats the same corners, so the two must be moved together. The blanks in texts such as "sin
// phi =         =" leave room for fractions placed separately. The three angle rows are 33 pixels
// apart: boxes start at 137, 170 and 203, bars lie at 151, 184 and 217.
constexpr std::array series_formulas = {
    box(446, 46, 501, 74),   text(480, 49, "UR"),   text(447, 57, " R ="),         text(485, 64, "I"),
    bar(477, 495, 60),       spoken(446, 46, 501, 74, "R gleich UR durch I"),
    box(507, 46, 567, 74),   text(546, 49, "UL", "Uc"), text(513, 57, "XL =", "Xc ="), text(551, 64, "I"),
    bar(543, 561, 60),       spoken(507, 46, 567, 74, "XL gleich UL durch I", "Xc gleich Uc durch I"),
    box(573, 46, 634, 74),   text(604, 49, "Uges"), text(573, 57, " Z ="),         text(616, 64, "I"),
    bar(603, 629, 60),       spoken(573, 46, 634, 74, "Z gleich Uges durch I"),
    box(446, 96, 547, 115),  text(451, 103, "Uges=  UR²+UL²", "Uges=  UR²+Uc²"),   root_sign(489, 105, long_root),
    spoken(446, 96, 547, 115, "Uges gleich Wurzel aus UR Quadrat plus UL Quadrat",
           "Uges gleich Wurzel aus UR Quadrat plus Uc Quadrat"),
    box(553, 96, 634, 115),  text(555, 103, " Z =  R²+XL²", " Z =  R²+Xc²"),       root_sign(582, 105, short_root),
    spoken(553, 96, 634, 115, "Z gleich Wurzel aus R Quadrat plus XL Quadrat",
           "Z gleich Wurzel aus R Quadrat plus Xc Quadrat"),
    box(446, 137, 577, 165), text(450, 148, "sin phi =         ="),
    text(515, 140, "UL", "Uc"), text(510, 155, "Uges"), bar(506, 540, 151),
    text(560, 140, "XL", "Xc"), text(563, 155, "Z"),    bar(557, 575, 151),
    spoken(446, 137, 577, 165, "sin phi gleich UL durch Uges gleich XL durch Z",
           "sin phi gleich Uc durch Uges gleich Xc durch Z"),
    box(446, 170, 577, 198), text(450, 181, "cos phi =         ="),
    text(515, 173, "UR"),       text(510, 188, "Uges"), bar(506, 540, 184),
    text(563, 173, "R"),        text(563, 188, "Z"),    bar(557, 575, 184),
    spoken(446, 170, 577, 198, "cos phi gleich UR durch Uges gleich R durch Z"),
    box(446, 203, 577, 231), text(450, 214, "tan phi =        ="),
    text(510, 206, "UL", "Uc"), text(510, 221, "UR"),   bar(506, 530, 217),
    text(560, 206, "XL", "Xc"), text(563, 221, "R"),    bar(557, 575, 217),
    spoken(446, 203, 577, 231, "tan phi gleich UL durch UR gleich XL durch R",
           "tan phi gleich Uc durch UR gleich Xc durch R"),
};

// Follows the same order and row spacing as the series table. The angle boxes reach to x = 620
// instead of 577 because each row has a third fraction, with its bar from 595 to 613.
constexpr std::array parallel_formulas = {
    box(446, 46, 501, 74),   text(483, 49, "U"),    text(447, 57, " R ="),         text(482, 64, "IR"),
    bar(477, 495, 60),       spoken(446, 46, 501, 74, "R gleich U durch IR"),
    box(507, 46, 567, 74),   text(549, 49, "U"),    text(513, 57, "XL =", "Xc ="), text(548, 64, "IL", "Ic"),
    bar(543, 561, 60),       spoken(507, 46, 567, 74, "XL gleich U durch IL", "Xc gleich U durch Ic"),
    box(573, 46, 634, 74),   text(614, 49, "U"),    text(573, 57, " Z ="),         text(606, 64, "Iges"),
    bar(603, 629, 60),       spoken(573, 46, 634, 74, "Z gleich U durch Iges"),
    box(446, 96, 547, 115),  text(451, 103, "Iges=  IR²+IL²", "Iges=  IR²+Ic²"),   root_sign(484, 105, long_root),
    spoken(446, 96, 547, 115, "Iges gleich Wurzel aus IR Quadrat plus IL Quadrat",
           "Iges gleich Wurzel aus IR Quadrat plus Ic Quadrat"),
    box(553, 96, 634, 115),  text(555, 103, " Y =  G²+BL²", " Y =  G²+Bc²"),       root_sign(582, 105, short_root),
    spoken(553, 96, 634, 115, "Y gleich Wurzel aus G Quadrat plus BL Quadrat",
           "Y gleich Wurzel aus G Quadrat plus Bc Quadrat"),
    box(446, 137, 620, 165), text(450, 148, "sin phi =         =      ="),
    text(515, 140, "IL", "Ic"), text(510, 155, "Iges"), bar(506, 540, 151),
    moved_text(561, 140, "BL", 560, "Bc"), moved_text(561, 155, "YL", 560, "Yc"), bar(557, 575, 151),
    text(598, 140, "ZL", "Zc"), text(598, 155, "XL", "Xc"), bar(595, 613, 151),
    spoken(446, 137, 620, 165, "sin phi gleich IL durch Iges gleich BL durch YL gleich ZL durch XL",
           "sin phi gleich Ic durch Iges gleich Bc durch Yc gleich Zc durch Xc"),
    box(446, 170, 620, 198), text(450, 181, "cos phi =        =      ="),
    text(515, 173, "IR"),       text(510, 188, "Iges"), bar(506, 540, 184),
    text(563, 173, "G"),        text(560, 188, "YL", "Yc"), bar(557, 575, 184),
    text(598, 173, "ZL", "Zc"), text(601, 188, "R"),    bar(595, 613, 184),
    spoken(446, 170, 620, 198, "cos phi gleich IR durch Iges gleich G durch YL gleich ZL durch R",
           "cos phi gleich IR durch Iges gleich G durch Yc gleich Zc durch R"),
    box(446, 203, 620, 231), text(450, 214, "tan phi =        =       ="),
    moved_text(513, 206, "IL", 510, "Ic"), moved_text(513, 221, "IR", 510, "IR"), bar(506, 530, 217),
    text(560, 206, "BL", "Bc"), text(563, 221, "G"),    bar(557, 575, 217),
    text(601, 206, "R"),        text(598, 221, "XL", "Xc"), bar(595, 613, 217),
    spoken(446, 203, 620, 231, "tan phi gleich IL durch IR gleich BL durch G gleich R durch XL",
           "tan phi gleich Ic durch IR gleich Bc durch G gleich R durch Xc"),
};

struct Heading {
  int x;
  int y;
  std::string_view text;
};

// Positions are those of the upper panel; draw_formula_panel adds the shift for the lower one.
constexpr std::array<Heading, 4> formula_headings = {{
    {445, 18, "Formeln:"},
    {445, 32, "Nach dem ohmschen Gesetz ist:"},
    {445, 82, "Nach dem Pythagoras ist:"},
    {445, 123, "Nach den Winkelfunktionen ist:"},
}};

// The panel decides three things at once: the shift of 224, which text is taken and which x is
// used. "Bc" over "Yc" in the sine row, for example, lands at x = 560 and y = 140 + 224 = 364.
void draw_formula_item(Program& program, const FormulaItem& item, FormulaPanel panel) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const bool rc = panel == FormulaPanel::rc;
  const int dy = rc ? circuit_two_shift : 0;
  const int x1 = rc ? item.rc_x1 : item.x1;
  const std::string_view item_text = rc ? item.rc_text : item.rl_text;
  switch (item.shape) {
    case Shape::box: p.fill_box({x1, item.y1 + dy}, {item.x2, item.y2 + dy}, c.value_box_colour); return;
    case Shape::text: p.draw_text({x1, item.y1 + dy}, c.blue_colour, TextFont::label, item_text); return;
    case Shape::bar: p.draw_line({x1, item.y1 + dy}, {item.x2, item.y2 + dy}, c.blue_colour); return;
    case Shape::root_sign:
      // The strokes are relative, so the pen must be put at the start point first.
      move_pen(p, x1, item.y1 + dy);
      p.draw_macro(item_text);
      return;
    case Shape::spoken: p.read_as({x1, item.y1 + dy}, {item.x2, item.y2 + dy}, item_text); return;
  }
}

void draw_formula_panel(Program& program, std::span<const FormulaItem> items, FormulaPanel panel) {
  Platform& p = program.platform;
  const int dy = panel == FormulaPanel::rc ? circuit_two_shift : 0;
  for (const Heading& h : formula_headings) {
    p.draw_text({h.x, h.y + dy}, program.colours.text_colour, TextFont::body, h.text);
  }
  // Needed for the root signs, whose macros carry no colour; it must be set before the items are
  // drawn.
  set_macro_colour(p, program.colours.blue_colour);
  for (const FormulaItem& item : items) draw_formula_item(program, item, panel);
}

}  // namespace

// The table selects the page and the panel selects the half, so a change to a table entry affects
// both the R-L and the R-C panel.
void draw_series_rl_formulas(Program& program) { draw_formula_panel(program, series_formulas, FormulaPanel::rl); }
void draw_series_rc_formulas(Program& program) { draw_formula_panel(program, series_formulas, FormulaPanel::rc); }
void draw_parallel_rl_formulas(Program& program) {
  draw_formula_panel(program, parallel_formulas, FormulaPanel::rl);
}
void draw_parallel_rc_formulas(Program& program) {
  draw_formula_panel(program, parallel_formulas, FormulaPanel::rc);
}

}  // namespace volt
