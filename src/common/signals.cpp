#include "common/signals.hpp"

#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/exit_codes.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "host/sheets.h"

namespace {

Abort_Function g_abort = nullptr;
Sometimes_Func* g_stack = nullptr;
int g_count = 0;
int g_capacity = 0;

constexpr int kSignals[] = {SIGABRT, SIGFPE, SIGINT};

void Os_Handler(int sig, siginfo_t* info, void*);

void Arm() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = Os_Handler;
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&sa.sa_mask);
  // While the handler runs the other signals wait.
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);
  for (int s : kSignals) sigaction(s, &sa, nullptr);
}

void Os_Handler(int sig, siginfo_t* info, void*) {
  int subcode = 0;
  if (sig == SIGFPE) {
    int code = info != nullptr ? info->si_code : SI_USER;
    if (code > 0) {
      // An arithmetic fault: returning would fault again.  The fault lies in
      // a calculation, not in the C library's streams, so what they still
      // buffer (the error list, the transcript) is written out; a document
      // or input being written is a temporary file that never replaces its
      // old one.  The end has a code of its own.
      static const char line[] = "SIGNAL EMPFANGEN: Fehler bei einer Rechenoperation, Programmende\n";
      ssize_t ignored = write(2, line, sizeof line - 1);
      (void)ignored;
      std::fflush(nullptr);
      _exit(kExitArithmeticFault);
    }
    subcode = Fpe_Subcode_From_Si_Code(code);
  }
  Signal_Handler(sig, subcode);
}

void Register_Top() { Set_CallSometimesFunc_to_PS(g_count > 0 ? g_stack[g_count - 1] : nullptr); }

// The abort button's picture: a figure leaving through an open door.
constexpr const char* kAbortPicture[32] = {
    "................................................",
    "........................#################.......",
    "........................#...............##......",
    "........................#...............#.#.....",
    "..........###...........#...............#..#....",
    ".........#####..........#...............#...#...",
    ".........#####..........#...............#...#...",
    "..........###...........#...............#...#...",
    "...........#............#...............#...#...",
    "........#######.........#...............#...#...",
    ".......#..###..#........#...............#...#...",
    "......#...###...#.......#...............#...#...",
    ".....#....###....##.....#...............#...#...",
    "....#.....###...........#...............#...#...",
    "..........###...........#...............#.#.#...",
    "..........###...........#...............#...#...",
    "..........####..........#...............#...#...",
    ".........##..##.........#...............#...#...",
    "........##....##........#...............#...#...",
    ".......##......##.......#...............#...#...",
    "......##........##......#...............#...#...",
    ".....##..........##.....#...............#...#...",
    "....##............##....#...............#...#...",
    "...###.............###..#...............#...#...",
    "........................#...............#...#...",
    "........................#...............#..#....",
    "........................#...............#.#.....",
    "........................#...............##......",
    "........................#################.......",
    "################################################",
    "................................................",
    "................................................",
};

constexpr std::array<unsigned char, 192> Pack_Abort_Picture() {
  std::array<unsigned char, 192> bits{};
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < 48; ++col)
      if (kAbortPicture[row][col] == '#')
        bits[static_cast<std::size_t>(row * 6 + col / 8)] |=
            static_cast<unsigned char>(0x80 >> (col % 8));
  return bits;
}

constexpr std::array<unsigned char, 192> kAbortBits = Pack_Abort_Picture();
const Raster kAbortRaster = {48, 32, 6, kAbortBits.data()};

