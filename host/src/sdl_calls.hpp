// The SDL2 calls of the window source and the clipboard, loaded with the
// library when the first window opens. A headless run (tests, batch
// designs, the desktop's calculations without a screen) then never maps
// SDL nor the display, sound and input libraries it brings along, and
// starts without their relocations.

#pragma once

#include <SDL.h>

namespace host::internal {

#define HOST_SDL_CALLS(X)                                                                      \
  X(SetHint) X(Init) X(Quit) X(WasInit) X(GetError) X(CreateWindow) X(DestroyWindow)            \
  X(SetWindowTitle) X(GetWindowSurface) X(UpdateWindowSurface) X(CreateRGBSurfaceWithFormatFrom) \
  X(UpperBlit) X(FreeSurface) X(StartTextInput) X(WaitEventTimeout) X(PollEvent) X(PumpEvents)  \
  X(PeepEvents) X(GetModState) X(Delay) X(WarpMouseInWindow) X(CreateSystemCursor)              \
  X(FreeCursor) X(SetCursor) X(ShowCursor) X(HasClipboardText) X(GetClipboardText)              \
  X(SetClipboardText) X(free)

struct SdlCalls {
#define HOST_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  HOST_SDL_CALLS(HOST_SDL_MEMBER)
#undef HOST_SDL_MEMBER
};

// The calls, the library loaded on the first call; nullptr (with a line on
// stderr naming the library and the cause) when it cannot be loaded or
// lacks a call.
const SdlCalls* LoadSdl();

// The calls where the library has been loaded, else nullptr.
const SdlCalls* LoadedSdl();

}  // namespace host::internal
