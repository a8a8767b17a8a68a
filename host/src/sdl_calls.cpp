#include "sdl_calls.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace host::internal {

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

std::once_flag g_once;
std::atomic<const SdlCalls*> g_loaded{nullptr};

void Load() {
  // A program that links SDL itself (the window tests) gets the copy it
  // already holds.
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    std::fprintf(stderr, "host: cannot load %s: %s\n", kLibrary, why ? why : "unknown cause");
    return;
  }
  static SdlCalls calls;
  bool complete = true;
#define HOST_SDL_LOAD(name)                                                                 \
  calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(lib, "SDL_" #name));            \
  if (!calls.name) {                                                                        \
    std::fprintf(stderr, "host: %s has no SDL_%s\n", kLibrary, #name);                      \
    complete = false;                                                                       \
  }
  HOST_SDL_CALLS(HOST_SDL_LOAD)
#undef HOST_SDL_LOAD
  // The library stays mapped for the process: the window and the
  // clipboard may be used until the end.
  if (complete) g_loaded.store(&calls, std::memory_order_release);
}

}  // namespace

const SdlCalls* LoadSdl() {
  std::call_once(g_once, Load);
  return g_loaded.load(std::memory_order_acquire);
}

const SdlCalls* LoadedSdl() {
  return g_loaded.load(std::memory_order_acquire);
}

}  // namespace host::internal
