// The SDL2 calls of the window source and the clipboard, loaded with the
// library when the first window opens. A headless run (tests, batch
// designs, the desktop's calculations without a screen) then never maps
// SDL nor the display, sound and input libraries it brings along, and
// starts without their relocations.

#pragma once

#include <SDL.h>

#include <string_view>

namespace host::internal {

#define HOST_SDL_CALLS(X)                                                                      \
  X(SetHint) X(Init) X(Quit) X(WasInit) X(GetError) X(CreateWindow) X(DestroyWindow)            \
  X(SetWindowTitle) X(GetWindowSurface) X(UpdateWindowSurface) X(CreateRGBSurfaceWithFormatFrom) \
  X(UpperBlit) X(FreeSurface) X(StartTextInput) X(WaitEventTimeout) X(PollEvent) X(PumpEvents)  \
  X(PeepEvents) X(GetModState) X(Delay) X(WarpMouseInWindow) X(CreateSystemCursor)              \
  X(FreeCursor) X(SetCursor) X(ShowCursor) X(HasClipboardText) X(GetClipboardText)              \
  X(SetClipboardText) X(free) X(GetHint) X(UpdateWindowSurfaceRects) X(GL_CreateContext)         \
  X(GL_DeleteContext) X(GL_GetProcAddress) X(GetCurrentVideoDriver)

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

// True for the name of an OpenGL renderer that draws in software (Mesa's
// llvmpipe, softpipe and swrast, "Software Rasterizer"), given as its
// renderer and vendor strings.
bool SoftwareOpenGlRenderer(std::string_view renderer);

// True when the windows of this run are presented from their own
// framebuffer rather than through OpenGL: the display has only software
// OpenGL, or SDL_FRAMEBUFFER_ACCELERATION says so.
bool FramebufferPresentation();

// Forgets the presentation decided for this run, so that the next window
// decides it again (for tests).
void ForgetPresentation();

}  // namespace host::internal
