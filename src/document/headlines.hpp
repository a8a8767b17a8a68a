#pragma once
// Numbered chapter headlines with bookmarks.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

int Init_Headline_Numbering(int levels, int digits, int flags);
void Set_Headline_Digits(const int* digits);
int Get_Headline_Counter(int level);
void Set_Headline_Counter(int level, int n);
int Next_Headline_Counter(int level);
void Headline_Numbers_Off();
void Headline_Numbers_On();
const char* Get_Headline_Number();
void Set_Bookmark_Depth(int n);
void Set_Bookmark_Levels(int n);
void Write_Headline(FILE* doc, int level, const char* format, ...) STAIRS_PRINTF(3, 4);
void Write_Headline_Bookmark_Only(FILE* doc, int level, const char* format, ...)
    STAIRS_PRINTF(3, 4);
void Write_Headline_Plain(FILE* doc, int level, const char* format, ...) STAIRS_PRINTF(3, 4);
void Write_Headline_Kind(FILE* doc, int level, int kind, const char* format, ...)
    STAIRS_PRINTF(4, 5);
void Close_Headline_Bookmarks(FILE* doc);
// Title position in cm of the current numbering (0 when inline or off).
double Headline_Title_Position();
// Back to the start values (test support).
void Reset_Headline_State();
