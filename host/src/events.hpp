#pragma once
// Event sources of the host layer and the services that every waiting call
// shares. Two sources stand behind one interface: the headless script source
// (tests and batch runs) and the SDL2 window source (people).

#include <deque>
#include <memory>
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
  Element,   // headless "button ID" that no element locator could place
  TreeItem,  // headless "tree click|toggle TEXT" (key 0 click, 1 toggle; text)
  Cell,      // headless "cell ID ROW COLUMN TEXT" (element, row, column, text)
};

struct Event {
  EventKind kind = EventKind::None;
  int x = 0;
  int y = 0;
  int button = 0;
  int wheel = 0;
  int key = 0;
  int element = 0;  // headless "button ID": the event id of a sheet element, else 0
  bool double_click = false;  // a left press that completes a double click
  int modifiers = 0;          // 1 Shift, 2 Ctrl, 4 Alt at the time of the event
  int row = 0;                // Cell: 0-based row and column
  int column = 0;
  std::string text;           // TreeItem, Cell: code page 850 text
  std::string utf8;           // its script form, for the transcript
};

// Exit code of a headless run whose script ran out while the program waited.
inline constexpr int kScriptExhaustedExit = 97;
// Exit code when a message box does not contain the text of an "expect" line.
inline constexpr int kExpectFailedExit = kScriptExhaustedExit + 1;
// Exit code of a script that cannot be read or has a bad line.
inline constexpr int kScriptErrorExit = 2;
// Exit code when the output folder (HOST_OUT) cannot be created or written.
inline constexpr int kOutputFolderExit = 12;
// Polls (time-out 0, hitkey) in a row that find an exhausted script before
// the run counts as stuck and ends like a waiting call.
inline constexpr long kIdlePollLimit = 10000000;

// Waits for the next event, at most timeout_ms milliseconds (-1: no limit,
// 0: poll). Returns kind None when the time-out passed. Key events also enter
// the key queue (getkey/hitkey); a caller that acts on a key takes it from
// there with getkey().
// Before waiting it runs, once and never re-entrantly, the pending signal
// response, the close request, the call-always function and the sometimes
// function. `call` names the waiting call for the exhausted-script line.
// Updates M_XPOS, M_YPOS, M_LEFT, M_RIGHT and M_SCROLL from the event.
Event NextEvent(const char* call, int timeout_ms);

// NextEvent never returns Close or Signal: a close request runs the close
// function (QMTSetCloseFct), a script signal is raised with raise() so that
// the program's handler records it and sets its pending flag, and the
// response then runs from this same wait.
// A "button ID" line becomes, when the element locator (SetElementLocator)
// places the element, a left press at its point carrying `element` = ID
// followed by a release there; otherwise an Element event.

// Puts an event back so that the next NextEvent returns it first, as it is:
// the mouse state and the key queue are not updated a second time.
void PushBackEvent(const Event& event);

// Drops the keys of the queue that no event put back stands for: keys of
// events handled before, which nothing took. A sheet's wait calls it so
// that a key acts where it was pressed or not at all.
void DropUntakenKeys();

// Puts a key back in front of everything as a key event of its own (queued
// for getkey too): the key handed on to another part of the sheet.
void PushBackKey(int key);

// Keeps the events put back and not yet returned aside while it lives (with
// the keys of those that are keys), and puts them back in front when it
// ends: a box that opens over the program (a message) does not take the
// press or the function key that an editor put back for the sheet under it.
class PutBackHold {
 public:
  PutBackHold();
  ~PutBackHold();
  PutBackHold(const PutBackHold&) = delete;
  PutBackHold& operator=(const PutBackHold&) = delete;

 private:
  std::deque<Event> held_;
  std::deque<int> held_keys_;
};

// Window mode: drops the keys, presses and wheel turns that wait now (what
// the user typed or clicked while the program was busy and showed nothing
// to take it), keeping where the pointer is, which buttons are down and a
// close request.  Headless: nothing (the script's events are meant).
void DiscardWaitingInput();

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

