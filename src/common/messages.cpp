/*
 * Turns formatted texts into output and keeps the message lists. The variadic entry points format
 * into a buffer, and Route then sends the text to the console, the current list, the message
 * window or a box, depending on the mode. Boxes reach the window library through one replaceable
 * sink. Mode, enabled switch, console flag and current list are globals shared by these paths, so
 * a temporary mode has to be put back after use. A list must be opened before it can collect;
 * closing it frees its lines and makes its slot available again.
 */
#include "common/messages.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "host/messages.h"

int Message_Window_X = 15;
int Message_Window_Y = 20;

namespace {

// One message list. While free is set, the list accepts no lines; lines is null until the first
// one is appended, and capacity then grows in steps of 10 slots.
struct List {
  int free = 1;
  char title[kMessageTitleSize] = {};
  int count = 0;
  int capacity = 0;
  char* lines = nullptr;  // capacity slots of kMessageLineSize bytes
  int symbol = -1;
};

int g_mode = 0;
int g_enabled = 1;
int g_console = 0;
int g_current = 0;
List g_lists[kMessageListCount];

// Built-in sink: the window library's message boxes.  Every text is passed
// as text, never as a format.
int Default_Box_Sink(int op, const char* text, int arg) {
  switch (op) {
    case MSG_BOX_PRINT: PrintMessage("%s", text != nullptr ? text : ""); break;
    case MSG_BOX_INIT: Init_Message(); break;
    case MSG_BOX_FILL: Fill_Message(text != nullptr ? text : ""); break;
    case MSG_BOX_SYMBOL: Set_Message_Symbol(arg, 1, 0, 0); break;
    case MSG_BOX_DRAW: Draw_Message(); break;
    case MSG_BOX_ASK: return Answer_is_Yes(arg);
    case MSG_BOX_TITLE: Set_Message_Title(text); break;
    default: break;
  }
  return 0;
}

// Never null: Set_Message_Box_Sink replaces a null with the built-in sink, so Box can call it
// without a test.
Message_Box_Sink g_sink = Default_Box_Sink;

// The message window comes from the dialog toolkit, which installs it.
Message_Window_Line_Fn g_window_line = nullptr;
Message_Window_Show_Fn g_window_show = nullptr;

int Box(int op, const char* text = nullptr, int arg = 0) { return g_sink(op, text, arg); }

bool Valid(int index) { return index >= 0 && index < kMessageListCount; }

char* Line(List& list, int i) { return list.lines + static_cast<long>(i) * kMessageLineSize; }

void Window_Position() {
  Message_Window_X = 15;
  Message_Window_Y = 20;
}

// Texts are dropped silently when the current list is free, which is also the state before the
// first list is opened.
void Append_To_Current(const char* text) {
  if (!Valid(g_current)) return;
  List& list = g_lists[g_current];
  if (list.free) return;
  std::size_t len = std::strlen(text);
  // Two bytes of the slot are reserved for the newline and the terminator, so a line keeps at most
  // 498 characters.
  if (len > kMessageLineSize - 2) len = kMessageLineSize - 2;
  // Texts of one or two characters may repeat. Longer ones are compared over their own length, so
  // "abc" is also skipped when a stored line starts with "abc".
  if (len > 2) {
    for (int i = 0; i < list.count; ++i)
      if (std::strncmp(Line(list, i), text, len) == 0) return;
  }
  if (list.count == list.capacity) {
    // Growing may move the block, so pointers obtained earlier from Get_Message_List_Line do not
    // survive an append.
    int grown = list.capacity + 10;
    list.lines = static_cast<char*>(
        Mem_Realloc_Counted(list.lines, static_cast<std::size_t>(grown) * kMessageLineSize, 0));
    list.capacity = grown;
  }
  char* slot = Line(list, list.count);
  std::memcpy(slot, text, len);
  slot[len] = '\n';
  slot[len + 1] = '\0';
  ++list.count;
}

// Routes a formatted text by the message mode.
void Route(const char* text) {
  // With the console flag set, modes 0 and 4 become console output, while 2 and 3 go on collecting
  // and discarding. The new mode is stored, so it stays in force until it is set or restored.
  if (g_console && (g_mode < 1 || g_mode > 3)) g_mode = 1;
  switch (g_mode) {
    case 1:
      std::fprintf(stdout, "%s\n", Skip_Control_Pairs(text));
      std::fflush(stdout);
      break;
    case 2:
      Append_To_Current(text);
      break;
    case 3:
      break;
    case 4:
      if (g_window_line) {
        g_window_line(text);
        break;
      }
      Box(MSG_BOX_PRINT, Skip_Control_Pairs(text));
      break;
    default:
      Box(MSG_BOX_PRINT, Skip_Control_Pairs(text));
      break;
  }
}

// Formats into a counted buffer of 501 bytes and routes the text.
void Format_And_Route(const char* format, va_list args) {
  if (!g_enabled || format == nullptr || format[0] == '\0') return;
  void* buffer = Mem_Realloc_Counted(nullptr, kMessageTextMax + 1, 1);
  char* text = static_cast<char*>(buffer);
  // Longer texts are cut to 500 characters plus the terminator. The buffer is freed right after
  // routing, so a receiver that needs the text later has to copy it.
  std::vsnprintf(text, kMessageTextMax + 1, format, args);
  Route(text);
  Mem_Free_Null(&buffer);
}

// Switches the mode, sends the text through the normal output and restores the old mode. The
// window position goes back to its start both when mode 4 is entered and when it is returned to.
void Out_Under_Mode(int mode, const char* text) {
  int old = g_mode;
  g_mode = mode;
  if (mode == 4) Window_Position();
  Message_Out("%s", text);
  g_mode = old;
  if (old == 4) Window_Position();
}

// Formats into a counted buffer of 501 bytes and puts the text out under the
// message mode.
void Format_Under_Mode(int mode, const char* format, va_list args) {
  if (!g_enabled || format == nullptr || format[0] == '\0') return;
  void* buffer = Mem_Realloc_Counted(nullptr, kMessageTextMax + 1, 1);
  char* text = static_cast<char*>(buffer);
  std::vsnprintf(text, kMessageTextMax + 1, format, args);
  Out_Under_Mode(mode, text);
  Mem_Free_Null(&buffer);
}

void Wrap(int mode, const char* pattern, const char* format, va_list args) {
  if (!g_enabled) return;
  char text[kMessageTextMax + 1];
  std::vsnprintf(text, sizeof text, format, args);
  // The longest frame, "^bWARNUNG: " with the closing "!", adds 12 characters, so 500 + 12 + 1 =
  // 513 bytes fit. The output step then cuts the framed text to 500 again.
  char wrapped[kMessageTextMax + 32];
  std::snprintf(wrapped, sizeof wrapped, pattern, text);
  if (mode < 0)
    Message_Out("%s", wrapped);
  else
    Out_Under_Mode(mode, wrapped);
}

const char* Error_Pattern() { return "^bFEHLER: %s!"; }
const char* Warning_Pattern() { return "^bWARNUNG: %s!"; }
const char* Notice_Pattern() { return "^bHINWEIS: %s."; }

// Fills the open message box with the lines of a list (newlines removed in
// the stored lines, leading control pairs skipped).
void Fill_Box_With(List& list) {
  for (int i = 0; i < list.count; ++i) {
    char* line = Line(list, i);
    std::size_t len = std::strlen(line);
    // The newline is removed in the stored line itself, so later readers of the list must cope
    // with lines that no longer end in one.
    if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
    Box(MSG_BOX_FILL, Skip_Control_Pairs(line));
  }
}

// Puts the lines of the current list into a box as one question; yes is passed on as the argument
// of the ask operation. A 0 also comes back without asking when messages are disabled, the mode is
// console or the list is free.
int Ask_Current(int yes) {
  if (!g_enabled || g_mode == 1 || !Valid(g_current)) return 0;
  List& list = g_lists[g_current];
  if (list.free) return 0;
  Box(MSG_BOX_INIT);
  Fill_Box_With(list);
  Box(MSG_BOX_SYMBOL, nullptr, 0);
  return Box(MSG_BOX_ASK, nullptr, yes);
}

}  // namespace

