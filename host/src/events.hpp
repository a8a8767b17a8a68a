#pragma once
// Event sources of the host layer and the services that every waiting call
// shares. Two sources stand behind one interface: the headless script source
// (tests and batch runs) and the SDL2 window source (people).

#include <string>
#include <string_view>

namespace host {

enum class EventKind {
  None,      // nothing within the time-out
  Move,      // pointer moved to x, y
  Press,     // button (1 left, 2 right) pressed at x, y
  Release,   // button released at x, y
  Wheel,     // wheel moved by `wheel` (positive = up)
  Key,       // key code in `key` (code page 850 byte, or 0x100 + scan code)
  Close,     // the desktop (window close button, script) asks to close
  Signal,    // the script raised a signal (`key` holds its number)
};

struct Event {
  EventKind kind = EventKind::None;
  int x = 0;
  int y = 0;
  int button = 0;
  int wheel = 0;
  int key = 0;
  int element = 0;  // headless "button ID": the event id of a sheet element, else 0
};

// Exit code of a headless run whose script ran out while the program waited.
inline constexpr int kScriptExhaustedExit = 97;

// Waits for the next event, at most timeout_ms milliseconds (-1: no limit).
// Before waiting it runs, once and never re-entrantly, the pending signal
// response, the close request, the call-always function and the sometimes
// function. `call` names the waiting call for the exhausted-script line.
// Updates M_XPOS, M_YPOS, M_LEFT, M_RIGHT and M_SCROLL from the event.
Event NextEvent(const char* call, int timeout_ms);

// Puts an event back so that the next NextEvent returns it first.
void PushBackEvent(const Event& event);

// Milliseconds since start: real time in window mode, script time headless.
long long NowMs();

// Lets time pass (headless: advances script time; window: sleeps, events
// keep their order).
void SleepMs(int ms);

// One line of the transcript (UTF-8); headless only, no-op otherwise.
void TranscriptLine(std::string_view utf8_line);

// The next answer the script queued for a question: 1 yes, 0 no, -1 none.
int TakeScriptedAnswer();

// Checks a shown message box against a pending "expect" line of the script:
// when one is pending and `utf8_text` does not contain it, the run ends with
// a transcript line and exit code kScriptExhaustedExit + 1.
void CheckExpectedMessage(std::string_view utf8_text);

// True in headless mode.
bool IsHeadless();

// Ends the process after writing the transcript's exit line.
[[noreturn]] void ExitProcess(int code);

}  // namespace host
