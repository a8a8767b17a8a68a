// The example as a user meets it in the program's window, on a private X
// server (skipped without Xvfb): the design with its document in window
// mode against the same design headless, and the page viewer on the
// example's document: from the viewer's call to its first page on the
// screen, and one page turn (Page Down) from the key to the next page on
// the screen, over every page of the document (counter: the slowest turn).
// The window design counts the screen updates a design makes (and the
// presents it asked for, changed screen or not) and names the presentation
// (1: the window's own framebuffer, 0: through OpenGL).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/workfiles.hpp"
#include "concrete/concrete.hpp"
#include "config.hpp"
#include "events.hpp"
#include "example_host.hpp"
#include "example_record.hpp"
#include "host/layout.h"
#include "host/winlib.h"
#include "screen.hpp"
#include "sdl_calls.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/window_user.hpp"
#include "support/xvfb_server.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The X server of the run, stopped at its end.
struct Run_Server {
  test_support::XvfbServer server;
  Run_Server() {
    if (server.Start()) setenv("DISPLAY", server.Display().c_str(), 1);
  }
  ~Run_Server() { server.Stop(); }
};
test_support::XvfbServer& Server() {
  static Run_Server run;
  return run.server;
}

// The example's staircase in memory and its document beside it, the host
// in the mode asked for.
struct Example {
  Example_Record rec;  // goes after the host has stopped
  Example_Host host;
  bool window = false;

  bool Prepare(bool in_window) {
    window = in_window;
    if (window && !Server().Running()) return false;
    if (!host.Start("stairs_window_bench_", window ? host::Mode::Window : host::Mode::Headless))
      return false;
    rec = New_Example_Record();
    return true;
  }
  std::string Document() const { return host.Document(); }
  // One design request: the calculation from the start and its document.
  bool Design() {
    Invalidate_Stairs_Snapshot();
    Keep_Strain_States(true);  // no planes kept from the run before
    return Design_And_Write_Document_To(rec.get(), 0, 1, Document().c_str(), nullptr) == 0;
  }
};

void Design(benchmark::State& state, bool window) {
  Example example;
  if (!example.Prepare(window)) {
    state.SkipWithError(window ? "no X server for the window" : "the host did not start");
    return;
  }
  long updates = 0, asked = 0;
  for (auto _ : state) {
    const long before = host::ScreenUpdates(), asked_before = host::ScreenPresentsAsked();
    if (!example.Design()) {
      state.SkipWithError("the example was not designed");
      break;
    }
    updates += host::ScreenUpdates() - before;
    asked += host::ScreenPresentsAsked() - asked_before;
  }
  if (window && state.iterations() > 0) {
    state.counters["screen_updates"] =
        static_cast<double>(updates) / static_cast<double>(state.iterations());
    state.counters["presents_asked"] =
        static_cast<double>(asked) / static_cast<double>(state.iterations());
    state.counters["framebuffer"] = host::internal::FramebufferPresentation() ? 1 : 0;
  }
}
void BM_ExampleDesign_Headless(benchmark::State& state) { Design(state, false); }
void BM_ExampleDesign_InWindow(benchmark::State& state) { Design(state, true); }

// What the user does in the viewer: called at every wait of the program.
std::function<void()> g_user;
void User() {
  if (g_user) g_user();
}

void PushKey(SDL_Keycode sym) { test_support::Key(sym)(); }

// Keeps the wait going.
void PushMove() { test_support::Move(3, NPIXEL_Y / 2)(); }

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Viewer_Run {
  Example example;
  int pages = 0;
  bool Prepare(benchmark::State& state) {
    if (!example.Prepare(true) || !example.Design()) {
      state.SkipWithError("no X server, or the example was not designed");
      return false;
    }
    UVD_Render_Document(example.Document().c_str(), nullptr, nullptr, &pages);
    Define_Call_Allways_Function(User);
    Activate_Call_Allways_Function(1);
    return true;
  }
  ~Viewer_Run() {
    Activate_Call_Allways_Function(0);
    g_user = nullptr;
  }
};

void BM_Viewer_FirstPage(benchmark::State& state) {
  Viewer_Run run;
  if (!run.Prepare(state)) return;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    double shown = -1;
    g_user = [&] {
      if (shown < 0) {
        shown = Seconds(start);
        PushKey(SDLK_ESCAPE);
      }
    };
    if (Quick_UVD_View("TRP1", run.example.Document().c_str()) != 0 || shown < 0) {
      state.SkipWithError("the viewer did not show the document");
      break;
    }
    state.SetIterationTime(shown);
  }
  state.counters["pages"] = run.pages;
}

void BM_Viewer_PageTurn(benchmark::State& state) {
  Viewer_Run run;
  if (!run.Prepare(state)) return;
  double slowest = 0;
  for (auto _ : state) {
    // Page Down from the first page to the last, each once the screen
    // shows the page before; the time from the key to the changed screen.
    std::vector<std::uint32_t> before;
    Clock::time_point pressed;
    int turns = 0, waits = 0;
    double total = 0;
    g_user = [&] {
      const auto& px = host::Screen().pixels;
      if (++waits > 100000) {
        PushKey(SDLK_ESCAPE);
        return;
      }
      if (turns > 0 && px == before) {
        PushMove();
        return;
      }
      if (turns > 0) {
        const double t = Seconds(pressed);
        total += t;
        slowest = std::max(slowest, t);
      }
      if (turns == run.pages - 1) {
        PushKey(SDLK_ESCAPE);
        turns = run.pages;
        return;
      }
      if (turns >= run.pages) return;
      before = px;
      ++turns;
      pressed = Clock::now();
      PushKey(SDLK_PAGEDOWN);
    };
    if (Quick_UVD_View("TRP1", run.example.Document().c_str()) != 0 || turns < run.pages) {
      state.SkipWithError("the viewer did not turn every page");
      break;
    }
    state.SetIterationTime(run.pages > 1 ? total / (run.pages - 1) : 0);
  }
  state.counters["pages"] = run.pages;
  state.counters["slowest_ms"] = slowest * 1000.0;
}

}  // namespace

BENCHMARK(BM_ExampleDesign_Headless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExampleDesign_InWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Viewer_FirstPage)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Viewer_PageTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
