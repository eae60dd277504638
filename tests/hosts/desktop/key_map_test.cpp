// The desktop keyboard: key-downs and typed text as the program's key presses.

#include "hosts/desktop/key_map.h"

#include <gtest/gtest.h>

#include <string>

namespace volt {
namespace {

// Checks the two ways a keyboard event becomes a key press. Key-downs go through key_down_action,
// which answers with a press, a window command or nothing; typed characters go through
// text_presses, which gives a press for each character it can encode. A key that types a character
// must give nothing on the first way, or it would count twice. Both tests walk through tables and
// name the failing entry.
constexpr KeyPress ordinary(std::uint8_t code) { return {code, 0}; }
// Keys without a character have 0 as their code and the PC scan code in the second field, so F1
// (59) cannot be mistaken for the character ";" with the same number.
constexpr KeyPress extended(std::uint8_t scan) { return {0, scan}; }

struct KeyDownCase {
  const char* name;
  SDL_Scancode scancode;
  // Given beside the scancode because the two part on other layouts: Ctrl+S goes by the key's
  // meaning, not by its place.
  SDL_Keycode key;
  // May hold lock keys as well. Num Lock and Caps Lock are set in some cases and must not change
  // the result.
  std::uint16_t modifiers;
  // Holding a key repeats its press, but a window command comes with the first key-down only;
  // otherwise a held Alt+Enter would keep switching the window to and fro.
  KeyRepeat repeat;
  KeyDownAction expected;
};

constexpr KeyDownAction press(KeyPress key) { return {key, WindowCommand::none}; }
constexpr KeyDownAction command(WindowCommand c) { return {std::nullopt, c}; }
// Neither press nor command. Letters and the space bar give this, since their characters arrive as
// text.
constexpr KeyDownAction nothing{};

// F1 to F10 run from 59 to 68 without a gap, so F5 is 59 + 4 = 63. F11 and F12 do not go on from
// there but have 133 and 134.
const KeyDownCase key_down_cases[] = {
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, KeyRepeat::first, press(ordinary(13))},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, KeyRepeat::first, press(ordinary(13))},
    {"EnterWithShift", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LSHIFT, KeyRepeat::first, press(ordinary(13))},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyRepeat::first, press(ordinary(8))},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, KeyRepeat::first, press(ordinary(9))},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, KeyRepeat::first, press(ordinary(27))},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, KeyRepeat::first, press(extended(59))},
    {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, KeyRepeat::first, press(extended(60))},
    {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, KeyRepeat::first, press(extended(63))},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, KeyRepeat::first, press(extended(67))},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, KeyRepeat::first, press(extended(68))},
    {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, KeyRepeat::first, press(extended(133))},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, KeyRepeat::first, press(extended(134))},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, KeyRepeat::first, press(extended(72))},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, KeyRepeat::first, press(extended(75))},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, KeyRepeat::first, press(extended(77))},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, KeyRepeat::first, press(extended(80))},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, KeyRepeat::first, press(extended(71))},
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, KeyRepeat::first, press(extended(73))},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, KeyRepeat::first, press(extended(79))},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, KeyRepeat::first, press(extended(81))},
    {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, KeyRepeat::first, press(extended(82))},
    {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, KeyRepeat::first, press(extended(83))},
    {"HeldRightRepeats", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, KeyRepeat::repeated, press(extended(77))},
    {"HeldBackspaceRepeats", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyRepeat::repeated, press(ordinary(8))},
    {"LetterComesAsText", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, KeyRepeat::first, nothing},
    {"SpaceComesAsText", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, KeyRepeat::first, nothing},
    {"ShiftAloneIsNoKey", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, KeyRepeat::first, nothing},
    {"AltEnterTogglesFullScreen", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, KeyRepeat::first,
     command(WindowCommand::toggle_fullscreen)},
    {"RightAltKeypadEnterTogglesFullScreen", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, KeyRepeat::first,
     command(WindowCommand::toggle_fullscreen)},
    {"HeldAltEnterTogglesOnce", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, KeyRepeat::repeated, nothing},
    {"PrintSavesTheScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, KeyRepeat::first,
     command(WindowCommand::save_screenshot)},
    {"HeldPrintSavesOnce", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, KeyRepeat::repeated, nothing},
    // Ctrl+S saves as Print does, and is no key press of the program's (an "s" would choose on some pages).
    {"CtrlSSavesTheScreen", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, KeyRepeat::first, command(WindowCommand::save_screenshot)},
    {"RightCtrlShiftSSaves", SDL_SCANCODE_S, SDLK_s, KMOD_RCTRL | KMOD_LSHIFT | KMOD_CAPS, KeyRepeat::first,
     command(WindowCommand::save_screenshot)},
    {"HeldCtrlSSavesOnce", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, KeyRepeat::repeated, nothing},
    // The S of the layout, wherever it lies: on a Dvorak keyboard the key at QWERTY's S types "o".
    {"CtrlSOfTheLayoutSaves", SDL_SCANCODE_SEMICOLON, SDLK_s, KMOD_LCTRL, KeyRepeat::first,
     command(WindowCommand::save_screenshot)},
    {"CtrlOAtTheQwertySPlaceDoesNot", SDL_SCANCODE_S, SDLK_o, KMOD_LCTRL, KeyRepeat::first, nothing},
    {"SAloneComesAsText", SDL_SCANCODE_S, SDLK_s, KMOD_NONE, KeyRepeat::first, nothing},
    {"CtrlAltSIsTheDesktops", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_RALT, KeyRepeat::first, nothing},
};

