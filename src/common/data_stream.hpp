#pragma once
// Versioned data streams: text files of blank-separated values with a data
// version at the head and a version for every structure in them, so that a
// newer program reads every older version field by field.
//
// One write stream and one read stream are module state (one thread). The
// read side keeps a stack of 20 versions: entry 0 the data version, each
// further entry the version of a structure being read; the top entry is the
// current version, against which every field's `since` version is tested.
//
// Value letters: 'c' one byte, 'd' double (written " %e ", seven significant
// digits), 'i' 32-bit int, 's' a word without blanks, 't' a text of at most
// 255 bytes with blanks (written masked: blanks as 0x8C, an empty text as a
// marker). Word buffers ('s', 't', Read_Data_Word_Since) hold 256 bytes: a
// stored word keeps at most 255 bytes and the rest of it is read and
// dropped, so the stream stays in step.
//
// Before every value and version the reader skips bytes up to 32 and, at a
// '#', the rest of the line.

#include <cstdio>

inline constexpr int kData_Version_Depth = 20;
inline constexpr int kData_Word_Bytes = 256;

int Write_Data_Version(FILE* stream, double version);
// 1 no number, -1 a stored version of exactly -1, 2 a stored version newer
// than the program's (after the message "Alte Programmversion -> kann Daten
// nicht lesen!"), else 0.
int Read_Data_Version(FILE* stream, double program_version);
int Write_Struct_Key(const char* name);
int Write_Struct_Version(double version);
void End_Struct_Write();
// Results as Read_Data_Version (no -1); a 21st entry is refused with 1
// without pushing.
int Read_Struct_Version(double program_version);
// Pops the top entry; entry 0 stays.
void End_Struct_Read();
double Current_Struct_Version();
void Set_Current_Struct_Version(double version);
// Pushes a version of the caller's own (an older file without a structure
// version line); 1 when the stack is full.
int Push_Struct_Version(double version);
FILE* Data_Read_Stream();
FILE* Data_Write_Stream();
long Tell_Data_Position();
int Seek_Data_Position(long offset);

int Write_Data_Value(const void* value, char letter);
int Write_Data_Placeholder(char letter);
int Write_Data_Line_End();
// since > current version: stores the default of older data ('c' 0, 'd'
// def, 'i' def rounded half away from zero, 's'/'t' empty) and reads
// nothing. 1 for a bad letter or when nothing can be read.
int Read_Data_Value(void* value, char letter, double since, double def);
// The int read, or 1 when nothing can be read.
int Read_Data_Int();
int Read_Data_Int_Since(double since, double def);
int Skip_Data_Value(char letter, double since);
int Skip_Data_Value_Current(char letter);
// buffer: kData_Word_Bytes bytes.
int Read_Data_Word_Since(char* buffer, double since, const char* default_text);
// A counted text: " %d " of its length, the bytes, a newline.
int Write_Data_Text(const char* text);
// *text (counted memory or null) is released and replaced by the text read,
// a copy of the default (older data) or null. A stored length larger than
// what is left of the stream is refused (result 1, *text null).
int Read_Data_Text_Since(char** text, double since, const char* default_text);
// In place; the buffer must hold 2 bytes at least.
int Mask_Data_Text(char* text);
int Unmask_Data_Text(char* text);
