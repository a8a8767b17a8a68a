// The options wrapper, the record table and the load-combination table.

#include "document/table_writers.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/table_internal.hpp"
#include "host/layout.h"

namespace {

char* g_sums = nullptr;  // m slots of g_slot bytes
int g_slot = 0;
int g_sum_count = -1;

std::string Padded(const std::string& text, int visible) {
  int n = visible - MT_String_Length(text.c_str());
  return n > 0 ? text + std::string(static_cast<size_t>(n), ' ') : text;
}

std::string Factor_(double f) {
  char buffer[64];
  formatNumber(f, 0x372, 20, 5, 2, buffer);
  return buffer;
}

std::string Sum_Text(const Combination_List& list, const Combination_Entry& e) {
  int n = list.load_case_count;
  std::vector<char> taken(static_cast<size_t>(n > 0 ? n : 0), 0), listed(taken.size(), 0);
  std::string text;
  auto takes_part = [&](int j) {
    return list.load_case_numbers && list.load_case_numbers[j] != -1 && e.first_factors &&
           e.second_factors && e.first_factors[j] != 0.0 && e.second_factors[j] != 0.0;
  };
  for (int j = 0; j < n; ++j) {
    if (taken[j] || !takes_part(j)) continue;
    double a = e.first_factors[j], b = e.second_factors[j];
    taken[j] = 1;
    bool multiple = false;
    for (int k = j + 1; k < n; ++k) {
      if (takes_part(k) && e.first_factors[k] == a && e.second_factors[k] == b && !taken[k]) {
        taken[k] = 1;
        multiple = true;
      }
    }
    bool factored = a != 1.0 || b != 1.0;
    if (a != 1.0) text += Factor_(a) + "╬/.╬r"_cp;
    if (b != 1.0) text += Factor_(b) + "╬/.╬r"_cp;
    if (multiple && factored) text += "(";
    std::string labels;
    for (int k = j; k < n; ++k) {
      if (!taken[k] || listed[k]) continue;
      listed[k] = 1;
      const char* label = list.load_case_label ? list.load_case_label(k) : nullptr;
      if (label) {
        labels += label;
      } else {
        char own[32];
        snprintf(own, sizeof own, "Lf%d", list.load_case_numbers[k]);
        labels += own;
      }
      labels += "+";
    }
    if (!labels.empty()) labels.pop_back();
    text += labels;
    if (multiple && factored) text += ")";
    text += "+";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

void Init_Table_Options(Table_Options* options, int n) {
  if (!options) return;
  options->flags = 0;
  options->row_mask = nullptr;
  if (n > 0) {
    options->row_mask =
        static_cast<int*>(Mem_Realloc_Counted(nullptr, sizeof(int) * static_cast<size_t>(n), 0));
    for (int i = 0; i < n; ++i) options->row_mask[i] = 1;
  }
  options->rule_rows = nullptr;
  options->half_rule_rows = nullptr;
  options->key_column = -1;
}

void Free_Table_Options(Table_Options* options) {
  if (options) Mem_Free_Null(&options->row_mask);
}

void Write_Table_With_Options(FILE* doc, int column_count, int row_count,
                              const UVD_Table_Column* columns, const Table_Options* options) {
  Table_Options own;
  bool made = false;
  if (!options) {
    Init_Table_Options(&own, row_count);
    options = &own;
    made = true;
  }
  Set_Table_Half_Rule_Rows(options->half_rule_rows);
  Set_Table_Key_Column(options->key_column);
  int counts[3] = {0, 0, 0};
  UvdTabelle(doc, column_count, row_count, columns, options->row_mask, options->rule_rows, 0,
             options->flags, counts, nullptr, 0, nullptr);
  Set_Table_Half_Rule_Rows(nullptr);
  Set_Table_Key_Column(-1);
  if (made) Free_Table_Options(&own);
}

void Write_Record_Table(FILE* doc, int record_count, int value_count,
                        const Table_Row_Record* records) {
  if (!doc || record_count < 1 || value_count < 1 || !records) return;
  int L1 = 0, L2 = 0, V = 0;
  char cell[kTableCellSize];
  for (int r = 0; r < record_count; ++r) {
    const Table_Row_Record& rec = records[r];
    L1 = std::max(L1, MT_String_Length(rec.label));
    L2 = std::max(L2, MT_String_Length(rec.unit));
    for (int i = 0; i < value_count; ++i) {
      Format_Record_Cell(rec.unit, rec.values, i, rec.width, rec.width, rec.decimals, rec.factor,
                         0, cell);
      V = std::max(V, MT_String_Length(cell));
    }
  }
  UVD_setYPositionCM(doc, 1, 0.1f);
  File_Printf(doc, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 %d\n", value_count + 1);
  double tab = L1 + 1;
  File_Printf(doc, " %f", tab);
  tab += L2 + 2;
  File_Printf(doc, " %f", tab);
  for (int i = 1; i < value_count; ++i) {
    tab += V + 1;
    File_Printf(doc, " %f", tab);
  }
  File_Printf(doc, "\n");
  for (int r = 0; r < record_count; ++r) {
    const Table_Row_Record& rec = records[r];
    bool rebar = std::strncmp(rec.unit, "GEW", 3) == 0;
    std::string label = rebar ? std::string("╬u╬b"_cp) + rec.label + "╬r╬u"_cp
                              : std::string("╬b"_cp) + rec.label + "╬r"_cp;
    std::string unit = rebar ? std::string() : std::string(rec.unit) + "╬r"_cp;
    std::string line(1, ' ');
    line += Padded(label, L1);
    line += "  ";
    line += Padded(unit, L2);
    for (int i = 0; i < value_count; ++i)
      line += Format_Record_Cell(rec.unit, rec.values, i, V, rec.width, rec.decimals, rec.factor,
                                 rebar ? 1 : 0, cell);
    File_Printf(doc, "%s", line.c_str());
    if (r < record_count - 1) File_Printf(doc, " \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
    File_Printf(doc, "\n");
  }
  File_Printf(doc, "#END_OF_TEXT\n");
  UVD_setYPositionCM(doc, 1, -0.4f);
}

void Write_Combination_Table(FILE* doc, const Combination_List* list) {
  if (!list) return;
  int m = list->combination_count > 0 && list->entries ? list->combination_count : 0;
  g_sum_count = m;
  int slot = 10, width = 10;
  std::vector<std::string> sums(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    sums[k] = Sum_Text(*list, list->entries[k]);
    slot = std::max(slot, static_cast<int>(sums[k].size()) + 1);
    width = std::max(width, MT_String_Length(sums[k].c_str()) + 1);
  }
  slot = std::min(slot, 75);
  width = std::min(width, 75);
  Mem_Free_Null(&g_sums);
  g_slot = slot;
  if (m > 0) {
    g_sums = static_cast<char*>(
        Mem_Realloc_Counted(nullptr, static_cast<size_t>(m) * static_cast<size_t>(slot), 1));
    for (int k = 0; k < m; ++k)
      Table_Copy_Bounded(sums[k], g_sums + static_cast<size_t>(k) * slot, slot);
  }

  std::vector<char> names(static_cast<size_t>(m) * 30, '\0'), situations(names.size(), '\0');
  int name_width = 1, situation_width = 1;
  for (int k = 0; k < m; ++k) {
    const Combination_Entry& e = list->entries[k];
    Table_Copy_Bounded(e.name ? e.name : "???", &names[static_cast<size_t>(k) * 30], 30);
    name_width = std::max(name_width, MT_String_Length(&names[static_cast<size_t>(k) * 30]) + 1);
    const char* s = list->situation_name ? list->situation_name(e.situation) : nullptr;
    Table_Copy_Bounded(s ? s : "???", &situations[static_cast<size_t>(k) * 30], 30);
    situation_width =
        std::max(situation_width, MT_String_Length(&situations[static_cast<size_t>(k) * 30]) + 1);
  }

  if (doc && m > 0) {
    if (m > 10) UVD_setFlags(doc, 0x280);
    UVD_Table_Column* c = nullptr;
    Alloc_Table_Columns(7, &c);
    int n = 0;
    std::strcpy(c[n].head, "LK");
    c[n].width = 3;
    ++n;
    if (!list->no_names) {
      std::strcpy(c[n].head, "Bezeichnung");
      std::strcpy(c[n].unit, "TXT");
      c[n].width = name_width;
      c[n].decimals = 30;
      c[n].values = names.data();
      ++n;
    }
    if (!list->no_situations) {
      std::strcpy(c[n].head, "Bemessungssit.");
      std::strcpy(c[n].unit, "TXT");
      c[n].width = situation_width;
      c[n].decimals = 30;
      c[n].values = situations.data();
      ++n;
    }
    std::strcpy(c[n].head, "Faktorisierung");
    std::strcpy(c[n].unit, "TXT");
    c[n].width = width;
    c[n].decimals = slot;
    c[n].values = g_sums;
    ++n;
    UvdTabelle(doc, n, m, c, nullptr, nullptr, 0, list->flags == 0 ? 1 : 9, nullptr, nullptr, 0,
               nullptr);
    Mem_Free_Null(&c);
  }
  UVD_setFlags(doc, 0x380);
}

const char* Get_Combination_Text(int k) {
  if (k < 0 || k >= g_sum_count || !g_sums) return "???";
  return g_sums + static_cast<size_t>(k) * g_slot;
}

void Init_Combination_List(int n, int m, Combination_List* list) {
  if (!list) return;
  if (n < 0) n = 0;
  if (m < 0) m = 0;
  std::memset(list, 0, sizeof *list);
  list->no_names = 1;
  list->load_case_count = n;
  list->combination_count = m;
  if (n > 0) {
    list->load_case_numbers =
        static_cast<int*>(Mem_Realloc_Counted(nullptr, sizeof(int) * static_cast<size_t>(n), 0));
    for (int j = 0; j < n; ++j) list->load_case_numbers[j] = j + 1;
  }
  if (m > 0) {
    list->entries = static_cast<Combination_Entry*>(
        Mem_Realloc_Counted(nullptr, sizeof(Combination_Entry) * static_cast<size_t>(m), 1));
    for (int k = 0; k < m; ++k) {
      Combination_Entry& e = list->entries[k];
      if (n == 0) continue;
      e.first_factors = static_cast<double*>(
          Mem_Realloc_Counted(nullptr, sizeof(double) * static_cast<size_t>(n), 0));
      e.second_factors = static_cast<double*>(
          Mem_Realloc_Counted(nullptr, sizeof(double) * static_cast<size_t>(n), 0));
      for (int j = 0; j < n; ++j) e.first_factors[j] = e.second_factors[j] = 1.0;
    }
  }
}

void Free_Combination_List(Combination_List* list) {
  if (!list) return;
  Mem_Free_Null(&list->load_case_numbers);
  for (int k = 0; list->entries && k < list->combination_count; ++k) {
    Mem_Free_Null(&list->entries[k].name);
    Mem_Free_Null(&list->entries[k].first_factors);
    Mem_Free_Null(&list->entries[k].second_factors);
  }
  Mem_Free_Null(&list->entries);
  list->load_case_count = 0;
  list->combination_count = 0;
  list->situation_name = nullptr;
  list->load_case_label = nullptr;
}
