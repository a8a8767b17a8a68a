#pragma once
// Signals and the hand-over to the window library.
//
// The handlers only record the signal and its sub-code and set the pending
// flag; the window library's event loop then runs Signal_Response on the
// program's thread, which shows "SIGNAL EMPFANGEN" and lets the user ignore
// the signal or end the program through the abort function.
//
// Caught: SIGABRT, SIGFPE, SIGINT (there is no SIGBREAK on Linux).  A
// SIGFPE raised by an arithmetic fault cannot be ignored (returning would
// run the faulting instruction again): for it the handler writes one line
// to standard error and ends the process with code 0.

#include <csignal>

#include "host/desktop.h"

using Abort_Function = void (*)();

// The run-time library's stream functions for the window library: the count
// 18, then fopen, fclose, fread, fwrite, ferror, fscanf, fprintf, fseek,
// ftell, fsetpos, fgetpos, fgets, fgetc, fputs, fputc, ungetc, sscanf,
// sprintf.  The window library's own record of that layout.
using Stdio_Function_Table_Rec = QMT_STDIO_TABLE;
extern const Stdio_Function_Table_Rec Stdio_Function_Table;

void Init_Host_Interface();
void Reinit_Host_Interface();
void Set_Host_Stdio_Table();

// Signal_State.
extern volatile std::sig_atomic_t Signal_Number;
extern volatile std::sig_atomic_t Signal_Subcode;
extern volatile std::sig_atomic_t Signal_Pending;

void Install_Signal_Handlers(Abort_Function abort_function);
Abort_Function Get_Abort_Function();
// Records the signal (async-signal-safe); the installed handler calls it.
void Signal_Handler(int signal_number, int subcode);
// The response dialog, run by the event loop while the flag is set: the
// sheet "SIGNAL EMPFANGEN" with an ignore button (the OK picture; Enter too)
// and an abort button; Esc aborts, any other key ignores.
void Signal_Response();
// Event ids of its two buttons.
inline constexpr int kSignalIgnoreButton = 1;
inline constexpr int kSignalAbortButton = 2;
// "TYP: ..." of a signal and sub-code, or null when it has none.
const char* Signal_Type_Text(int signal_number, int subcode);
// Sub-codes of the floating-point signal.
inline constexpr int kFpeInvalid = 0x81, kFpeDenormal = 0x82, kFpeZeroDivide = 0x83,
                     kFpeOverflow = 0x84, kFpeUnderflow = 0x85, kFpeInexact = 0x86,
                     kFpeUnemulated = 0x87, kFpeSqrtNeg = 0x88, kFpeStackOverflow = 0x8A,
                     kFpeStackUnderflow = 0x8B, kFpeExplicitGen = 0x8C;
// The sub-code for a Linux si_code of SIGFPE (0 when there is none).
int Fpe_Subcode_From_Si_Code(int si_code);
// Empty: the floating-point unit needs no reset on this platform.
void Float_Reset_Hook();

// Stack of the callbacks the window library calls while a sheet waits.
using Sometimes_Func = void (*)();
void Push_Sometimes_Func(Sometimes_Func callback);
void Pop_Sometimes_Func();
void Suspend_Sometimes_Func();
void Resume_Sometimes_Func();
void Clear_Sometimes_Funcs();
int Get_Sometimes_Count();
int Get_Sometimes_Capacity();