// For example, "^b^pText" gives "Text". A single "^" at the end is kept, because skipping two
// characters there would step past the terminator.
const char* Skip_Control_Pairs(const char* text) {
  while (text[0] == '^' && text[1] != '\0') text += 2;
  return text;
}

void Message_Out_V(const char* format, va_list args) { Format_And_Route(format, args); }

void Message_Out(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format_And_Route(format, args);
  va_end(args);
}

void Message_Out_Fixed(const char* text) {
  if (!g_enabled || text == nullptr || text[0] == '\0') return;
  // Mode 2 would need memory for the list: show the text in a box instead.
  if (g_mode == 2 && !g_console) {
    Box(MSG_BOX_PRINT, Skip_Control_Pairs(text));
    return;
  }
  Route(text);
}

void Set_Message_Mode(int mode) {
  g_mode = mode;
  if (mode == 4) Window_Position();
}

int Get_Message_Mode() { return g_mode; }

void Message_Out_Mode(int mode, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format_Under_Mode(mode, format, args);
  va_end(args);
}

void Message_Collect(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format_Under_Mode(2, format, args);
  va_end(args);
}

// A macro, because va_start has to run inside the variadic function that owns the format
// parameter; Wrap receives the finished va_list.
#define STAIRS_WRAP(mode, pattern)    \
  va_list args;                       \
  va_start(args, format);             \
  Wrap((mode), (pattern), format, args); \
  va_end(args)

