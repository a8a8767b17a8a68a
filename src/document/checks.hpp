#pragma once
// Check lines, comparison signs and inline rules of result documents.

#include <cstdio>

// '=', '>', '<', or -9 (the approximately sign 0xF7 as a character).
int Relation_Sign_Tol(double a, double b, int n, double tol);
int Relation_Sign(double a, double b, int n);
// The comparison text in a static buffer that the next call overwrites.
const char* Compare_Text(double a, double b, int n, double tol, int mode, const char* name,
                         const char* unit);
// out must hold 256 bytes.
char* Compare_Op_Text(const char* name, double a, const char* op, double b, int n, char* out);
int Relation_Holds(double a, const char* op, double b, int n);
int Write_Check_Line(FILE* doc, const char* prefix, double a, const char* op, double b, int n,
                     const char* middle, const char* ok_text, const char* fail_text);

void Write_Rule(FILE* doc, double x1, double x2, double y1, double y2);
void Write_Line_Rule(FILE* doc, double y);
void Write_Double_Rule(FILE* doc, double y);
void Write_Colour_Area(FILE* doc, int shaded, int colour, double x1, double x2, double y1,
                       double y2);
void Write_Colour_Line(FILE* doc, int shaded, int colour);