TEST(KeyMap, KeyDownsGiveThePcKeyCodes) {
  for (const KeyDownCase& c : key_down_cases) {
    // Press and command are compared one by one, so Ctrl+S fails if it saves the screen but also
    // passes an "s" to the program.
    const KeyDownAction action = key_down_action(c.scancode, c.key, c.modifiers, c.repeat);
    EXPECT_EQ(action.press, c.expected.press) << c.name;
    EXPECT_EQ(action.command, c.expected.command) << c.name;
  }
}

struct TextCase {
  // UTF-8, so one character may take several bytes; "€" has three and must not become three
  // presses.
  const char* text;
  std::vector<KeyPress> expected;
};

TEST(KeyMap, TypedCharactersGiveTheirCodePage437Codes) {
  // A character without a code is dropped alone: "x€y" still gives x and y. In code page 437 the
  // signs ←, ◘ and ♪ have the codes 27, 8 and 13, which the program would take for Esc, Backspace
  // and Enter, so they give no press. The codes below 32 are not barred as a whole, though: § is
  // 21 and comes through. A typed "\r" is dropped because Enter already arrives as a key-down.
  const TextCase cases[] = {
      {"a", {ordinary('a')}},
      {"Z", {ordinary('Z')}},
      {" ", {ordinary(32)}},
      {"ä", {ordinary(132)}},
      {"ö", {ordinary(148)}},
      {"ü", {ordinary(129)}},
      {"Ä", {ordinary(142)}},
      {"Ö", {ordinary(153)}},
      {"Ü", {ordinary(154)}},
      {"ß", {ordinary(225)}},
      {"°", {ordinary(248)}},
      {"§", {ordinary(21)}},
      {"µ", {ordinary(230)}},
      // Several characters in one text event are several presses, in order.
      {"aü1", {ordinary('a'), ordinary(129), ordinary('1')}},
      // The euro sign has no code page 437 code.
      {"€", {}},
      {"x€y", {ordinary('x'), ordinary('y')}},
      // Arrows that a layout types (AltGr+Z on a German one) would otherwise read as Esc (27) or Backspace.
      {"←", {}},
      {"◘", {}},
      {"♪", {}},
      {"\r", {}},
      {"\x7F", {}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(text_presses(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace volt
