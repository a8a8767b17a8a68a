#pragma once
// Error list, position file, file-error boxes, the table viewer and the
// result document with its contents entry.

#include <cstdio>

// Position number and designation of the component, read at start-up.
struct Position_Ident_Rec {
  char number[7];         // at most 6 characters
  char designation[51];   // at most 50 characters
};
extern Position_Ident_Rec Position_Ident;

// The error list: prefix + suffix opened "w+", the table head written.
FILE* Open_Error_File(const char* suffix);
// The same for an error list at a path of its own.
FILE* Open_Error_File_At(const char* path);
int Write_Error_Line(FILE* stream, int code, const char* text);
int Copy_Error_File(FILE* document, FILE* errors);
int Copy_Error_File_With_Head(FILE* document, FILE* errors);
// Shows the list as the table sheet "Fehlermeldungen"; the list itself is
// not changed (a closed copy is shown).
void Show_Error_List(FILE* errors);

// Reads the position file of the component: the folder of the identifier,
// the first four characters of its name and the position-file suffix.
// 0 read, 1 missing, unreadable or a name shorter than four characters.
int Read_Position_File(const char* identifier);
int Read_Position_File_Named(const char* file_name);
// After a reading that found the position file but could not open or read
// it (said in a box): the cause; null after one that read it or found no
// file.  Number and designation are then empty, and unknown rather than
// none.
const char* Position_File_Failure();

int Show_Read_Error();   // "Lesefehler !!!", 101
int Show_Write_Error();  // "Schreibfehler !!!", 102
// "Lesefehler !!!" with a second line that says why; 101.
int Show_Read_Error_Because(const char* reason);
// "Lesefehler !!!" with the file's name and the cause; 101.
int Show_Read_Error_Of(const char* path, const char* cause);
// "Schreibfehler !!!" with the file's name and the cause (an errno); 102.
int Show_Write_Error_Of(const char* path, int error);
int Show_Data_Error();   // "Datenfehler !!!", 103
void Show_Message_Text(const char* text);

void Init_UVD_Table_Colours();
void Show_Table_File(const char* file_name, const char* title);
void Show_Text_File(const char* file_name, const char* title);
void Show_Text(const char* text, const char* title);
// Opens prefix + result-document suffix for writing with "#CONTENTS".
FILE* Open_Contents_Document(const char* number, const char* designation, int no_new_page);
