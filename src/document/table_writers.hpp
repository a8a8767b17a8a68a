#pragma once
// Table writers beside UvdTabelle: the options wrapper, the record table
// and the load-combination table.

#include <cstdio>

#include "document/table.hpp"

struct Table_Options {
  int flags;
  int* row_mask;
  const int* rule_rows;
  const int* half_rule_rows;
  int key_column;
};

struct Table_Row_Record {
  char label[45];
  char unit[15];
  int width;
  int decimals;
  const void* values;
  double factor;
};

struct Combination_Entry {
  char* name;
  int situation;
  double* first_factors;
  double* second_factors;
};

struct Combination_List {
  int flags;
  int no_names;
  int no_situations;
  int load_case_count;
  int* load_case_numbers;
  int combination_count;
  Combination_Entry* entries;
  const char* (*situation_name)(int situation);
  const char* (*load_case_label)(int load_case);
};

void Init_Table_Options(Table_Options* options, int n);
void Free_Table_Options(Table_Options* options);
void Write_Table_With_Options(FILE* doc, int column_count, int row_count,
                              const UVD_Table_Column* columns, const Table_Options* options);
void Write_Record_Table(FILE* doc, int record_count, int value_count,
                        const Table_Row_Record* records);
void Write_Combination_Table(FILE* doc, const Combination_List* list);
// "???" for an index outside the last table's combinations.
const char* Get_Combination_Text(int k);

void Init_Combination_List(int n, int m, Combination_List* list);
void Free_Combination_List(Combination_List* list);