// Draws and activates the sheet "SIGNAL EMPFANGEN" around the screen centre.
void Open_Signal_Sheet(const char* type_text) {
  const int cx = NPIXEL_X / 2;
  const int cy = NPIXEL_Y / 2;
  Define_Prop_Sheet(cx - 149, cy - 95, cx + 149, cy + 94, 0, 0, "SIGNAL EMPFANGEN"_cp, 2, 0);
  Draw_Funny_Area_to_PS(2, cx - 102, cy + 52, cx + 104, cy + 83, 1);
  Draw_Funny_Text_to_PS(cx - 93, cy + 71, "Signal ignorieren:"_cp, 1, 2);
  static constexpr int kMarks[9][2] = {{104, -60}, {120, -55}, {129, -65},
                                       {115, -71}, {-108, -53}, {-105, -73},
                                       {-128, -55}, {-119, -65}, {-133, -71}};
  for (const auto& mark : kMarks) Draw_Funny_Text_to_PS(cx + mark[0], cy + mark[1], "?"_cp, 1, 1);
  Draw_Funny_Line_to_PS(1, cx - 148, cy - 43, cx + 147, cy - 43);
  Draw_Funny_Text_to_PS(cx - 134, cy - 21, "Wenn die aktuelle Sitzung"_cp, 0, 2);
  Draw_Funny_Text_to_PS(cx - 134, cy - 6, "abgebrochen werden soll,"_cp, 0, 2);
  Draw_Funny_Text_to_PS(cx - 134, cy + 9, "klicken Sie auf den neben-"_cp, 0, 2);
  Draw_Funny_Text_to_PS(cx - 134, cy + 24, "stehenden Button oder betätigen"_cp, 0, 2);
  Draw_Funny_Text_to_PS(cx - 134, cy + 39, "Sie die ESC-Taste."_cp, 0, 2);
  if (type_text != nullptr) Draw_Funny_Text_to_PS(cx - 84, cy - 52, type_text, 1, 2);
  Draw_Funny_Text_to_PS(cx - 85, cy - 53, "TYP:"_cp, 1, 0);
  Add_Single_Button_to_PS(cx + 72, cy + 56, 1, kSignalIgnoreButton, nullptr, &PS_OK_RASTER, 0);
  int abort_button =
      Add_Single_Button_to_PS(cx + 88, cy - 30, 1, kSignalAbortButton, nullptr, &kAbortRaster, 0);
  Change_Action_State_PS(abort_button, 0);
  Reset_Button_Frame(abort_button);
  Activate_Prop_Sheet();
}

// Time between two polls of the signal sheet.
constexpr int kSignalPollMs = 20;

}  // namespace

const Stdio_Function_Table_Rec Stdio_Function_Table = {
    18,
    ::fopen, ::fclose, ::fread,   ::fwrite, ::ferror, ::fscanf, ::fprintf, ::fseek,  ::ftell,
    ::fsetpos, ::fgetpos, ::fgets, ::fgetc, ::fputs,  ::fputc,  ::ungetc,  ::sscanf, ::sprintf};

volatile std::sig_atomic_t Signal_Number = 0;
volatile std::sig_atomic_t Signal_Subcode = 0;
volatile std::sig_atomic_t Signal_Pending = 0;

void Set_Host_Stdio_Table() { QMTSetStdioFctPtr(&Stdio_Function_Table); }

void Init_Host_Interface() {
  Set_Host_Stdio_Table();
  Set_MouseWheel_Activity(1);
}

void Reinit_Host_Interface() { Init_Host_Interface(); }

void Float_Reset_Hook() {}

int Fpe_Subcode_From_Si_Code(int si_code) {
  switch (si_code) {
    case FPE_INTDIV:
    case FPE_FLTDIV: return kFpeZeroDivide;
    case FPE_FLTOVF: return kFpeOverflow;
    case FPE_FLTUND: return kFpeUnderflow;
    case FPE_FLTRES: return kFpeInexact;
    case FPE_FLTINV: return kFpeInvalid;
    // Sent by a process (kill, raise): generated explicitly.
    case SI_USER:
    case SI_TKILL:
    case SI_QUEUE: return kFpeExplicitGen;
    // FPE_INTOVF (integer overflow) and FPE_FLTSUB (subscript range) have no
    // sub-code; denormal, unemulated, negative square root and the stack
    // faults of the x87 have no si_code on Linux.
    default: return 0;
  }
}