// Lets the sheet layer place the elements of "button ID" lines: returns true
// and a screen point for an element with that event id. Null removes it.
using ElementLocator = bool (*)(int element_id, int* x, int* y);
void SetElementLocator(ElementLocator locator);

// Lets the tree views place "tree click|toggle TEXT" lines: true and a
// screen point for the first shown item with that code page 850 text (its
// text, or with toggle its expander box). A placed line becomes a left press
// and release there; one that cannot be placed is dropped. Both go to the
// transcript.
using TreeItemLocator = bool (*)(const std::string& text, bool toggle, int* x, int* y);
void SetTreeItemLocator(TreeItemLocator locator);

// The rectangle whose leaving GetQMTMessage reports as QMT_LEFT_SHEET
// (default: the screen). The sheet layer sets the open sheet's rectangle.
void SetSheetRect(int x1, int y1, int x2, int y2);

// Window mode: the window's title (UTF-8). Headless: nothing.
void SetWindowTitle(std::string_view utf8_title);
// The title last set (UTF-8), empty when none was.
const std::string& WindowTitle();

// Back to the state of a fresh process: the event source is closed (the
// window too), the script is read again on next use from the configuration,
// time starts at 0, queues, hooks, mouse state and restrictions are cleared
// and the transcript starts anew. For tests that run several scripts.
void ResetEventSource();

// Ends the process after writing the transcript's exit line.
[[noreturn]] void ExitProcess(int code);

// ---------------------------------------------------------------------------
// Inside the layer: the two event sources behind one interface.
namespace internal {

class EventSource {
 public:
  enum class Status { Event, Timeout, Exhausted };
  virtual ~EventSource() = default;
  // The next raw event within timeout_ms (-1: no limit, 0: poll).
  virtual Status Next(int timeout_ms, Event* out) = 0;
  // Takes the next event only when it is a key that is there now.
  virtual bool TakeKeyIfNext(Event* out) = 0;
  // Takes a close request that is there now, leaving every other event in
  // its place (the window's, or the script's next event).
  virtual bool TakeWaitingClose() { return false; }
  // True when no further event can come (an exhausted script).
  virtual bool AtEnd() { return false; }
  virtual long long Now() = 0;
  virtual void Sleep(int ms) = 0;
  // Script only: queued answer (1, 0, -1 none) and pending expectation.
  virtual int TakeAnswer() { return -1; }
  virtual bool TakeExpectation(std::string* text) { (void)text; return false; }
  // Window only.
  // Takes every event the window system holds now, for Next to return.
  virtual void GatherWaiting() {}
  // Notes an uncovering of the window that waits now, for the next present
  // to show the whole screen; every event stays for Next to return.
  virtual void TakeWaitingExpose() {}
  virtual void Present() {}
  // The screen updates made so far: presents that changed what the window
  // shows (a present of an unchanged screen makes none).
  virtual long Updates() const { return 0; }
  // The presents asked for, changed screen or not.
  virtual long PresentsAsked() const { return 0; }
  virtual void WarpPointer(int x, int y) { (void)x; (void)y; }
  virtual void SetCursor(int cursor) { (void)cursor; }
  virtual void ShowPointer(bool show) { (void)show; }
  virtual void SetTitle(std::string_view utf8) { (void)utf8; }
};

// Reads and checks the whole script; a bad line ends the run (kScriptErrorExit).
// An empty path gives a script without events.
std::unique_ptr<EventSource> MakeScriptSource(const std::string& path);
// Opens the window; null (with the reason on stderr) when that fails.
std::unique_ptr<EventSource> MakeWindowSource(int width, int height);

// Starts the transcript (truncates HOST_OUT/transcript.txt) unless it runs.
void StartTranscript();
// Milliseconds of the real clock since the first call.
long long RealNowMs();
// Opens the configured source unless one is open; false when the window
// cannot be opened.
bool OpenEventSource();
void CloseEventSource();

}  // namespace internal

}  // namespace host
