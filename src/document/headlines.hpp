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

// Outline entries of a document whose headings are table heads, not
// headlines: an entry of level 1 or 2 opens a level of the outline for the
// entries below it, an entry of level 3 opens none. An entry closes the open
// levels at its own level and deeper first. The title is formatted
// printf-style and trimmed of blanks; an empty title gives no entry.
// Start_Outline begins the outline of a document anew (so does an entry in
// another document than the last one).
void Start_Outline(FILE* doc);
void Write_Outline_Entry(FILE* doc, int level, const char* format, ...) STAIRS_PRINTF(3, 4);
