#pragma once
// Column text (a paragraph block with up to three tab stops), the notation
// list and the literature list of a document part.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

inline constexpr int kNotationMax = 75;
inline constexpr int kLiteratureMax = 20;

void Set_Column_Text_Style(int n);
int Get_Column_Text_Style();
void Begin_UVD_Columns(double a, double b, double c);
void Begin_UVD_Columns_2(double a, double b);
void Begin_UVD_Columns_N(int n, const double* positions);
void Print_UVD_Column(FILE* doc, const char* format, ...) STAIRS_PRINTF(2, 3);
void End_UVD_Columns(FILE* doc);
int Column_Text_Active();

void Clear_Notation_List();
// 0 when the symbol is already listed or the list is full; else the length
// of the entry's line.  The description is a format filled once here.
int Add_Notation(const char* symbol, const char* description, ...) STAIRS_PRINTF(2, 3);
int Add_Indexed_Notation(const char* symbol_format, const char* description, double value);
int Add_Literature_Notation(const char* symbol_format, const char* description_format,
                            const char* reference);
int Add_Indexed_Literature_Notation(const char* symbol_format, const char* description_format,
                                    double value, const char* reference);
int Count_Notations();
void Save_Notation_Count();
void Restore_Notation_Count();
void Drop_Notations(int n);
void Set_Notation_Output(int on);
void Write_Notation_List(FILE* doc);
void Write_Notation_Rows(FILE* doc);

void Clear_Literature_List();
// The number (from 1) of the reference; 0 when the list is full.
int Add_Literature_Ref(const char* text);
int Count_Literature_Refs();
void Set_Literature_Output(int on);
void Write_Literature_List(FILE* doc);

void Set_Symbol_Prefix(const char* text);
void Write_Symbol_Picture(FILE* doc, double w, double h, const char* name);
void Write_Framed_Symbol_Picture(FILE* doc, double w, double h, const char* name);
