#pragma once
// Services of long computations that every library may call: a deadline,
// the hourglass animation, a key poll with a yes/no question, and the one
// call that ends whichever wait box is open.
//
// Time is the host layer's (QMTGetClockMs): script time headless, a
// monotonic clock in window mode.

void Start_Deadline(double seconds);
int Deadline_Passed();

// Remembers the place and the background colour of the hourglass and makes
// the next tick draw at once; draws nothing itself.
void Hourglass_Start(int x, int y, int background);
// Draws the next of the 12 frames of "animsandclock.bmp" (31 x 61 each),
// at most one frame per 50 ms.
void Hourglass_Tick();
// The frame the next tick draws.
int Hourglass_Frame();

// Paces the redraws of a progress display that a computation updates in
// its loops: a redraw costs a copy of the whole screen to the window, many
// times what a step of the computation costs.  Due() is true for the first
// redraw after Restart() and then once every kProgress_Redraw_Ms; a step
// that is not due only notes its values, and the next due one draws them.
inline constexpr long long kProgress_Redraw_Ms = 100;
class Progress_Pace {
 public:
  void Restart() { drawn_ = false; }
  bool Due();

 private:
  bool drawn_ = false;
  long long last_ = 0;
};

// Takes every waiting key; for each that equals `key` asks the question.
// -1 when the key was not among them, else 1 for yes and 0 for no.
int Ask_On_Key(const char* question, int key);

// A wait box tells that it is open; `own_part` (may be null) ends what the
// box drew besides its message and is called once by Close_Wait_Box.
void Note_Wait_Box_Open(void (*own_part)());
// Ends the open wait box, if any: its own part, then the message is removed
// and the screen flushed.
void Close_Wait_Box();
// 1 while a wait box is open.
int Wait_Box_Is_Open();
