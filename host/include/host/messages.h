#pragma once
// Message boxes and questions of the window library.
//
// A message is prepared with Init_Message, the Set_Message_* calls and one
// Fill_Message per line, and then shown in one of three ways:
//   Draw_Message     modal box with an OK button; returns when confirmed
//   Answer_is_Yes    modal yes/no question; non-zero for yes
//   Show_Message     box without waiting; it stays (the program may draw
//                    into it) until Quit_Message removes it
// PrintMessage is a modal box of its own, printf-formatted, split into lines
// at "\n"; it leaves the prepared message alone. Pass texts that are not
// formats through "%s" so that a "%" in them stays a "%":
//     PrintMessage("%s", text);
//
// Texts are code page 850. A line holds at most MESSAGE_LINE_MAX bytes, a
// message at most MESSAGE_LINES_MAX lines, a PrintMessage text at most
// MESSAGE_TEXT_MAX bytes after formatting; whatever lies beyond is cut off.
//
// Headless mode: every box goes to the transcript, in UTF-8:
//     message "TITLE" symbol S        (PrintMessage, Draw_Message)
//     question "TITLE" symbol S default yes|no
//     show "TITLE" symbol S           (Show_Message)
//     | line                          (each line of the box)
//     answer yes|no (script|default)  (after a question)
//     quit                            (Quit_Message of a shown box)
// The modal boxes are checked against a pending "expect" line of the
// script (title and lines); a question takes the next "answer" line of the
// script, else its default. Nothing waits.
//
// Window mode: the box is drawn over the screen (what lies under it is
// saved and put back): a title bar, the symbol left of the lines, the lines
// in the message font, and an OK button or the buttons "Ja" and "Nein". A
// box without position is centred on the screen, one with a position has its
// top-left corner there. Enter confirms (a question: its default answer),
// Esc answers no, a click on a button chooses it.
//
// Box layout (pixels): symbol area 15..63 from the left edge when a symbol
// is shown, lines from x + 80 then (x + 16 without symbol), first base line
// at y + 27, line spacing the font's line height; a shown box (Show_Message)
// is at least 330 x 100 and keeps 40 pixels below the last line free for
// what the program draws there.

inline constexpr int MESSAGE_LINE_MAX = 500;
inline constexpr int MESSAGE_LINES_MAX = 100;
inline constexpr int MESSAGE_TEXT_MAX = 4000;

// Symbols of Set_Message_Symbol.
inline constexpr int MESSAGE_SYMBOL_NONE = 0;
inline constexpr int MESSAGE_SYMBOL_INFO = 1;
inline constexpr int MESSAGE_SYMBOL_WARNING = 2;
inline constexpr int MESSAGE_SYMBOL_QUESTION = 3;
inline constexpr int MESSAGE_SYMBOL_WAIT = 4;

// Starts a new message: no lines, the default title ("Meldung", "Frage" for a
// question), no symbol, centred, font 0x1000.
void Init_Message(void);
// Title of the box (cut at MESSAGE_LINE_MAX bytes); null or "" restores the
// default.
void Set_Message_Title(const char* title);
// Symbol (0 none, 1 info, 2 warning, 3 question, 4 wait; others none) shown
// when `show` is non-zero. a and b are kept for the desktop's own layout and
// change nothing here.
void Set_Message_Symbol(int symbol, int show, int a, int b);
// Top-left corner of the box in screen pixels (kept on the screen).
void Set_Message_Position(int x, int y);
// Raster font of the lines (0 fixed pitch, 0x1000 normal ...); the second
// argument is accepted and has no meaning.
void Set_Message_Font(int font, int unused = 0);
// Appends one line (null counts as an empty line); a line holds no "\n".
void Fill_Message(const char* line);
// Shows the prepared message modally until the user confirms it.
void Draw_Message(void);
// Shows the prepared message as a yes/no question; `default_yes` non-zero
// makes yes the default. Returns 1 for yes, 0 for no.
int Answer_is_Yes(int default_yes);
// Shows the prepared message without waiting (a shown box is removed first).
void Show_Message(void);
// Removes the shown message and puts back the screen under it.
void Quit_Message(void);
// One modal box, printf-formatted, lines split at "\n".
void PrintMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Inside the layer: the look of the library's own boxes (the help viewer
// uses it too). A frame with face, 3-D edges and, when title is not empty,
// a title bar of 20 pixels; a push button with a centred label.
namespace host {
void DrawBoxFrame(int x1, int y1, int x2, int y2, const char* title);
void DrawBoxButton(int x1, int y1, int x2, int y2, const char* label, bool is_default);
}  // namespace host