void Message_Error(int mode, const char* format, ...) { STAIRS_WRAP(mode, Error_Pattern()); }
void Message_Warning(int mode, const char* format, ...) { STAIRS_WRAP(mode, Warning_Pattern()); }
void Message_Notice(int mode, const char* format, ...) { STAIRS_WRAP(mode, Notice_Pattern()); }
void Message_Error_Current(const char* format, ...) { STAIRS_WRAP(-1, Error_Pattern()); }
void Message_Warning_Current(const char* format, ...) { STAIRS_WRAP(-1, Warning_Pattern()); }
void Message_Notice_Current(const char* format, ...) { STAIRS_WRAP(-1, Notice_Pattern()); }
#undef STAIRS_WRAP

void Disable_Messages() { g_enabled = 0; }
void Enable_Messages() { g_enabled = 1; }
int Messages_Enabled() { return g_enabled; }
void Set_Message_Console(int flag) { g_console = flag; }

// Takes the lowest free slot and makes it the current list, so collected lines go there at once.
// Title, symbol and lines start fresh whatever the slot held before.
int Open_Message_List() {
  for (int i = 0; i < kMessageListCount; ++i) {
    List& list = g_lists[i];
    if (!list.free) continue;
    list.free = 0;
    list.count = 0;
    list.capacity = 0;
    list.lines = nullptr;
    list.symbol = -1;
    list.title[0] = '\0';
    g_current = i;
    return i;
  }
  return -1;
}

int Select_Message_List(int index) {
  if (!Valid(index)) return 2;
  if (g_lists[index].free) return 1;
  g_current = index;
  return 0;
}

int Set_Message_List_Title(int index, const char* title) {
  if (!Valid(index)) return 2;
  List& list = g_lists[index];
  if (list.free) return 1;
  std::snprintf(list.title, sizeof list.title, "%s", title != nullptr ? title : "");
  return 0;
}

// The symbol is stored even for a free list, but opening that list resets it to -1.
int Set_Message_List_Symbol(int index, int symbol) {
  if (Valid(index)) g_lists[index].symbol = symbol;
  return index;
}

int Get_Message_List_Count(int index) {
  if (!Valid(index) || g_lists[index].free) return 0;
  return g_lists[index].count;
}

int Get_Current_List_Count() { return Get_Message_List_Count(g_current); }

int Get_Current_List_Index() { return g_current; }

const char* Get_Message_List_Title(int index) {
  if (!Valid(index) || g_lists[index].free) return nullptr;
  return g_lists[index].title;
}

const char* Get_Message_List_Line(int index, int line) {
  if (!Valid(index) || g_lists[index].free) return nullptr;
  List& list = g_lists[index];
  if (line < 0 || line >= list.count) return nullptr;
  return Line(list, line);
}

