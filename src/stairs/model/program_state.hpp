#pragma once
// What the program was started with and how it is to end: the names the
// start-up derives from its arguments, for every layer that names a work
// file or the plot file.

#include "common/workfiles.hpp"

// The component identifier: the work-file prefix, a path prefix of at most
// 260 characters (a longer one is refused at start-up).
extern char Component_Ident[kBaseNameMax + 1];
extern int Proof_Type;
extern int Process_Number;
extern int Plot_Number;
extern int Exit_Code;
// "%s%04d.SPF" from the identifier and the plot number.
extern char Plot_File_Name[kBaseNameMax + 16];
