#pragma once
// Line channels: eleven collectors of text lines (0..10), written later as
// one text, in two or three columns, or inside a drawn frame.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

inline constexpr int kChannelCount = 11;
inline constexpr int kChannelLines = 100;
inline constexpr int kChannelLineSize = 300;

void Open_Line_Channel(int k);
void Open_Line_Channel_2(int k, double a, double b);
void Open_Line_Channel_3(int k, double a, double b, double c);
int Is_Channel_Open(int k);
void Collect_Channel_Line(int k, const char* format, ...) STAIRS_PRINTF(2, 3);
const char* Get_Channel_Line(int k, int i);
int Channel_Line_Count(int k);
void Write_Channel_Text(int k, int style, FILE* doc);
void Write_Channel_Box(FILE* doc, int k, double width);
void Write_Channel_Box_Small(FILE* doc, int k, double width);
// Height in cm of the box of channel k (normal or small lines).
double Channel_Box_Height(int k, int small);

// The current message list as a framed box in the result document.
void Write_Message_List_To_Document(FILE* doc);