void Signal_Handler(int signal_number, int subcode) {
  Signal_Number = signal_number;
  Signal_Subcode = subcode;
  Signal_Pending = 1;
  if (signal_number == SIGFPE) Float_Reset_Hook();
}

void Install_Signal_Handlers(Abort_Function abort_function) {
  Arm();
  // A file-size limit fails the write (EFBIG) instead of ending the process:
  // the write's own check then reports it and removes what it left.
  signal(SIGXFSZ, SIG_IGN);
  Float_Reset_Hook();
  Signal_Pending = 0;
  g_abort = abort_function;
  static_assert(sizeof(std::sig_atomic_t) == sizeof(int));
  Put_Signal_Response_to_Event_Loop(Signal_Response, reinterpret_cast<volatile int*>(&Signal_Pending));
}

Abort_Function Get_Abort_Function() { return g_abort; }

const char* Signal_Type_Text(int signal_number, int subcode) {
  if (signal_number == SIGABRT) return "TYP: ABNORMAL TERM.";
  if (signal_number == SIGINT) return "TYP: CONTROL C";
  if (signal_number != SIGFPE) return nullptr;
  switch (subcode) {
    case kFpeInvalid: return "TYP: INVALID FLOAT-OP";
    case kFpeDenormal: return "TYP: DENORMAL FLOAT-OP";
    case kFpeZeroDivide: return "TYP: ZERODIVIDE";
    case kFpeOverflow: return "TYP: OVERFLOW FLOAT-OP";
    case kFpeUnderflow: return "TYP: UNDERFLOW FLOAT-OP";
    case kFpeInexact: return "TYP: INEXACT FLOAT-OP";
    case kFpeUnemulated: return "TYP: UNEMULATED FLOAT-OP";
    case kFpeSqrtNeg: return "TYP: SQRTNEG FLOAT-OP";
    case kFpeStackOverflow: return "TYP: STACKOVERFLOW";
    case kFpeStackUnderflow: return "TYP: STACKUNDERFLOW";
    case kFpeExplicitGen: return "TYP: EXPLICITGEN FLOAT-OP";
    default: return nullptr;
  }
}

void Signal_Response() {
  Signal_Pending = 0;
  while (hitkey() != -1) getkey();
  Open_Signal_Sheet(Signal_Type_Text(Signal_Number, Signal_Subcode));
  for (;;) {
    // Enter reaches the ignore button (it has the OK picture); Esc is no key
    // of the sheet and stays queued for the key look-up below.
    int button = Quick_Check_Prop_Sheet();
    if (button == kSignalIgnoreButton) {
      Undefine_Prop_Sheet();
      return;
    }
    if (button == kSignalAbortButton) {
      Undefine_Prop_Sheet();
      if (g_abort != nullptr) g_abort();
      return;
    }
    if (hitkey() != -1) {
      int key = getkey();
      Undefine_Prop_Sheet();
      if (key == KEY_ESC && g_abort != nullptr) g_abort();
      return;
    }
    // Nothing yet: let a little time pass instead of spinning.
    QMTSleep(kSignalPollMs);
  }
}

void Push_Sometimes_Func(Sometimes_Func callback) {
  if (g_count == g_capacity) {
    int grown = g_capacity + 10;
    g_stack = static_cast<Sometimes_Func*>(
        Mem_Realloc_Counted(g_stack, sizeof(Sometimes_Func) * static_cast<std::size_t>(grown), 0));
    g_capacity = grown;
  }
  g_stack[g_count++] = callback;
  Register_Top();
}

void Pop_Sometimes_Func() {
  if (g_count > 0) --g_count;
  Register_Top();
}

void Suspend_Sometimes_Func() { Set_CallSometimesFunc_to_PS(nullptr); }

void Resume_Sometimes_Func() { Register_Top(); }

void Clear_Sometimes_Funcs() {
  g_count = 0;
  Set_CallSometimesFunc_to_PS(nullptr);
}

int Get_Sometimes_Count() { return g_count; }
int Get_Sometimes_Capacity() { return g_capacity; }
