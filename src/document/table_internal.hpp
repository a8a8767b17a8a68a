#pragma once
// Shared by the table writer and its cell formatters.

#include <cstddef>
#include <string>

enum class Table_Kind { Text, Char, Rebar, RowNumber, Number };

Table_Kind Table_Kind_Of(const char* unit);

struct Table_Footnote {
  int id;
  char mark[10];
  char text[200];
  int uses;
};

const Table_Footnote* Table_Find_Footnote(int id);
void Table_Count_Footnote_Use(int id);
int Table_Widest_Footnote_Mark();

// Cuts a text to n bytes without leaving half a markup pair at its end.
void Table_Cut_Bounded(std::string& text, std::size_t n);
void Table_Copy_Bounded(const std::string& text, char* output, int size);
