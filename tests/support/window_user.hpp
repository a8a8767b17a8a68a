#pragma once
// What a user does in the window-mode tests: a queue of steps, one taken
// per wait of the program (run it from the call-always function), each
// pushing one SDL event as a real keyboard or mouse would.

#include <SDL2/SDL.h>

#include <deque>
#include <functional>

namespace test_support {

inline std::deque<std::function<void()>> g_user;

// The call-always function: takes the next step, if any.
inline void User() {
  if (g_user.empty()) return;
  auto step = g_user.front();
  g_user.pop_front();
  step();
}

inline std::function<void()> Key(SDL_Keycode sym) {
  return [sym] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  };
}

inline std::function<void()> Text(const char* utf8) {
  return [utf8] {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  };
}

inline std::function<void()> Button(bool down, int x, int y) {
  return [=] {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
}

// A move of the mouse, which keeps a wait going without doing anything.
inline std::function<void()> Move(int x, int y) {
  return [=] {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  };
}

}  // namespace test_support
