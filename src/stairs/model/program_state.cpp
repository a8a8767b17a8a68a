// What the program was started with and how it is to end.
#include "stairs/model/program_state.hpp"

char Component_Ident[kBaseNameMax + 1];
int Proof_Type = 0;
int Process_Number = 0;
int Plot_Number = 0;
int Exit_Code = 0;
char Plot_File_Name[kBaseNameMax + 16];
