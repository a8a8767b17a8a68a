#pragma once
// The user's remark in the result document: wrapped lines of one paragraph
// block, beside the remark symbol or on their own.

#include <cstdio>

// The wrapped lines of the text (at the module's wrap width, in the current
// raster font) through the paragraph writer; an empty line prints " ".
void Print_Wrapped_Text(FILE* stream, const char* text);
// The remark beside its symbol (wrap width 600), and without it (675).
// Null, empty, " " and "\n" print nothing.
void Write_User_Comment(FILE* stream, const char* text);
void Write_User_Comment_Plain(FILE* stream, const char* text);
