#include "common/signals.hpp"

#include <stdio.h>
#include <unistd.h>

#include <cstring>

#include "common/host_calls.hpp"
#include "common/memory.hpp"
#include "host/input.h"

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
      // An arithmetic fault: returning would fault again.
      static const char line[] = "SIGNAL EMPFANGEN: Fehler bei einer Rechenoperation, Programmende\n";
      ssize_t ignored = write(2, line, sizeof line - 1);
      (void)ignored;
      _exit(0);
    }
    subcode = Fpe_Subcode_From_Si_Code(code);
  }
  Signal_Handler(sig, subcode);
}

void Register_Top() { Host_Set_Sometimes_Func(g_count > 0 ? g_stack[g_count - 1] : nullptr); }

}  // namespace

const Stdio_Function_Table_Rec Stdio_Function_Table = {
    18,
    ::fopen, ::fclose, ::fread,   ::fwrite, ::ferror, ::fscanf, ::fprintf, ::fseek,  ::ftell,
    ::fsetpos, ::fgetpos, ::fgets, ::fgetc, ::fputs,  ::fputc,  ::ungetc,  ::sscanf, ::sprintf};

volatile std::sig_atomic_t Signal_Number = 0;
volatile std::sig_atomic_t Signal_Subcode = 0;
volatile std::sig_atomic_t Signal_Pending = 0;

void Set_Host_Stdio_Table() { Host_Set_Stdio_Table(&Stdio_Function_Table); }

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
  Host_Signal_Sheet_Open(Signal_Type_Text(Signal_Number, Signal_Subcode));
  for (;;) {
    int button = Host_Signal_Sheet_Poll();
    if (button == 1) {
      Host_Signal_Sheet_Close();
      return;
    }
    if (button == 2) {
      Host_Signal_Sheet_Close();
      if (g_abort != nullptr) g_abort();
      return;
    }
    // Without a sheet nothing but a key can answer: wait for it.
    if (!Host_Signal_Sheet_Available() || hitkey() != -1) {
      int key = getkey();
      Host_Signal_Sheet_Close();
      if (key == 27 && g_abort != nullptr) g_abort();
      return;
    }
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

void Suspend_Sometimes_Func() { Host_Set_Sometimes_Func(nullptr); }

void Resume_Sometimes_Func() { Register_Top(); }

void Clear_Sometimes_Funcs() {
  g_count = 0;
  Host_Set_Sometimes_Func(nullptr);
}

int Get_Sometimes_Count() { return g_count; }
int Get_Sometimes_Capacity() { return g_capacity; }