// The current index is left alone: after closing the current list, collected texts are dropped
// until another list is selected or a list is opened.
void Close_Message_List(int index) {
  if (!Valid(index)) return;
  List& list = g_lists[index];
  if (list.free) return;
  list.title[0] = '\0';
  if (list.capacity > 0) Mem_Free_Null(&list.lines);
  list.lines = nullptr;
  list.count = 0;
  list.capacity = 0;
  list.free = 1;
}

void Display_Message_List(int index, int mode) {
  if (!g_enabled || !Valid(index) || g_lists[index].free) return;
  Show_Message_List(index, mode);
}

void Display_Current_List(int mode) { Display_Message_List(g_current, mode); }

// Unlike Display_Message_List, this does not test the enabled switch or whether the list is free.
// Mode 1 prints line by line, mode 4 uses the window call if installed, and other cases build one
// box.
void Show_Message_List(int index, int mode) {
  if (!Valid(index)) return;
  List& list = g_lists[index];
  // The showing's mode holds while it runs; the mode in force before it
  // comes back afterwards, so later messages go where they went before.
  int before = g_mode;
  Set_Message_Mode(mode);
  if (mode == 1) {
    for (int i = 0; i < list.count; ++i) {
      // The stored line is text, never a format; its newline is the
      // console's line end.
      const char* line = Line(list, i);
      int len = static_cast<int>(std::strlen(line));
      // The newline may already be gone if the list was shown in a box before, hence the test.
      if (len > 0 && line[len - 1] == '\n') --len;
      Message_Out("%.*s", len, line);
    }
  } else if (mode == 4 && g_window_show) {
    g_window_show(index);
  } else {
    Box(MSG_BOX_INIT);
    Fill_Box_With(list);
    // A freshly opened list has symbol -1, so no symbol is sent unless a positive one was set.
    if (list.symbol > 0) Box(MSG_BOX_SYMBOL, nullptr, list.symbol);
    Box(MSG_BOX_DRAW);
  }
  Set_Message_Mode(before);
}

void Set_Message_Window_Calls(Message_Window_Line_Fn line, Message_Window_Show_Fn show) {
  g_window_line = line;
  g_window_show = show;
}

int Ask_Current_List_Yes() { return Ask_Current(1); }
int Ask_Current_List_No() { return Ask_Current(0); }

void Show_Message_Box_Line(const char* text) {
  Box(MSG_BOX_INIT);
  Box(MSG_BOX_FILL, text != nullptr ? text : "");
  Box(MSG_BOX_DRAW);
}

void Show_Message_Box_Lines(const char* first, const char* second, const char* third) {
  Box(MSG_BOX_INIT);
  for (const char* line : {first, second, third})
    if (line != nullptr) Box(MSG_BOX_FILL, line);
  Box(MSG_BOX_DRAW);
}

// Null entries become empty lines, and a null array asks without text. The box has to be
// initialised before it is filled, and the ask comes last because its result is the answer.
int Ask_Message_Box_Lines(const char* const* lines, int n, int symbol, int default_yes) {
  Box(MSG_BOX_INIT);
  for (int i = 0; lines && i < n; ++i) Box(MSG_BOX_FILL, lines[i] != nullptr ? lines[i] : "");
  Box(MSG_BOX_SYMBOL, nullptr, symbol);
  return Box(MSG_BOX_ASK, nullptr, default_yes);
}

void Show_Titled_Message_Box(const char* title, int symbol, const char* const* lines, int n) {
  Box(MSG_BOX_INIT);
  Box(MSG_BOX_TITLE, title != nullptr ? title : "");
  if (symbol > 0) Box(MSG_BOX_SYMBOL, nullptr, symbol);
  for (int i = 0; lines && i < n; ++i) Box(MSG_BOX_FILL, lines[i] != nullptr ? lines[i] : "");
  Box(MSG_BOX_DRAW);
}

// Goes straight to the sink: neither the message mode nor the enabled switch applies, and control
// pairs are not skipped.
void Print_Host_Message(const char* text) { Box(MSG_BOX_PRINT, text != nullptr ? text : ""); }

// The returned sink can be passed back in to restore the earlier state.
Message_Box_Sink Set_Message_Box_Sink(Message_Box_Sink sink) {
  Message_Box_Sink old = g_sink;
  g_sink = sink != nullptr ? sink : Default_Box_Sink;
  return old;
}
