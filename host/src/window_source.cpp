// The interactive event source: an SDL2 window that shows the framebuffer
// and turns mouse, wheel, keys and text input into the layer's events.
//
// Every SDL call is made under one mutex, so that the busy animation may
// present the screen from its own thread while the program thread waits.
// Lock order: DrawLock before the window mutex.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/text/cp850.hpp"
#include "events.hpp"
#include "screen.hpp"
#include "sdl_calls.hpp"

extern char** environ;

namespace host::internal {

namespace {

int Modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
}

// Key code of a key press, or 0 when the key comes as text input (or not
// at all).
int KeyCode(const SDL_Keysym& k) {
  bool ctrl = (k.mod & KMOD_CTRL) != 0;
  switch (k.sym) {
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_UP: return 0x148;
    case SDLK_DOWN: return 0x150;
    case SDLK_LEFT: return 0x14B;
    case SDLK_RIGHT: return 0x14D;
    case SDLK_HOME: return ctrl ? 0x177 : 0x147;
    case SDLK_END: return ctrl ? 0x175 : 0x14F;
    case SDLK_PAGEUP: return 0x149;
    case SDLK_PAGEDOWN: return 0x151;
    case SDLK_INSERT: return 0x152;
    case SDLK_DELETE: return 0x153;
    case SDLK_F11: return 0x185;
    case SDLK_F12: return 0x186;
    default: break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return 0x13B + (k.sym - SDLK_F1);
  if (ctrl && k.sym >= SDLK_a && k.sym <= SDLK_z) return 1 + (k.sym - SDLK_a);
  return 0;
}

// The renderer and vendor of the OpenGL that SDL would present the window
// through, from a hidden window of its own; empty where there is none.
std::string OpenGlRenderer(const SdlCalls& sdl) {
  SDL_Window* probe =
      sdl.CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext gl = sdl.GL_CreateContext(probe)) {
    using Get_String = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlVendor = 0x1F00, kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<Get_String>(sdl.GL_GetProcAddress("glGetString"))) {
      for (unsigned int what : {kGlRenderer, kGlVendor}) {
        const unsigned char* text = get(what);
        if (!text) continue;
        if (!name.empty()) name += " / ";
        name += reinterpret_cast<const char*>(text);
      }
    }
    sdl.GL_DeleteContext(gl);
  }
  sdl.DestroyWindow(probe);
  return name;
}

// The probe runs in a process of its own: an OpenGL driver keeps what its
// first context started (a software rasteriser's threads, the compiler
// behind it, the driver library) until the display connection ends, which
// for the window is the end of the run. The process is this program again,
// told by the environment to answer on a descriptor and end before main.
constexpr const char* kProbeVariable = "HOST_DISPLAY_PROBE";
constexpr int kProbeAnswerFd = 3;
constexpr int kProbeSeconds = 10;  // a display that does not answer: no probe

__attribute__((constructor(101))) void AnswerDisplayProbe() {
  const char* asked = std::getenv(kProbeVariable);
  if (!asked || std::strcmp(asked, "1") != 0) return;
  std::string name;
  if (const SdlCalls* sdl = LoadSdl()) {
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->Init(SDL_INIT_VIDEO) == 0) name = OpenGlRenderer(*sdl);
  }
  for (std::size_t done = 0; done < name.size();) {
    const ssize_t n = write(kProbeAnswerFd, name.data() + done, name.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Nothing of the run's own (its exit handlers, SDL's teardown) is wanted.
  _exit(0);
}

// The renderer's name as the probe process answers it; empty when it could
// not be run or gave no answer in time.
std::string OpenGlRendererOfProbe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  // The answer's descriptor in the probe, never the one it is copied to.
  int write_end = fds[1];
  if (write_end == kProbeAnswerFd) {
    write_end = fcntl(fds[1], F_DUPFD_CLOEXEC, kProbeAnswerFd + 1);
    close(fds[1]);
    if (write_end < 0) {
      close(fds[0]);
      return {};
    }
  }
  std::vector<std::string> env_texts;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, kProbeVariable, std::strlen(kProbeVariable)) != 0 ||
        (*e)[std::strlen(kProbeVariable)] != '=')
      env_texts.emplace_back(*e);
  env_texts.push_back(std::string(kProbeVariable) + "=1");
  std::vector<char*> env;
  for (auto& t : env_texts) env.push_back(t.data());
  env.push_back(nullptr);
  char exe[] = "/proc/self/exe";
  char* args[] = {exe, nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, write_end, kProbeAnswerFd);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe, &actions, nullptr, args, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(write_end);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }

  std::string name;
  bool answered = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kProbeSeconds);
  while (name.size() < 4096) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      answered = n == 0;
      break;
    }
    name.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (!answered) {
    kill(pid, SIGKILL);
    name.clear();
  }
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return name;
}

