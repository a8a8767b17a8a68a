#pragma once
// Mouse, keyboard, message polling and the event-loop hooks of the window
// library.
//
// The program never runs a main loop of its own: it waits inside calls of
// this library (getkey, Get_Mouse_Event, GetQMTMessage, the sheet and
// message calls), and every such wait first runs, once and never
// re-entrantly, the pending signal response, a pending close request, the
// call-always function and (when its period is up) the sometimes function.

// ---------------------------------------------------------------------------
// Mouse state. Plain ints: the library overwrites them only when a real
// event arrives, so the program may set them itself (to move its logical
// pointer or to fake a click).
extern int M_XPOS;    // pointer x, screen pixels
extern int M_YPOS;    // pointer y
extern int M_LEFT;    // left button down (non-zero)
extern int M_RIGHT;   // right button down (non-zero)
extern int M_SCROLL;  // wheel movement since the program last reset it; positive = up

// ---------------------------------------------------------------------------
// Key codes as getkey and hitkey deliver them: code page 850 bytes for
// characters (0x20..0xFF), control codes below 0x20, and 0x100 + the PC scan
// code for the extended keys.
inline constexpr int KEY_BACKSPACE = 0x08;
inline constexpr int KEY_TAB = 0x09;
inline constexpr int KEY_ENTER = 0x0D;
inline constexpr int KEY_ESC = 0x1B;
inline constexpr int KEY_F1 = 0x13B;
inline constexpr int KEY_F2 = 0x13C;
inline constexpr int KEY_F3 = 0x13D;
inline constexpr int KEY_F4 = 0x13E;
inline constexpr int KEY_F5 = 0x13F;
inline constexpr int KEY_F6 = 0x140;
inline constexpr int KEY_F7 = 0x141;
inline constexpr int KEY_F8 = 0x142;
inline constexpr int KEY_F9 = 0x143;
inline constexpr int KEY_F10 = 0x144;
inline constexpr int KEY_F11 = 0x185;
inline constexpr int KEY_F12 = 0x186;
inline constexpr int KEY_HOME = 0x147;
inline constexpr int KEY_UP = 0x148;
inline constexpr int KEY_PGUP = 0x149;
inline constexpr int KEY_LEFT = 0x14B;
inline constexpr int KEY_RIGHT = 0x14D;
inline constexpr int KEY_END = 0x14F;
inline constexpr int KEY_DOWN = 0x150;
inline constexpr int KEY_PGDN = 0x151;
inline constexpr int KEY_INS = 0x152;
inline constexpr int KEY_DEL = 0x153;
inline constexpr int KEY_CTRL_END = 0x175;
inline constexpr int KEY_CTRL_HOME = 0x177;

// A key that types a character into a field.
inline constexpr bool Is_Typed_Key(int key) { return key >= 0x20 && key <= 0xFF && key != 0x7F; }

// The keys of the sheet rather than of one of its controls: F1 (help),
// F2 … F10 (the buttons) and PgUp, PgDn (the pages). A field in edit, a
// marked or open list hands them on to the sheet once it has ended.
inline constexpr bool Is_Sheet_Key(int key) {
  return (key >= KEY_F1 && key <= KEY_F10) || key == KEY_PGUP || key == KEY_PGDN;
}

// ---------------------------------------------------------------------------
// Mouse.

// Waits for the next mouse event (move, button, wheel) and updates the
// M_ variables; returns its GetQMTMessage bits. Keys that arrive meanwhile
// stay in the key queue.
int Get_Mouse_Event(void);
// Double-click time in seconds and the click key (kept, not used).
void Config_Mouse_Event(double double_click_seconds, int click_key);
// 1: wheel movements reach M_SCROLL (the default); 0: they are dropped.
void Set_MouseWheel_Activity(int on);

// Moves the pointer (kept inside the move restriction).
void msStCu(int x, int y);
// Pointer position and buttons (1 left, 2 right); returns the buttons.
int msStat(int* x, int* y, int* buttons = nullptr);
// The buttons (1 left, 2 right) as the last real button event left them,
// whatever the program wrote into M_LEFT and M_RIGHT: a wait for the
// release of a faked click ends at once when this says the button is up.
int msRealButtons(void);
// -1 hides the pointer, 1 shows it.
void msVisi(int show);
// Pointer shape: 0 normal, 6 busy, 18 hot zone (others: normal).
void setMouseCursor(int cursor);
int currentMouseCursor(void);

// The pointer cannot leave the restriction rectangle (inclusive corners).
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
// Confines the pointer to a rectangle, remembering the previous restriction.
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
// Back to the previous restriction.
void Push_Mouse_Move_Restriction(void);
void Save_Mouse_Position(void);
void Restore_Mouse_Position(void);
void Init_Mouse_Position(int x, int y);

// ---------------------------------------------------------------------------
// Keys.

