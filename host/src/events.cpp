// The event loop shared by every waiting call: mouse state, key queue,
// message polling, the hooks (signal response, close request, call-always,
// sometimes, screen care) and the transcript.

#include "events.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "config.hpp"
#include "host/input.h"
#include "screen.hpp"

// Turns raw events from a script or a window into mouse globals, a key queue and the results of
// the waiting calls. NextEvent is the centre: it returns put-back events first, otherwise runs the
// hooks, fetches a raw event and applies it to the state before handing it on. Get_Mouse_Event,
// getkey and GetQMTMessage loop over it until something they report arrives. All of them share the
// one State behind S() and the M_ globals. A hook may itself wait, so the in_ flags keep it from
// being entered again. The source is opened on first need, and its clock drives the timeouts and
// periods.
int M_XPOS = 0;
int M_YPOS = 0;
int M_LEFT = 0;
int M_RIGHT = 0;
int M_SCROLL = 0;

namespace host {

namespace {

using internal::EventSource;

// Both corners are inclusive. The default has x2 and y2 at -1, left of and above x1 and y1, so it
// contains no point.
struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct State {
  std::unique_ptr<EventSource> source;
  bool source_failed = false;
  // These skip Apply when they are returned, so the mouse globals and the key queue must already
  // agree with them.
  std::deque<Event> pushed;   // put back by the program, returned as they are
  std::deque<Event> pending;  // made by the layer, not yet applied
  // Apply adds each key here as well as returning its event, so a key seen by an event call can
  // still be read by getkey.
  std::deque<int> keys;
  long idle_polls = 0;

  QMTHookFct signal_response = nullptr;
  volatile int* signal_pending = nullptr;
  QMTCloseFct close_fct = nullptr;
  bool close_pending = false;
  QMTHookFct call_always = nullptr;
  bool call_always_on = false;
  QMTHookFct sometimes = nullptr;
  int sometimes_period = 0;
  long long sometimes_last = 0;
  QMTHookFct screen_care = nullptr;
  int screen_care_delay_s = 0;
  bool screen_care_on = false;
  long long last_input = 0;
  // Each flag is set while its hook runs. A hook that waits for input comes back into RunHooks,
  // and without the flag it would call itself without end.
  bool in_signal = false, in_close = false, in_always = false, in_sometimes = false,
       in_care = false;

  double double_click_s = 0.3;
  int click_key = 0;
  bool wheel_on = true;
  // Time of a press that may become the first half of a double click; -1 when there is none.
  long long last_left_press = -1;
  int last_left_x = 0, last_left_y = 0;
  bool have_left_press = false;  // the last left press, for Put_Back_Mouse_Press
  Event left_press;
  int real_buttons = 0;  // as the last button event left them
  int modifiers = 0;
  int cursor = 0;
  bool pointer_visible = true;
  bool restricted = false;
  Rect restriction;
  std::vector<std::pair<bool, Rect>> restriction_stack;
  std::vector<std::pair<int, int>> saved_positions;
  bool sheet_set = false;
  Rect sheet;
  ElementLocator locator = nullptr;
  TreeItemLocator tree_locator = nullptr;
  std::string title;

  std::FILE* transcript = nullptr;
  bool transcript_started = false;
};

// A function-local static is built on first use, so calls made during the start-up of other
// globals find it ready.
State& S() {
  static State state;
  return state;
}

// Pulls a point into the restriction; with x limits 10..20 an x of 25 becomes 20. Without a
// restriction the point is left alone.
void Clamp(int* x, int* y) {
  const State& s = S();
  if (!s.restricted) return;
  if (*x < s.restriction.x1) *x = s.restriction.x1;
  if (*x > s.restriction.x2) *x = s.restriction.x2;
  if (*y < s.restriction.y1) *y = s.restriction.y1;
  if (*y > s.restriction.y2) *y = s.restriction.y2;
}

// Without a sheet set by the program the whole screen counts. A framebuffer still 0 wide gives x2
// = -1, and the configured size is used instead.
Rect SheetRect() {
  const State& s = S();
  if (s.sheet_set) return s.sheet;
  Rect r;
  r.x2 = Screen().width - 1;
  r.y2 = Screen().height - 1;
  if (r.x2 < 0) r.x2 = GetConfig().width - 1;
  if (r.y2 < 0) r.y2 = GetConfig().height - 1;
  return r;
}

// Names the waiting call in the message, so that the transcript shows where the script and the
// program parted. Stalled means events are left in the script, exhausted that there are none.
[[noreturn]] void EndStuck(const char* call, bool stalled) {
  std::string line = std::string(stalled ? "script stalled in " : "script exhausted in ") +
                     (call ? call : "?");
  std::fprintf(stderr, "host: %s\n", line.c_str());
  TranscriptLine(line);
  ExitProcess(kScriptExhaustedExit);
}

// Counts a poll that found nothing; ends a headless run stuck polling.
void CountIdlePoll(const char* call) {
  // Needs an open source, because it asks the source whether the script is at its end. The count
  // goes back to 0 with each event Apply accepts, so only an unbroken run of empty polls reaches
  // the limit.
  State& s = S();
  if (!IsHeadless()) return;
  if (++s.idle_polls >= kIdlePollLimit) EndStuck(call, !s.source->AtEnd());
}

// Updates the mouse state and the key queue; false drops the event.
bool Apply(Event& ev) {
  // Also changes the event itself: positions are clamped, wheel and key events get the current
  // pointer position, and double_click is set. Only a wheel event with the wheel switched off is
  // dropped, and it does not count as input.
  State& s = S();
  long long now = s.source->Now();
  switch (ev.kind) {
    case EventKind::Move:
      Clamp(&ev.x, &ev.y);
      M_XPOS = ev.x;
      M_YPOS = ev.y;
      break;
    case EventKind::Press:
    case EventKind::Release: {
      Clamp(&ev.x, &ev.y);
      M_XPOS = ev.x;
      M_YPOS = ev.y;
      int down = ev.kind == EventKind::Press ? 1 : 0;
      const int bit = ev.button == 2 ? 2 : 1;
      // Left is bit 1 and right is bit 2. With both held the value is 3, and releasing the left
      // button leaves 3 & ~1 = 2.
      s.real_buttons = down ? (s.real_buttons | bit) : (s.real_buttons & ~bit);
      if (ev.button == 2) {
        M_RIGHT = down;
      } else {
        M_LEFT = down;
        s.have_left_press = down != 0;
        if (down) {
          // Seconds to milliseconds, rounded: 0.3 gives 300.5, cut to 300.
          long long limit = static_cast<long long>(s.double_click_s * 1000.0 + 0.5);
          if (s.last_left_press >= 0 && now - s.last_left_press <= limit &&
              std::abs(ev.x - s.last_left_x) <= 4 && std::abs(ev.y - s.last_left_y) <= 4) {
            ev.double_click = true;
            // Forgetting the first press keeps a third from pairing with the second. With presses
            // at 0, 200 and 400 ms and a limit of 300, the one at 200 is a double click and the
            // one at 400 starts a new pair.
            s.last_left_press = -1;
          } else {
            s.last_left_press = now;
            s.last_left_x = ev.x;
            s.last_left_y = ev.y;
          }
          // Copied after the double-click test, so that a press put back later still carries the
          // flag.
          s.left_press = ev;
        }
      }
      break;
    }
    case EventKind::Wheel:
      if (!s.wheel_on) return false;
      M_SCROLL += ev.wheel;
      ev.x = M_XPOS;
      ev.y = M_YPOS;
      break;
    case EventKind::Key:
      s.keys.push_back(ev.key);
      ev.x = M_XPOS;
      ev.y = M_YPOS;
      break;
    default:
      break;
  }
  s.modifiers = ev.modifiers;
  // Restarts the screen care delay.
  s.last_input = now;
  s.idle_polls = 0;
  return true;
}

// The next raw event: layer-made ones first, then the source. A "button ID"
// the locator can place becomes a press and a release at its point.
EventSource::Status FetchRaw(int timeout_ms, Event* ev) {
  State& s = S();
  if (!s.pending.empty()) {
    *ev = s.pending.front();
    s.pending.pop_front();
    return EventSource::Status::Event;
  }
  EventSource::Status st = s.source->Next(timeout_ms, ev);
  int x = 0, y = 0;
  // An item the locator cannot place is noted and skipped, and the next event is fetched with the
  // same timeout again. The loop therefore never hands a TreeItem event to the caller.
  while (st == EventSource::Status::Event && ev->kind == EventKind::TreeItem) {
    bool toggle = ev->key != 0;
    std::string line = std::string("tree ") + (toggle ? "toggle" : "click") + " \"" + ev->utf8 + "\"";
    if (s.tree_locator && s.tree_locator(ev->text, toggle, &x, &y)) {
      TranscriptLine(line);
      Event press;
      press.kind = EventKind::Press;
      press.button = 1;
      press.x = x;
      press.y = y;
      Event release = press;
      release.kind = EventKind::Release;
      *ev = press;
      // The release waits in the pending queue and comes out at the next fetch, before anything
      // more is read from the source.
      s.pending.push_back(release);
      return st;
    }
    TranscriptLine(line + ": no such item shown");
    st = s.source->Next(timeout_ms, ev);
  }
  // Without a locator, or when it finds no place, the event stays an Element and the waiting call
  // can note it as ignored.
  if (st == EventSource::Status::Event && ev->kind == EventKind::Element && s.locator &&
      s.locator(ev->element, &x, &y)) {
    ev->kind = EventKind::Press;
    ev->button = 1;
    ev->x = x;
    ev->y = y;
    Event release = *ev;
    release.kind = EventKind::Release;
    // Only the press keeps the button's number; the release is an ordinary one.
    release.element = 0;
    s.pending.push_back(release);
  }
  return st;
}

// Asks the close function about the pending close request; a request it
// accepts ends the process.
void AnswerClose() {
  State& s = S();
  // Cleared before the question is asked, so that one request is answered once. Without a close
  // function the request counts as accepted.
  s.close_pending = false;
  s.in_close = true;
  int accept = s.close_fct ? s.close_fct() : 1;
  s.in_close = false;
  TranscriptLine(accept ? "close accepted" : "close declined");
  if (accept) ExitProcess(0);
}

// The hooks of a wait. The call-always function runs once per waiting call.
void RunHooks(bool* always_done) {
  // Called on every pass of the wait, before the next event is fetched. A hook is entered only
  // when it is not already running further up the call stack.
  State& s = S();
  // The pending flag is only read here. Until the response or someone else clears it, the response
  // runs again on each pass.
  if (s.signal_response && s.signal_pending && *s.signal_pending && !s.in_signal) {
    s.in_signal = true;
    s.signal_response();
    s.in_signal = false;
  }
  if (s.close_pending && !s.in_close) AnswerClose();
  if (!*always_done && s.call_always_on && s.call_always && !s.in_always) {
    *always_done = true;
    s.in_always = true;
    s.call_always();
    s.in_always = false;
  }
  if (s.sometimes && !s.in_sometimes &&
      s.source->Now() - s.sometimes_last >= s.sometimes_period) {
    // Taken before the call, so the period runs from start to start. A period of 0 makes the
    // function due on every pass.
    s.sometimes_last = s.source->Now();
    s.in_sometimes = true;
    s.sometimes();
    s.in_sometimes = false;
  }
  if (!IsHeadless() && s.screen_care_on && s.screen_care && s.screen_care_delay_s > 0 &&
      !s.in_care && s.source->Now() - s.last_input >= s.screen_care_delay_s * 1000LL) {
    s.in_care = true;
    s.screen_care();
    s.in_care = false;
    // The delay starts over once the function returns; otherwise it would be called again on the
    // next pass.
    s.last_input = s.source->Now();
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGINT: return "INT";
    case SIGABRT: return "ABRT";
    case SIGFPE: return "FPE";
    default: return "?";
  }
}

// Callers use s.source right after this call; if opening fails the process ends here with code 1
// and does not return to them.
void EnsureSource() {
  if (internal::OpenEventSource()) return;
  std::fprintf(stderr, "host: no event source\n");
  ExitProcess(1);
}

void NoteIgnoredElement(const Event& ev, const char* call) {
  if (ev.kind == EventKind::Element)
    TranscriptLine("button " + std::to_string(ev.element) + " ignored in " + call);
  if (ev.kind == EventKind::Cell)
    TranscriptLine("cell " + std::to_string(ev.element) + " ignored in " + call);
}

// GetQMTMessage bits of an applied event; `was_inside` tells whether the
// pointer was inside the sheet rectangle before it.
int BitsOf(const Event& ev, bool was_inside) {
  // The earlier position must come from the caller, because Apply has already moved M_XPOS and
  // M_YPOS. A result of 0 means the event has no bit, as for an Element or a Cell.
  switch (ev.kind) {
    case EventKind::Move:
      // QMT_LEFT_SHEET comes only with the move that crosses the edge: inside before, outside now.
      // Further moves outside give QMT_MOVED alone.
      return QMT_MOVED | (was_inside && !SheetRect().Contains(ev.x, ev.y) ? QMT_LEFT_SHEET : 0);
    case EventKind::Press:
      if (ev.button == 2) return QMT_RIGHT_PRESSED;
      return QMT_LEFT_PRESSED | (ev.double_click ? QMT_DOUBLE_CLICK : 0);
    case EventKind::Release:
      return ev.button == 2 ? QMT_RIGHT_RELEASED : QMT_LEFT_RELEASED;
    case EventKind::Wheel: return QMT_WHEEL;
    case EventKind::Key: return QMT_KEY;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Source and transcript.

namespace internal {

// Counts from the first call, which returns about 0. The steady clock does not jump when the
// system time is changed.
long long RealNowMs() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// Opens at most one source. A window that could not be made is remembered, so later calls fail at
// once until CloseEventSource clears the mark.
bool OpenEventSource() {
  State& s = S();
  if (s.source) return true;
  if (s.source_failed) return false;
  const Config& c = GetConfig();
  if (c.mode == Mode::Headless) {
    s.source = MakeScriptSource(c.script);
  } else {
    int w = Screen().width > 0 ? Screen().width : c.width;
    int h = Screen().height > 0 ? Screen().height : c.height;
    s.source = MakeWindowSource(w, h);
    if (!s.source) {
      s.source_failed = true;
      return false;
    }
    // Title, cursor and pointer visibility may have been set before there was a window; State kept
    // them and they are handed over now.
    if (!s.title.empty()) s.source->SetTitle(s.title);
    s.source->SetCursor(s.cursor);
    s.source->ShowPointer(s.pointer_visible);
  }
  // Both times start at the new source's clock, so neither the screen care nor the sometimes
  // function is due just because the source opened late.
  s.last_input = s.source->Now();
  s.sometimes_last = s.source->Now();
  return true;
}

void CloseEventSource() {
  State& s = S();
  s.source.reset();
  s.source_failed = false;
}

// The file is opened once, at the first line, and emptied by mode "w". The mark is set before the
// path is looked at, so without a path later calls return at once.
void StartTranscript() {
  State& s = S();
  if (s.transcript_started) return;
  s.transcript_started = true;
  std::string path = OutputPath("transcript.txt");
  if (path.empty()) return;
  s.transcript = std::fopen(path.c_str(), "w");
  if (!s.transcript) EndForOutputFailure(path, errno);
}

}  // namespace internal

void TranscriptLine(std::string_view utf8_line) {
  if (!IsHeadless()) return;
  State& s = S();
  internal::StartTranscript();
  if (!s.transcript) return;
  // The transcript is the run's log, read while the run goes on and after
  // it was killed: written in place, line by line.  A line that cannot be
  // written ends the run, saying which file and why.
  errno = 0;
  // The line counts as written only when text, newline and flush have all succeeded; buffered
  // output may not report an error before the flush.
  const bool written = std::fwrite(utf8_line.data(), 1, utf8_line.size(), s.transcript) ==
                           utf8_line.size() &&
                       std::fputc('\n', s.transcript) != EOF && std::fflush(s.transcript) == 0;
  if (written) return;
  // errno was set to 0 above, so a failure that leaves it untouched is reported as a plain
  // input/output error.
  const int error = errno ? errno : EIO;
  std::fclose(s.transcript);
  // With no file and the started mark still set, any further line is dropped, so a failed write
  // cannot lead back into this branch.
  s.transcript = nullptr;
  EndForOutputFailure(OutputPath("transcript.txt"), error);
}

bool IsHeadless() { return GetConfig().mode == Mode::Headless; }

// The order matters: the exit line needs the open transcript, and the source is released before
// std::exit runs the destructors of static objects.
void ExitProcess(int code) {
  TranscriptLine("exit " + std::to_string(code));
  State& s = S();
  if (s.transcript) std::fclose(s.transcript);
  s.transcript = nullptr;
  internal::CloseEventSource();
  std::fflush(nullptr);
  std::exit(code);
}

// Returns everything to the start values, including hooks, locators, title and restrictions. The
// transcript must be closed first, since replacing the State would lose its handle. The next
// transcript line then opens the file afresh and empties it.
void ResetEventSource() {
  State& s = S();
  if (s.transcript) std::fclose(s.transcript);
  s.transcript = nullptr;
  internal::CloseEventSource();
  s = State();
  M_XPOS = M_YPOS = M_LEFT = M_RIGHT = M_SCROLL = 0;
}

// ---------------------------------------------------------------------------
// The wait.

Event NextEvent(const char* call, int timeout_ms) {
  // A negative timeout waits without limit, 0 polls, and a positive one is in milliseconds. When
  // time runs out an empty Event is returned. The call name is used only in the message that ends
  // a stuck headless run.
  EnsureSource();
  State& s = S();
  // Put-back events come back at once, without hooks, presentation or Apply.
  if (!s.pushed.empty()) {
    Event ev = s.pushed.front();
    s.pushed.pop_front();
    return ev;
  }
  bool headless = IsHeadless();
  // Shows what has been drawn before the program starts to wait, unless presentation is held back.
  if (!headless && !PresentationSuspended()) PresentScreen();
  long long deadline = timeout_ms < 0 ? -1 : s.source->Now() + timeout_ms;
  bool always_done = false;
  for (;;) {
    RunHooks(&always_done);
    long long now = s.source->Now();
    // The longest time to sleep in this pass, -1 for no limit. With a deadline at 1000 and now at
    // 970 it is 30; a sometimes function due in 10 ms shortens it to 10.
    long long slice = deadline < 0 ? -1 : (deadline > now ? deadline - now : 0);
    if (s.sometimes && !s.in_sometimes && s.sometimes_period > 0) {
      long long due = s.sometimes_last + s.sometimes_period - now;
      if (due < 0) due = 0;
      if (slice < 0 || due < slice) slice = due;
    }
    // The window source looks at the signal flag and the screen saver often.
    if (!headless && (slice < 0 || slice > 50)) slice = 50;
    Event ev;
    EventSource::Status st = FetchRaw(static_cast<int>(slice), &ev);
    if (st == EventSource::Status::Event) {
      if (ev.kind == EventKind::Close) {
        TranscriptLine("close request");
        // While the close question is up, a second request is answered by it.
        if (!s.in_close) s.close_pending = true;
        // The next pass starts with RunHooks, which puts the close question.
        continue;
      }
      if (ev.kind == EventKind::Signal) {
        TranscriptLine(std::string("signal ") + SignalName(ev.key));
        // std::raise runs the signal handler before it returns, so a pending flag set there is
        // seen by RunHooks on the next pass.
        std::raise(ev.key);
        continue;
      }
      if (!Apply(ev)) continue;
      return ev;
    }
    if (st == EventSource::Status::Exhausted) {
      // With the script at its end no event can come, so a real wait ends the run. A poll may
      // still be followed by other work and is only counted.
      if (timeout_ms != 0) EndStuck(call, false);
      CountIdlePoll(call);
      return Event{};
    }
    // A slice can end before the deadline; then the loop goes round and the hooks get their turn.
    if (deadline >= 0 && s.source->Now() >= deadline) {
      if (timeout_ms == 0) CountIdlePoll(call);
      return Event{};
    }
  }
}

// Put in at the front, so the last one put back is returned first: after A and then B, B comes out
// before A.
void PushBackEvent(const Event& event) { S().pushed.push_front(event); }

// Keys of put-back events stand at the front of the queue, so cutting the tail keeps them. With
// keys a, b, c and one key event put back, only a remains.
void DropUntakenKeys() {
  State& s = S();
  std::size_t kept = 0;
  for (const Event& ev : s.pushed)
    if (ev.kind == EventKind::Key) ++kept;
  if (s.keys.size() > kept) s.keys.resize(kept);
}

// The key goes into both queues, so that getkey and the calls that return events can each find it.
void PushBackKey(int key) {
  State& s = S();
  Event ev;
  ev.kind = EventKind::Key;
  ev.key = key;
  ev.x = M_XPOS;
  ev.y = M_YPOS;
  ev.modifiers = s.modifiers;
  s.keys.push_front(key);
  s.pushed.push_front(ev);
}

// The keys of the key events put back stand at the front of the queue:
// they are held with their events, so that the box does not take them.
PutBackHold::PutBackHold() {
  State& s = S();
  // The swap leaves the put-back queue empty, so waits during the hold see only new events.
  held_.swap(s.pushed);
  for (const Event& ev : held_)
    if (ev.kind == EventKind::Key && !s.keys.empty()) {
      held_keys_.push_back(s.keys.front());
      s.keys.pop_front();
    }
}

PutBackHold::~PutBackHold() {
  State& s = S();
  s.pushed.insert(s.pushed.end(), held_.begin(), held_.end());
  s.keys.insert(s.keys.begin(), held_keys_.begin(), held_keys_.end());
}

// Window mode only, so a script never loses events to it. Keys, wheel turns and element events are
// thrown away. A close request is kept for the next wait, and moves and buttons are applied so
// that a release is not missed.
void DiscardWaitingInput() {
  if (IsHeadless()) return;
  EnsureSource();
  State& s = S();
  s.source->GatherWaiting();
  Event ev;
  while (FetchRaw(0, &ev) == EventSource::Status::Event) {
    switch (ev.kind) {
      case EventKind::Close:
        TranscriptLine("close request");
        if (!s.in_close) s.close_pending = true;
        break;
      case EventKind::Signal:
        std::raise(ev.key);
        break;
      case EventKind::Move:
      case EventKind::Press:
      case EventKind::Release:
        Apply(ev);  // where the pointer is and which buttons are down
        break;
      default:
        break;
    }
  }
  s.keys.clear();
  M_SCROLL = 0;
}

// Does not open a source. Without one, a headless run reads 0 and a window run uses the real
// clock.
long long NowMs() {
  State& s = S();
  if (s.source) return s.source->Now();
  return IsHeadless() ? 0 : internal::RealNowMs();
}

void SleepMs(int ms) {
  EnsureSource();
  S().source->Sleep(ms);
}

int TakeScriptedAnswer() {
  if (!IsHeadless()) return -1;
  EnsureSource();
  return S().source->TakeAnswer();
}

// A part of the text is enough: an expected "saved" is met by "File saved". A miss ends the run
// with its own exit code.
void CheckExpectedMessage(std::string_view utf8_text) {
  if (!IsHeadless()) return;
  EnsureSource();
  std::string expected;
  if (!S().source->TakeExpectation(&expected)) return;
  if (utf8_text.find(expected) != std::string_view::npos) return;
  std::string line = "expect failed: \"" + expected + "\" not in \"" + std::string(utf8_text) + "\"";
  std::fprintf(stderr, "host: %s\n", line.c_str());
  TranscriptLine(line);
  ExitProcess(kExpectFailedExit);
}

void SetElementLocator(ElementLocator locator) { S().locator = locator; }
void SetTreeItemLocator(TreeItemLocator locator) { S().tree_locator = locator; }

// The corners are inclusive. From now on this replaces the whole screen as the area whose leaving
// is reported.
void SetSheetRect(int x1, int y1, int x2, int y2) {
  State& s = S();
  s.sheet_set = true;
  s.sheet = Rect{x1, y1, x2, y2};
}

void SetWindowTitle(std::string_view utf8_title) {
  State& s = S();
  s.title = std::string(utf8_title);
  if (s.source) s.source->SetTitle(s.title);
}

const std::string& WindowTitle() { return S().title; }

void PresentScreen() {
  State& s = S();
  if (s.source && !IsHeadless()) s.source->Present();
}

long ScreenUpdates() {
  State& s = S();
  return s.source ? s.source->Updates() : 0;
}

long ScreenPresentsAsked() {
  State& s = S();
  return s.source ? s.source->PresentsAsked() : 0;
}

}  // namespace host

// ---------------------------------------------------------------------------
// The library's calls.

using host::EventKind;
using host::S;

// Keys do not end this wait, but Apply has queued them and getkey finds them later.
int Get_Mouse_Event(void) {
  for (;;) {
    // Must be read before the wait, which moves the pointer globals.
    bool was_inside = host::SheetRect().Contains(M_XPOS, M_YPOS);
    host::Event ev = host::NextEvent("Get_Mouse_Event", -1);
    host::NoteIgnoredElement(ev, "Get_Mouse_Event");
    int bits = ev.kind == EventKind::Key ? 0 : host::BitsOf(ev, was_inside);
    if (bits) return bits;
  }
}

// A time of 0 or less leaves the double-click time as it is.
void Config_Mouse_Event(double double_click_seconds, int click_key) {
  if (double_click_seconds > 0) S().double_click_s = double_click_seconds;
  S().click_key = click_key;
}

void Set_MouseWheel_Activity(int on) { S().wheel_on = on != 0; }

// Clamps first, so the program cannot place the pointer outside the restriction. The globals
// change at once, without waiting for a move event.
void msStCu(int x, int y) {
  host::Clamp(&x, &y);
  M_XPOS = x;
  M_YPOS = y;
  if (S().source) S().source->WarpPointer(x, y);
}

// Left adds 1 and right adds 2, so both held give 3. Each pointer may be null when its value is
// not wanted.
int msStat(int* x, int* y, int* buttons) {
  int b = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
  if (x) *x = M_XPOS;
  if (y) *y = M_YPOS;
  if (buttons) *buttons = b;
  return b;
}

int msRealButtons(void) { return S().real_buttons; }

void msVisi(int show) {
  S().pointer_visible = show > 0;
  if (S().source) S().source->ShowPointer(show > 0);
}

void setMouseCursor(int cursor) {
  S().cursor = cursor;
  if (S().source) S().source->SetCursor(cursor);
}

int currentMouseCursor(void) { return S().cursor; }

// Starts afresh: saved restrictions are forgotten, and the pointer is pulled into the new
// rectangle at once.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
  host::State& s = S();
  s.restricted = true;
  s.restriction = host::Rect{x1, y1, x2, y2};
  s.restriction_stack.clear();
  msStCu(M_XPOS, M_YPOS);
}

// Saves the restriction in force, or the fact that there was none, and then sets the new one.
// Push_Mouse_Move_Restriction is its counterpart and brings the saved one back.
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
  host::State& s = S();
  s.restriction_stack.emplace_back(s.restricted, s.restriction);
  s.restricted = true;
  s.restriction = host::Rect{x1, y1, x2, y2};
  msStCu(M_XPOS, M_YPOS);
}

// Takes back the last saved restriction and leaves the pointer where it is. With nothing saved it
// does nothing.
void Push_Mouse_Move_Restriction(void) {
  host::State& s = S();
  if (s.restriction_stack.empty()) return;
  s.restricted = s.restriction_stack.back().first;
  s.restriction = s.restriction_stack.back().second;
  s.restriction_stack.pop_back();
}

void Save_Mouse_Position(void) { S().saved_positions.emplace_back(M_XPOS, M_YPOS); }

void Restore_Mouse_Position(void) {
  host::State& s = S();
  if (s.saved_positions.empty()) return;
  auto [x, y] = s.saved_positions.back();
  s.saved_positions.pop_back();
  // Goes through the clamp, so a position saved outside the present restriction comes back at its
  // edge.
  msStCu(x, y);
}

void Init_Mouse_Position(int x, int y) { msStCu(x, y); }

// Apply puts a newly arrived key into the queue, and the next turn of the loop takes it out. Mouse
// events that come meanwhile update the globals but are not reported.
int getkey(void) {
  for (;;) {
    host::State& s = S();
    if (!s.keys.empty()) {
      int k = s.keys.front();
      s.keys.pop_front();
      return k;
    }
    host::Event ev = host::NextEvent("getkey", -1);
    host::NoteIgnoredElement(ev, "getkey");
  }
}

// Looks without taking: the key stays queued for getkey, and -1 means none is there. It does not
// run the hooks.
int hitkey(void) {
  host::State& s = S();
  if (!s.keys.empty()) return s.keys.front();
  host::EnsureSource();
  host::Event ev;
  // A release still pending comes before anything in the source, so no key may be fetched past it.
  if (s.pending.empty() && s.source->TakeKeyIfNext(&ev) && host::Apply(ev) && !s.keys.empty())
    return s.keys.front();
  host::CountIdlePoll("hitkey");
  return -1;
}

int getkeymask(void) { return S().modifiers; }

// The key is not removed from the queue; only its event is made again, so that an event call
// reports it.
int Put_Back_Key(void) {
  host::State& s = S();
  if (s.keys.empty()) return 0;
  host::Event ev;
  ev.kind = EventKind::Key;
  ev.key = s.keys.front();
  ev.x = M_XPOS;
  ev.y = M_YPOS;
  ev.modifiers = s.modifiers;
  host::PushBackEvent(ev);
  return 1;
}

// Works only while the left button is down, and once for each press, because the mark is cleared
// here.
int Put_Back_Mouse_Press(void) {
  host::State& s = S();
  if (!s.have_left_press || !M_LEFT) return 0;
  s.have_left_press = false;
  host::PushBackEvent(s.left_press);
  return 1;
}

void InitQMTMessage(QMTMessage* msg) {
  if (!msg) return;
  for (int& w : msg->word) w = 0;
}

int GetQMTMessage(int mask, QMTMessage* msg) {
  int timeout = -1;
  if (mask & QMT_TIMEOUT) {
    int t = msg ? msg->word[QMT_MSG_TIMEOUT] : 0;
    // Only 1 to 49 ms are taken as given: 20 stays 20, while 0, 200 or a missing message give 50.
    timeout = t > 0 && t < 50 ? t : 50;
  }
  host::EnsureSource();
  // Fixed before the loop, so events the mask filters out do not prolong the wait.
  long long deadline = timeout < 0 ? -1 : host::NowMs() + timeout;
  int result = 0;
  host::Event ev;
  for (;;) {
    int remaining = -1;
    if (deadline >= 0) {
      long long left = deadline - host::NowMs();
      remaining = left > 0 ? static_cast<int>(left) : 0;
    }
    bool was_inside = host::SheetRect().Contains(M_XPOS, M_YPOS);
    ev = host::NextEvent("GetQMTMessage", remaining);
    if (ev.kind == EventKind::None) {
      if (deadline >= 0 && host::NowMs() >= deadline) {
        result = QMT_TIMEOUT;
        break;
      }
      continue;
    }
    host::NoteIgnoredElement(ev, "GetQMTMessage");
    // An event outside the mask has still been applied: the pointer has moved or the key is
    // queued, but the wait goes on.
    result = host::BitsOf(ev, was_inside) & mask;
    if (result) break;
  }
  if (msg) {
    msg->word[QMT_MSG_BITS] = result;
    // Position and buttons are the present state, also after a timeout; wheel and key are filled
    // only from an event of that kind.
    msg->word[QMT_MSG_X] = M_XPOS;
    msg->word[QMT_MSG_Y] = M_YPOS;
    msg->word[QMT_MSG_BUTTONS] = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
    msg->word[QMT_MSG_WHEEL] = ev.kind == EventKind::Wheel ? ev.wheel : 0;
    msg->word[QMT_MSG_KEY] = ev.kind == EventKind::Key ? ev.key : 0;
    msg->word[QMT_MSG_TIME] = static_cast<int>(host::NowMs());
  }
  return result;
}

// The pointer is kept and read on each pass of a wait, so the flag must live as long as the
// response is installed.
void Put_Signal_Response_to_Event_Loop(QMTHookFct response, volatile int* pending) {
  S().signal_response = response;
  S().signal_pending = pending;
}

void QMTSetCloseFct(QMTCloseFct fct) { S().close_fct = fct; }

// Answers a close request without waiting for other input. It returns 1 only when the request was
// declined, since an accepted one ends the process, and 0 when there is none or the question is
// already up.
int QMTAnswerWaitingClose(void) {
  host::State& s = S();
  if (s.in_close) return 0;
  host::EnsureSource();
  if (s.source->TakeWaitingClose()) {
    host::TranscriptLine("close request");
    s.close_pending = true;
  }
  if (!s.close_pending) return 0;
  host::AnswerClose();
  return 1;
}

void QMTTakeWaitingExpose(void) {
  host::State& s = S();
  if (host::IsHeadless() || !s.source) return;
  s.source->TakeWaitingExpose();
}

void Define_Call_Allways_Function(QMTHookFct fct) { S().call_always = fct; }

// The function runs only when it is both defined and switched on; the two calls may come in either
// order.
void Activate_Call_Allways_Function(int on) { S().call_always_on = on != 0; }

void Define_Sometimes_Function(QMTHookFct fct, int period_ms) {
  host::State& s = S();
  s.sometimes = fct;
  s.sometimes_period = period_ms > 0 ? period_ms : 0;
  // The first call is due one full period from now. A negative period is treated as 0.
  s.sometimes_last = host::NowMs();
}

// A delay of 0 or less keeps the function from running.
void Define_Screen_Care_Function(QMTHookFct fct, int delay_s) {
  S().screen_care = fct;
  S().screen_care_delay_s = delay_s;
}

void Activate_Screen_Care_Function(int on) { S().screen_care_on = on != 0; }

// Bouncing balls over a dark screen until the next input; the screen is
// put back afterwards. Window mode only.
void Play_Balls(void) {
  host::State& s = S();
  if (host::IsHeadless() || !s.source) return;
  host::Framebuffer& fb = host::Screen();
  std::vector<std::uint32_t> saved;
  {
    // The pixels are copied under the drawing lock; the waits and Present below run without it.
    std::lock_guard lock(host::DrawLock());
    saved = fb.pixels;
  }
  struct Ball { int x, y, dx, dy; std::uint32_t rgb; };
  Ball balls[3] = {{40, 60, 5, 3, 0xE0C040}, {200, 120, -4, 5, 0x40A0E0}, {300, 40, 3, -4, 0xE05050}};
  const int r = 12;
  for (;;) {
    {
      std::lock_guard lock(host::DrawLock());
      // A ball needs more than 24 pixels each way; on a smaller screen the show ends at once.
      if (fb.width <= 2 * r || fb.height <= 2 * r) break;
      std::fill(fb.pixels.begin(), fb.pixels.end(), 0x000000u);
      for (Ball& b : balls) {
        b.x += b.dx;
        b.y += b.dy;
        // Turns the ball round and takes back the step that went too far. At width 640 a step of 5
        // from 625 to 630 passes the limit of 628; dx becomes -5 and x 620.
        if (b.x < r || b.x >= fb.width - r) b.dx = -b.dx, b.x += 2 * b.dx;
        if (b.y < r || b.y >= fb.height - r) b.dy = -b.dy, b.y += 2 * b.dy;
        for (int y = b.y - r; y <= b.y + r; ++y)
          for (int x = b.x - r; x <= b.x + r; ++x)
            if ((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) <= r * r && x >= 0 && y >= 0 &&
                x < fb.width && y < fb.height)
              fb.pixels[static_cast<std::size_t>(y) * fb.width + x] = b.rgb;
      }
    }
    s.source->Present();
    host::Event ev;
    // The 30 ms wait sets the pace of the frames. The event is read straight from the source, so
    // the key or press that ends the show is not applied or queued.
    if (s.source->Next(30, &ev) == host::internal::EventSource::Status::Event) {
      // Kept for the next wait, which asks the close function.
      if (ev.kind == EventKind::Close) s.close_pending = true;
      if (ev.kind == EventKind::Signal) continue;
      break;
    }
  }
  {
    std::lock_guard lock(host::DrawLock());
    // The old picture is put back only if the screen still has as many pixels as when it was
    // saved.
    if (saved.size() == fb.pixels.size()) fb.pixels = saved;
  }
  s.source->Present();
}
