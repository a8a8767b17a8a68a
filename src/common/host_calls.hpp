#pragma once
// The window-library calls that the common services need and that the host
// layer does not offer yet.  Each goes through one function here; a table
// of function pointers lets the host layer (or a test) supply them.  A call
// left null falls back to the behaviour stated at its entry.

#include <cstdio>

#include "host/layout.h"

struct Host_Call_Table {
  // QMTGetEnv(name): the desktop's value or null.  Fallback: the process
  // environment.
  const char* (*get_env)(const char* name);
  // QMTCopyFile(source, target, flag): non-zero on success.  Fallback: a
  // plain byte copy that replaces the target.
  int (*copy_file)(const char* source, const char* target, int flag);
  // A table file in the viewer sheet: 0 when shown, non-zero when the
  // table could not be read.  Default: the table library's
  // readUVDTableFromFILE, UVDTablePropSheet (title, 0, table, params) and
  // deleteUVDTable; tests put a recorder here.
  int (*show_table)(FILE* file, const char* title, UVD_Table_Param* params);
  // QMTSetStdioFctPtr(table).  Fallback: nothing.
  void (*set_stdio_table)(const void* table);
  // Set_CallSometimesFunc_to_PS(callback or null).  Fallback: nothing.
  void (*set_sometimes_func)(void (*callback)());
  // The signal dialog "SIGNAL EMPFANGEN" as a property sheet: open draws
  // the sheet with the type text (null: only "TYP:"); poll answers
  // 1 for the ignore button, 2 for the abort button, 0 without a button
  // event; close removes the sheet.  Fallback: no sheet, poll 0 (keys only).
  void (*signal_sheet_open)(const char* type_text);
  int (*signal_sheet_poll)();
  void (*signal_sheet_close)();
};

// Installs the table (entries left null use their fallback); returns the
// previous one.
Host_Call_Table Set_Host_Call_Table(const Host_Call_Table& table);

const char* Host_Get_Env(const char* name);
int Host_Copy_File(const char* source, const char* target, int flag);
int Host_Show_Table(FILE* file, const char* title, UVD_Table_Param* params);
void Host_Set_Stdio_Table(const void* table);
void Host_Set_Sometimes_Func(void (*callback)());
void Host_Signal_Sheet_Open(const char* type_text);
int Host_Signal_Sheet_Poll();
// Whether a signal sheet was supplied (else the response waits for a key).
bool Host_Signal_Sheet_Available();
void Host_Signal_Sheet_Close();
