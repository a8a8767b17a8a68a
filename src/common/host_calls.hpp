#pragma once
// The window-library calls that several common services share.
//
// Environment and file copies go straight to the desktop services.  The
// table viewer is modal (it waits for the user until its sheet is closed), so
// it alone can be replaced: a test puts a recorder in its place.

#include <cstdio>

#include "host/desktop.h"
#include "host/layout.h"

// QMTGetEnv(name): the value of an environment variable, or null.
inline const char* Host_Get_Env(const char* name) { return QMTGetEnv(name); }
// QMTCopyFile(source, target, flag): non-zero on success; a non-zero flag
// refuses an existing target.
inline int Host_Copy_File(const char* source, const char* target, int flag) {
  return QMTCopyFile(source, target, flag);
}

struct Host_Call_Table {
  // A table file in the viewer sheet: 0 when shown, non-zero when the
  // table could not be read.  Null: the table library's
  // readUVDTableFromFILE, UVDTablePropSheet (title, 0, table, params) and
  // deleteUVDTable.
  int (*show_table)(FILE* file, const char* title, UVD_Table_Param* params);
};

// Installs the table (null entries use the library); returns the previous one.
Host_Call_Table Set_Host_Call_Table(const Host_Call_Table& table);

int Host_Show_Table(FILE* file, const char* title, UVD_Table_Param* params);
