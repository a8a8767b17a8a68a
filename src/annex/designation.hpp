#pragma once
// Design-code designations, the DIN 1045-1 edition switch and the program's
// version file.
//
// Every design code of the suite has a number from 0 to 32.  Code_Designation
// turns it into the text that dialogs and result documents show.  The dated
// texts of DIN 1045-1 and of the DIN technical reports follow the edition
// switch of DIN 1045-1 (1 at program start: 7.01 with corrigendum 2 of 6.05
// and the reports of 3.03; 0: 8.08 and the reports of 3.09).

// Designation of a design code (code page 850) in a module buffer of 64
// characters that the next call overwrites.  with_date != 0 gives the dated
// form, short_form != 0 the short form.  A number without designation gives
// the empty text; the result is never null.
const char* Code_Designation(int code, int with_date, int short_form);

// DIN 1045-1 edition switch: 1 (start value) the edition of 7.01 with
// corrigendum 2 of 6.05, 0 the edition of 8.08.
void Set_DIN_1045_1_Edition(int flag);
int Get_DIN_1045_1_Edition();

// Switch for the older pre-standard of the fire literature (0 at start).
void Set_EC2_Fire_Prestandard(int flag);
int Get_EC2_Fire_Prestandard();

// Version line of a program from "<EXEC>/<program folder>/VERSION": the
// first line without its last character, with the correction marks "<xy" of
// later lines applied to its last two characters.  The text lies in a
// module buffer of 256 characters; null when EXEC is not set or the file
// cannot be opened.  Only a regular file is read (a name that stands for
// something else is said once in a box), and no more than its first lines.
const char* Read_Program_Version(const char* program_folder);