// Whether the window is presented from its own framebuffer (the display
// has only software OpenGL), decided once a run: the probe costs an OpenGL
// context.
std::mutex g_presentation_mutex;
bool g_presentation_decided = false;
bool g_framebuffer_presentation = false;

}  // namespace

bool SoftwareOpenGlRenderer(std::string_view renderer) {
  std::string lower(renderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

void ForgetPresentation() {
  std::lock_guard lock(g_presentation_mutex);
  g_presentation_decided = false;
  g_framebuffer_presentation = false;
}

bool FramebufferPresentation() { return g_framebuffer_presentation; }

namespace {

// SDL's video drivers that show nothing: where no display answers, SDL
// falls back to them, and the program would wait for input no one can give.
bool ShowsNoWindow(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// A display is named in the environment (X11 or Wayland).
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// How long a named display is tried again: an X server whose last client
// left starts afresh and refuses connections for a moment (the previous
// run, or a test's window, just ended), a server may still be coming up.
constexpr int kDisplayRetryMs = 2000;

class WindowSource final : public EventSource {
 public:
  bool Open(int width, int height) {
    std::lock_guard lock(mutex_);
    sdl_ = LoadSdl();
    if (!sdl_) return false;
    const long long until = RealNowMs() + kDisplayRetryMs;
    std::string why;
    for (int delay = 50; !StartVideo(&why); delay = std::min(delay * 2, 400)) {
      if (!DisplayNamed() || RealNowMs() + delay > until) {
        std::fprintf(stderr, "host: %s\n", why.c_str());
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    // With this run's own connection held: the probe's comes and goes
    // without leaving the server without clients.
    ChoosePresentation();
    window_ = sdl_->CreateWindow("stairs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, 0);
    if (!window_) {
      std::fprintf(stderr, "host: cannot open the window: %s\n", sdl_->GetError());
      sdl_->Quit();
      return false;
    }
    sdl_->StartTextInput();
    window_thread_ = std::this_thread::get_id();
    return true;
  }

  ~WindowSource() override {
    std::lock_guard lock(mutex_);
    if (!sdl_) return;
    for (SDL_Cursor*& c : cursors_)
      if (c) sdl_->FreeCursor(c);
    if (window_) sdl_->DestroyWindow(window_);
    sdl_->Quit();
  }

  Status Next(int timeout_ms, Event* out) override {
    long long deadline = timeout_ms < 0 ? -1 : Now() + timeout_ms;
    for (;;) {
      if (!queue_.empty()) {
        *out = queue_.front();
        queue_.pop_front();
        return Status::Event;
      }
      long long left = deadline < 0 ? 50 : deadline - Now();
      if (left < 0) left = 0;
      if (left > 50) left = 50;
      SDL_Event e;
      int got;
      {
        std::lock_guard lock(mutex_);
        got = sdl_->WaitEventTimeout(&e, static_cast<int>(left));
        if (got) Translate(e);
      }
      if (exposed_) Present();
      if (queue_.empty() && deadline >= 0 && Now() >= deadline) return Status::Timeout;
    }
  }

  // The events stay where they are for the waits to take: only an
  // uncovering not seen before (by its time stamp) is noted, once. SDL
  // reads the window system's events on the thread that opened the window
  // only.
  void TakeWaitingExpose() override {
    if (std::this_thread::get_id() != window_thread_) return;
    std::lock_guard lock(mutex_);
    sdl_->PumpEvents();
    SDL_Event e[16];
    const int n = sdl_->PeepEvents(e, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
      const SDL_WindowEvent& w = e[i].window;
      if (w.event != SDL_WINDOWEVENT_EXPOSED || (exposure_seen_ && w.timestamp <= exposure_ms_))
        continue;
      exposed_ = true;
      exposure_seen_ = true;
      exposure_ms_ = w.timestamp;
    }
  }

  bool TakeKeyIfNext(Event* out) override {
    SDL_Event e;
    for (;;) {
      int got;
      {
        std::lock_guard lock(mutex_);
        got = sdl_->PollEvent(&e);
        if (got) Translate(e);
      }
      if (!got) break;
    }
    if (queue_.empty() || queue_.front().kind != EventKind::Key) return false;
    *out = queue_.front();
    queue_.pop_front();
    return true;
  }

  void GatherWaiting() override {
    std::lock_guard lock(mutex_);
    sdl_->PumpEvents();
    SDL_Event e;
    while (sdl_->PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Translate(e);
  }

  bool TakeWaitingClose() override {
    GatherWaiting();
    const auto close = [](const Event& ev) { return ev.kind == EventKind::Close; };
    const bool found = std::any_of(queue_.begin(), queue_.end(), close);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), close), queue_.end());
    return found;
  }

  long long Now() override { return RealNowMs(); }
  void Sleep(int ms) override {
    if (ms > 0) sdl_->Delay(static_cast<Uint32>(ms));
  }

  // Shows the rows of the screen that differ from what the window shows;
  // nothing when none does (the window keeps its picture), everything after
  // the window was uncovered (as a wait or TakeWaitingExpose saw it).
  void Present() override {
    std::lock_guard draw(DrawLock());
    ++asked_;
    Framebuffer& fb = Screen();
    if (fb.width <= 0 || fb.height <= 0 || fb.pixels.empty()) return;
    const std::size_t w = static_cast<std::size_t>(fb.width);
    int top = 0, bottom = fb.height - 1;
    const bool uncovered = exposed_.exchange(false);
    const bool whole =
        force_.exchange(false) || uncovered || shown_.size() != fb.pixels.size();
    if (!whole) {
      const auto same = [&](int row) {
        return std::memcmp(fb.pixels.data() + row * w, shown_.data() + row * w, w * 4) == 0;
      };
      while (top <= bottom && same(top)) ++top;
      if (top > bottom) return;
      while (same(bottom)) --bottom;
    }
    std::lock_guard lock(mutex_);
    SDL_Surface* target = sdl_->GetWindowSurface(window_);
    SDL_Surface* src = target ? sdl_->CreateRGBSurfaceWithFormatFrom(
                                    fb.pixels.data(), fb.width, fb.height, 32, fb.width * 4,
                                    SDL_PIXELFORMAT_RGB888)
                              : nullptr;
    if (!src) {
      force_ = true;
      return;
    }
    const SDL_Rect band{0, top, fb.width, bottom - top + 1};
    SDL_Rect to = band;  // the blit clips it
    sdl_->UpperBlit(src, &band, target, &to);
    sdl_->FreeSurface(src);
    sdl_->UpdateWindowSurfaceRects(window_, &band, 1);
    shown_.resize(fb.pixels.size());
    std::copy(fb.pixels.begin() + top * w, fb.pixels.begin() + (bottom + 1) * w,
              shown_.begin() + top * w);
    ++updates_;
  }

  long Updates() const override { return updates_.load(); }
  long PresentsAsked() const override { return asked_.load(); }

  void WarpPointer(int x, int y) override {
    std::lock_guard lock(mutex_);
    sdl_->WarpMouseInWindow(window_, x, y);
  }

  void SetCursor(int cursor) override {
    SDL_SystemCursor id = cursor == 6    ? SDL_SYSTEM_CURSOR_WAIT
                          : cursor == 18 ? SDL_SYSTEM_CURSOR_HAND
                                         : SDL_SYSTEM_CURSOR_ARROW;
    std::lock_guard lock(mutex_);
    if (!cursors_[id]) cursors_[id] = sdl_->CreateSystemCursor(id);
    if (cursors_[id]) sdl_->SetCursor(cursors_[id]);
  }

  void ShowPointer(bool show) override {
    std::lock_guard lock(mutex_);
    sdl_->ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  void SetTitle(std::string_view utf8) override {
    std::lock_guard lock(mutex_);
    sdl_->SetWindowTitle(window_, std::string(utf8).c_str());
  }

 private:
  // SDL's video started on a driver that shows a window; false, with
  // what failed, when SDL did not start or only on a driver that shows
  // nothing (SDL is then stopped again).
  bool StartVideo(std::string* why) {
    // The program installs its own signal handlers (set again for every
    // start: SDL forgets its hints when it quits).
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl_->Init(SDL_INIT_VIDEO) != 0) {
      *why = std::string("cannot start SDL: ") + sdl_->GetError();
      return false;
    }
    const char* driver = sdl_->GetCurrentVideoDriver();
    if (!ShowsNoWindow(driver)) return true;
    *why = std::string("no display to show the window on (SDL found only its \"") +
           (driver ? driver : "") + "\" video driver, which shows nothing)";
    sdl_->Quit();
    return false;
  }

  // Where the display's OpenGL renders in software, SDL's texture path
  // costs more than the window's own framebuffer: the hint is set before
  // the window's surface is first asked for. A value the user set (the
  // environment's SDL_FRAMEBUFFER_ACCELERATION) is left to SDL.
  void ChoosePresentation() {
    std::lock_guard lock(g_presentation_mutex);
    if (const char* set = sdl_->GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
      g_framebuffer_presentation = *set == '0' || std::strcmp(set, "false") == 0 ||
                                   std::strcmp(set, "software") == 0;
      return;
    }
    if (!g_presentation_decided) {
      // The probe's display connection is its own.
      g_framebuffer_presentation = SoftwareOpenGlRenderer(OpenGlRendererOfProbe());
      g_presentation_decided = true;
    }
    // SDL forgets its hints when it quits: set again for every window.
    if (g_framebuffer_presentation) sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  // `held`: the modifiers a key press carries itself (Shift let go before
  // the press is read still counts for it).
  void Push(Event ev, Uint16 held = 0) {
    ev.modifiers = Modifiers(static_cast<Uint16>(sdl_->GetModState() | held));
    queue_.push_back(ev);
  }

  void Translate(const SDL_Event& e) {
    Event ev;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        ev.kind = EventKind::Move;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        Push(ev);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::Press : EventKind::Release;
        ev.button = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        ev.x = e.button.x;
        ev.y = e.button.y;
        Push(ev);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.y == 0) break;
        ev.kind = EventKind::Wheel;
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        Push(ev);
        break;
      case SDL_KEYDOWN:
        ev.key = KeyCode(e.key.keysym);
        if (ev.key == 0) break;
        ev.kind = EventKind::Key;
        Push(ev, e.key.keysym.mod);
        break;
      case SDL_TEXTINPUT:
        for (unsigned char b : cp850::FromUtf8(e.text.text)) {
          ev.kind = EventKind::Key;
          ev.key = b;
          Push(ev);
        }
        break;
      case SDL_QUIT:
        // The close button of the one window gives a window close and,
        // right behind it, a quit: one request of the user.
        if (quit_follows_close_) break;
        ev.kind = EventKind::Close;
        Push(ev);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          ev.kind = EventKind::Close;
          Push(ev);
          quit_follows_close_ = true;
          return;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        }
        break;
      default:
        break;
    }
    quit_follows_close_ = false;
  }

  std::mutex mutex_;
  const SdlCalls* sdl_ = nullptr;  // set by Open
  SDL_Window* window_ = nullptr;
  SDL_Cursor* cursors_[SDL_NUM_SYSTEM_CURSORS] = {};
  std::deque<Event> queue_;
  std::atomic<bool> exposed_{false};  // uncovered since the last whole present
  std::thread::id window_thread_;     // the thread that opened the window
  bool exposure_seen_ = false;        // TakeWaitingExpose saw one, with this time stamp
  Uint32 exposure_ms_ = 0;
  bool quit_follows_close_ = false;  // the last event was a window close
  std::vector<std::uint32_t> shown_;  // what the window shows (DrawLock)
  std::atomic<bool> force_{true};     // the whole screen at the next present
  std::atomic<long> updates_{0};
  std::atomic<long> asked_{0};
};

}  // namespace

std::unique_ptr<EventSource> MakeWindowSource(int width, int height) {
  auto source = std::make_unique<WindowSource>();
  if (!source->Open(width, height)) return nullptr;
  return source;
}

}  // namespace host::internal
