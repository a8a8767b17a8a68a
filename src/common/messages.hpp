#pragma once
// Message output and message lists.
//
// Every text reported outside the dialogs passes through Message_Out, which
// routes it by the message mode:
//   0 message box (default; any value other than 1..4 acts as 0),
//   1 console (standard output), 2 append to the current message list,
//   3 discard, 4 one line of the message window.
// Texts may begin with control pairs "^c" ("^b", "^p", "^2"); the box and
// the console skip them.  A text holds at most 500 characters.
//
// Ten message lists (indexes 0..9) collect lines without repeats and show
// them at the end of an operation.

#include <cstdarg>

#if defined(__GNUC__)
#define STAIRS_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define STAIRS_PRINTF(fmt, args)
#endif

inline constexpr int kMessageTextMax = 500;   // characters of one text
inline constexpr int kMessageLineSize = 500;  // bytes of one list line slot
inline constexpr int kMessageListCount = 10;
inline constexpr int kMessageTitleSize = 200;

// Output ----------------------------------------------------------------

void Message_Out(const char* format, ...) STAIRS_PRINTF(1, 2);
void Message_Out_V(const char* format, va_list args);
// Routes an already formatted text under the current mode without asking
// the allocator for memory (the out-of-memory stop uses it).
void Message_Out_Fixed(const char* text);
void Set_Message_Mode(int mode);
int Get_Message_Mode();
void Message_Out_Mode(int mode, const char* format, ...) STAIRS_PRINTF(2, 3);
void Message_Collect(const char* format, ...) STAIRS_PRINTF(1, 2);
// "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s."; a negative mode
// outputs under the current mode, any other under that mode (restored after).
void Message_Error(int mode, const char* format, ...) STAIRS_PRINTF(2, 3);
void Message_Warning(int mode, const char* format, ...) STAIRS_PRINTF(2, 3);
void Message_Notice(int mode, const char* format, ...) STAIRS_PRINTF(2, 3);
void Message_Error_Current(const char* format, ...) STAIRS_PRINTF(1, 2);
void Message_Warning_Current(const char* format, ...) STAIRS_PRINTF(1, 2);
void Message_Notice_Current(const char* format, ...) STAIRS_PRINTF(1, 2);
void Disable_Messages();
void Enable_Messages();
int Messages_Enabled();
void Set_Message_Console(int flag);

// Drawing position of mode 4 in the content of the message window.
extern int Message_Window_X;
extern int Message_Window_Y;

// The text after the leading control pairs "^c".
const char* Skip_Control_Pairs(const char* text);

// Lists -----------------------------------------------------------------
// Indexes outside 0..9 are refused: 2 from the operations that answer a code,
// 0 from the counts, nothing from the others.

int Open_Message_List();                            // index, or -1 when all are open
int Select_Message_List(int index);                 // 0, 1 free, 2 bad index
int Set_Message_List_Title(int index, const char* title);  // 0, 1, 2
int Set_Message_List_Symbol(int index, int symbol);  // returns index
int Get_Message_List_Count(int index);
int Get_Current_List_Count();
int Get_Current_List_Index();
const char* Get_Message_List_Title(int index);       // null for bad or free lists
const char* Get_Message_List_Line(int index, int line);  // null outside the list
void Close_Message_List(int index);
void Display_Message_List(int index, int mode);
void Display_Current_List(int mode);
void Show_Message_List(int index, int mode);
int Ask_Current_List_Yes();
int Ask_Current_List_No();

// Hand-over to the window library -----------------------------------------
// The message boxes of the window library, reached through one sink so that
// the staircase program and the tests can take them over.
enum Message_Box_Op {
  MSG_BOX_PRINT = 0,   // PrintMessage (text)
  MSG_BOX_INIT = 1,    // Init_Message ()
  MSG_BOX_FILL = 2,    // Fill_Message (text)
  MSG_BOX_SYMBOL = 3,  // Set_Message_Symbol (arg, 1, 0, 0)
  MSG_BOX_DRAW = 4,    // Draw_Message ()
  MSG_BOX_ASK = 5,     // Answer_is_Yes (arg): the sink's result is the answer
  MSG_BOX_TITLE = 6,   // Set_Message_Title (text)
};
using Message_Box_Sink = int (*)(int op, const char* text, int arg);
// A message box of one line (Init_Message, Fill_Message, Draw_Message).
void Show_Message_Box_Line(const char* text);
// A message box of up to three lines (null lines are left out).
void Show_Message_Box_Lines(const char* first, const char* second, const char* third = nullptr);
// A yes/no question of n lines with a message-box symbol; non-zero for yes.
int Ask_Message_Box_Lines(const char* const* lines, int n, int symbol, int default_yes);
// A message box of n lines with a title and a message-box symbol.
void Show_Titled_Message_Box(const char* title, int symbol, const char* const* lines, int n);
// PrintMessage (text).
void Print_Host_Message(const char* text);
// Installs a sink (null: the built-in one); returns the previous sink.
Message_Box_Sink Set_Message_Box_Sink(Message_Box_Sink sink);

// The message window (mode 4) lives in the dialog toolkit, which installs
// its two calls at start-up: one line of mode 4 (the text with its control
// pairs) and the showing of a list.  Without them mode 4 behaves as mode 0.
using Message_Window_Line_Fn = void (*)(const char* text);
using Message_Window_Show_Fn = void (*)(int index);
void Set_Message_Window_Calls(Message_Window_Line_Fn line, Message_Window_Show_Fn show);
