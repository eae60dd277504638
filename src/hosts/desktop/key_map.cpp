#include "hosts/desktop/key_map.h"

#include <array>

#include "platform/keys/keyboard.h"

namespace volt {

namespace {

struct KeyEntry {
  SDL_Scancode scancode;
  KeyPress press;
};

// Code 0 marks an extended key, with its scan code in the second field: F1 is {0, 59}.
// text_presses drops code 0, so typed text cannot pass for one.
constexpr KeyPress extended(std::uint8_t scan_code) { return KeyPress{0, scan_code}; }
constexpr KeyPress ordinary(std::uint8_t code) { return KeyPress{code, 0}; }

// The keys that reach the program as key-downs, with the codes a PC keyboard gives them.
constexpr std::array key_table = {
    KeyEntry{SDL_SCANCODE_RETURN, ordinary(key_code::enter)},
    KeyEntry{SDL_SCANCODE_KP_ENTER, ordinary(key_code::enter)},
    KeyEntry{SDL_SCANCODE_BACKSPACE, ordinary(key_code::backspace)},
    KeyEntry{SDL_SCANCODE_TAB, ordinary(key_code::tab)},
    KeyEntry{SDL_SCANCODE_ESCAPE, ordinary(key_code::escape)},
    KeyEntry{SDL_SCANCODE_F1, extended(59)},
    KeyEntry{SDL_SCANCODE_F2, extended(60)},
    KeyEntry{SDL_SCANCODE_F3, extended(61)},
    KeyEntry{SDL_SCANCODE_F4, extended(62)},
    KeyEntry{SDL_SCANCODE_F5, extended(63)},
    KeyEntry{SDL_SCANCODE_F6, extended(64)},
    KeyEntry{SDL_SCANCODE_F7, extended(65)},
    KeyEntry{SDL_SCANCODE_F8, extended(66)},
    KeyEntry{SDL_SCANCODE_F9, extended(67)},
    KeyEntry{SDL_SCANCODE_F10, extended(scan::f10)},
    KeyEntry{SDL_SCANCODE_F11, extended(scan::f11)},
    KeyEntry{SDL_SCANCODE_F12, extended(scan::f12)},
    KeyEntry{SDL_SCANCODE_UP, extended(scan::up)},
    KeyEntry{SDL_SCANCODE_LEFT, extended(scan::left)},
    KeyEntry{SDL_SCANCODE_RIGHT, extended(scan::right)},
    KeyEntry{SDL_SCANCODE_DOWN, extended(scan::down)},
    KeyEntry{SDL_SCANCODE_HOME, extended(scan::home)},
    KeyEntry{SDL_SCANCODE_PAGEUP, extended(scan::page_up)},
    KeyEntry{SDL_SCANCODE_END, extended(scan::end)},
    KeyEntry{SDL_SCANCODE_PAGEDOWN, extended(scan::page_down)},
    KeyEntry{SDL_SCANCODE_INSERT, extended(scan::insert)},
    KeyEntry{SDL_SCANCODE_DELETE, extended(scan::del)},
};

bool is_enter(SDL_Scancode scancode) { return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER; }

// Gives nothing for a key missing from the table. A key that types a character must stay out of
// it, or the program would get it twice: here and through text_presses.
std::optional<KeyPress> table_press(SDL_Scancode scancode) {
  for (const KeyEntry& entry : key_table)
    if (entry.scancode == scancode) return entry.press;
  return std::nullopt;
}

// Ctrl+S as every editor has it, the S of the keyboard's layout: the key the desktop leaves to the window, where it
// often takes Print for its own screenshot. Ctrl with Alt belongs to the desktop (and types characters on some
// layouts).
bool is_save(SDL_Keycode key, std::uint16_t modifiers) {
  return key == SDLK_s && (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0;
}

}  // namespace

KeyDownAction key_down_action(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers, KeyRepeat repeat) {
  const bool first = repeat == KeyRepeat::first;
  if (scancode == SDL_SCANCODE_PRINTSCREEN || is_save(key, modifiers))
    return {std::nullopt, first ? WindowCommand::save_screenshot : WindowCommand::none};
  if (is_enter(scancode) && (modifiers & KMOD_ALT) != 0)
    return {std::nullopt, first ? WindowCommand::toggle_fullscreen : WindowCommand::none};
  return {table_press(scancode), WindowCommand::none};
}

}  // namespace volt