// Takes the next key from the queue, waiting for one.
int getkey(void);
// The next key without taking it, or -1 when none is waiting. Does not wait.
int hitkey(void);
// Modifier keys of the last event: 1 Shift, 2 Ctrl, 4 Alt (headless: 0).
int getkeymask(void);

// Puts the left press that is down now (its release not yet taken) back in
// front of the input, once: the next wait returns it again, to whatever
// lies under it. For a mode that a press only ends (a marked field), so
// that the press still acts. 1 when a press was put back, else 0.
int Put_Back_Mouse_Press(void);
// Puts the key that waits first (hitkey) back in front of the input as a
// key event, the key staying queued: for a loop that took the key's event
// and leaves the key to the sheet around it. 1 when a key waited, else 0.
int Put_Back_Key(void);

// ---------------------------------------------------------------------------
// Message polling.

// Event bits of GetQMTMessage: the mask selects the kinds that end the wait,
// the result holds the bits of the event that ended it.
inline constexpr int QMT_LEFT_RELEASED = 0x1;
inline constexpr int QMT_LEFT_PRESSED = 0x2;
inline constexpr int QMT_DOUBLE_CLICK = 0x4;
inline constexpr int QMT_RIGHT_PRESSED = 0x8;
inline constexpr int QMT_RIGHT_RELEASED = 0x10;
inline constexpr int QMT_MOVED = 0x20;
inline constexpr int QMT_WHEEL = 0x4000;
inline constexpr int QMT_KEY = 0x10000;
inline constexpr int QMT_LEFT_SHEET = 0x80000;
inline constexpr int QMT_TIMEOUT = 0x40000000;

// Words of the message record.
inline constexpr int QMT_MSG_BITS = 0;     // result bits
inline constexpr int QMT_MSG_X = 1;        // pointer x
inline constexpr int QMT_MSG_Y = 2;        // pointer y
inline constexpr int QMT_MSG_BUTTONS = 3;  // 1 left, 2 right
inline constexpr int QMT_MSG_WHEEL = 4;    // wheel step of a wheel event
inline constexpr int QMT_MSG_KEY = 5;      // key code of a key event
inline constexpr int QMT_MSG_TIMEOUT = 6;  // time-out in ms, set by the caller
inline constexpr int QMT_MSG_TIME = 7;     // milliseconds since start

// The message record; callers index it like an int array (msg[6] = 100).
struct QMTMessage {
  int word[8];
  int& operator[](int i) { return word[i]; }
  const int& operator[](int i) const { return word[i]; }
};

// Clears a message record (time-out 0: the default of 50 ms).
void InitQMTMessage(QMTMessage* msg);
// Waits for an event of the kinds in `mask` and returns its bits. With
// QMT_TIMEOUT in the mask it returns QMT_TIMEOUT after the time-out of word
// 6, at most 50 ms. The record (may be null) receives the words above.
int GetQMTMessage(int mask, QMTMessage* msg);

// ---------------------------------------------------------------------------
// Event-loop hooks.

typedef void (*QMTHookFct)(void);
typedef int (*QMTCloseFct)(void);

// The loop calls `response` when it finds *pending non-zero (the response
// clears the flag itself). The flag is set by the program's signal handler.
void Put_Signal_Response_to_Event_Loop(QMTHookFct response, volatile int* pending);
// Called when the desktop (window close button, script "close") asks to
// close; non-zero accepts and ends the process with code 0, zero declines.
// Without a close function a close request ends the process with code 0.
void QMTSetCloseFct(QMTCloseFct fct);
// Answers a close request that waits now (the close button pressed while
// the program was busy and did not wait) with the close function, without
// taking any other input; the program calls it between the steps of a long
// work, before it shows that work's result. Returns 1 when a request was
// there and declined (an accepted one ends the process), else 0.
int QMTAnswerWaitingClose(void);
// Window mode: the window uncovered while the program was busy and did not
// wait is shown whole at the next flush (a long work's progress display
// calls it at the pace it draws); nothing else of the input is taken.
// Headless: nothing.
void QMTTakeWaitingExpose(void);
// Called at every wait while activated (off until activated).
void Define_Call_Allways_Function(QMTHookFct fct);
void Activate_Call_Allways_Function(int on);
// Called at a wait when at least `period_ms` passed since its last call
// (0: at every wait); null removes it.
void Define_Sometimes_Function(QMTHookFct fct, int period_ms);
// Screen saver: called after `delay_s` seconds without input (window mode
// only; the headless source has no screen saver).
void Define_Screen_Care_Function(QMTHookFct fct, int delay_s);
void Activate_Screen_Care_Function(int on);
// The library's screen saver: bouncing balls until the next input.
void Play_Balls(void);

// ---------------------------------------------------------------------------
// Graphics mode.

// Allocates the screen (HOST_SCREEN, default 1024 x 768), opens the window
// in window mode or starts the transcript in headless mode. 0 when ready.
int Init_Grafik_Mode(void);
void Exit_Grafik_Mode(void);
