#pragma once
// The desktop keyboard as the program sees it. Characters arrive as typed text, whatever the keyboard layout, and
// become code page 437 codes; the editing keys and the extended keys arrive as key-downs. Kept apart from the
// window so that the whole map can be tested without a display.

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>

#include "hosts/common/typed_text.h"
#include "platform/host.h"

namespace volt {

// What a key-down asks of the window itself rather than of the program.
enum class WindowCommand { none, toggle_fullscreen, save_screenshot };

// A key held down repeats: the repeats are further presses, but they never repeat a window command.
enum class KeyRepeat { first, repeated };

struct KeyDownAction {
  std::optional<KeyPress> press;
  WindowCommand command = WindowCommand::none;
  friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

// The meaning of a key-down (its place on the keyboard and its key in the layout) with the modifier keys (SDL's
// KMOD_ bits) held at that moment. Keys that type characters give nothing here: their characters come as text.
KeyDownAction key_down_action(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers, KeyRepeat repeat);

}  // namespace volt
