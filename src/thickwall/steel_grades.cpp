// Steel grade tables and user grades.
#include "thickwall/steel_grades.hpp"

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "host/graphics.h"
#include "host/sheets.h"

namespace {

// Resolves integer steel grade identifiers to records of strengths and elastic constants. Two
// built-in tables are expanded once from the rows below, while user grades live in a growing array
// that owns copies of their names. The look-ups go through Get_Steel_Grade, which tests the user
// bit first, then the row range, and falls back to a placeholder record instead of null.
// Registering, deleting and clearing change the shared user array, so a record pointer obtained
// earlier for a user grade must not be kept across those calls.
struct Row {
  const char* en_name;
  const char* din_name;  // null: as the EN name
  double fy1_en, fy1_din, fy2, t1, t2, fu, factor;
};

// The position of a row is its identifier, so rows must not be reordered or inserted in between.
// Row 7, for example, gives 355 in the EN table and 360 in the DIN table up to 40 mm, and 335 in
// both above that.
constexpr Row kRows[kSteelGradeRows] = {
    {"S235JR (St37-2)", nullptr, 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG1 (USt37-2)", nullptr, 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG2 (RSt37-2)", nullptr, 235, 240, 215, 40, 100, 360, 0.95},
    {"S235J0 (St37-3)", nullptr, 235, 240, 215, 40, 100, 360, 0.95},
    {"S355J0 (St52-3)", nullptr, 355, 360, 335, 40, 80, 490, 0.8},
    {"S235", "S235 (St37)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S275", "S275 (St44)", 275, 275, 255, 40, 80, 410, 0.95},
    {"S355", "S355 (St52)", 355, 360, 335, 40, 80, 490, 0.8},
    {"S275 N/NL", nullptr, 275, 275, 255, 40, 80, 370, 0.95},
    {"S275 M/ML", nullptr, 275, 275, 255, 40, 80, 370, 0.95},
    {"S355 N/NL", nullptr, 355, 360, 335, 40, 80, 470, 0.8},
    {"S355 M/ML", nullptr, 355, 360, 335, 40, 80, 450, 0.8},
    {"S460 N/NL", nullptr, 460, 460, 430, 40, 80, 550, 0.6},
    {"S460 M/ML", nullptr, 460, 460, 430, 40, 80, 530, 0.6},
    {"S 240 GP", nullptr, 240, 240, 215, 40, 80, 340, 0.95},
    {"S 270 GP", nullptr, 270, 270, 250, 40, 80, 410, 0.95},
    {"S 320 GP", nullptr, 320, 320, 295, 40, 80, 440, 0.95},
    {"S 355 GP", nullptr, 355, 355, 330, 40, 80, 480, 0.8},
    {"S 390 GP", nullptr, 390, 390, 365, 40, 80, 490, 0.8},
    {"S 430 GP", nullptr, 430, 430, 400, 40, 80, 510, 0.6},
    {"St Sp 460", nullptr, 460, 460, 430, 40, 80, 550, 0.6},
    {"St Sp 500", nullptr, 500, 500, 460, 40, 80, 590, 0.6},
    {"FK 3.6", nullptr, 180, 180, 180, 80, 80, 300, 0.6},
    {"FK 4.6", nullptr, 240, 240, 240, 80, 80, 400, 0.6},
    {"FK 4.8", nullptr, 320, 320, 320, 80, 80, 400, 0.6},
    {"FK 5.6", nullptr, 300, 300, 300, 80, 80, 500, 0.6},
    {"FK 5.8", nullptr, 400, 400, 400, 80, 80, 500, 0.6},
    {"FK 8.8", nullptr, 640, 640, 640, 80, 80, 800, 0.6},
    {"FK 10.9", nullptr, 900, 900, 900, 80, 80, 1000, 0.6},
    {"S235 (1052)", nullptr, 240, 240, 215, 40, 100, 360, 0.95},
    {"S275 (1052)", nullptr, 275, 275, 255, 40, 80, 430, 0.95},
    {"S355 (1052)", nullptr, 360, 360, 335, 40, 80, 510, 0.8},
    {"S450", nullptr, 440, 440, 410, 40, 80, 550, 0.6},
    {"S420 N/NL", nullptr, 420, 420, 390, 40, 80, 520, 0.6},
    {"S420 M/ML", nullptr, 420, 420, 390, 40, 80, 520, 0.6},
    {"S220GD", nullptr, 220, 220, 220, 40, 100, 300, 0.6},
    {"S250GD", nullptr, 250, 250, 250, 40, 100, 330, 0.6},
    {"S280GD", nullptr, 280, 280, 280, 40, 100, 360, 0.6},
    {"S320GD", nullptr, 320, 320, 320, 40, 100, 390, 0.6},
    {"S350GD", nullptr, 350, 350, 350, 40, 100, 420, 0.6},
    {"S390GD", nullptr, 390, 390, 390, 40, 100, 460, 0.6},
    {"S420GD", nullptr, 420, 420, 420, 40, 100, 480, 0.6},
    {"S450GD", nullptr, 450, 450, 450, 40, 100, 510, 0.6},
    {"S550GD", nullptr, 550, 550, 550, 40, 100, 560, 0.6},
};

// Recognised by its address, not its text: Free_Name compares pointers to tell this static string
// from an allocated name.
const char kUnknownName[] = "?????";

// Expands every row into both tables, which differ only in name and f_y1. The extra last entry
// takes its values from row 0 but carries the unknown name and the id 44, one past the last valid
// row.
struct Tables {
  Steel_Grade_Record en[kSteelGradeRows + 1];   // last: placeholder
  Steel_Grade_Record din[kSteelGradeRows + 1];
  Tables() {
    for (int i = 0; i <= kSteelGradeRows; ++i) {
      const bool placeholder = i == kSteelGradeRows;
      const Row& r = kRows[placeholder ? 0 : i];
      for (int t = 0; t < 2; ++t) {
        Steel_Grade_Record& g = t == 0 ? en[i] : din[i];
        g.id = i;
        g.name = placeholder ? kUnknownName
                             : (t == 1 && r.din_name != nullptr ? r.din_name : r.en_name);
        g.E = 210000.0;
        g.G = 81000.0;
        g.nu = 0.3;
        g.alpha_T = 1.2e-5;
        g.f_y1 = t == 0 ? r.fy1_en : r.fy1_din;
        g.f_y2 = r.fy2;
        g.t1 = r.t1;
        g.t2 = r.t2;
        g.f_u = r.fu;
        g.factor = r.factor;
      }
    }
  }
};

// Built on the first call and constant afterwards, so pointers to built-in records stay valid for
// the rest of the run.
const Tables& Builtin() {
  static const Tables tables;
  return tables;
}

// The first count entries are in use, and each name there is either an own allocation or
// kUnknownName.
struct User_Grades {
  Steel_Grade_Record* items = nullptr;
  int count = 0;
  int capacity = 0;
  int last = -1;  // index of the grade found last
};
User_Grades g_user;

const Steel_Grade_Record* Placeholder(std::int32_t id) {
  const bool en = ((static_cast<std::uint32_t>(id) >> 16) & 0xFFFFu) == 1u;
  return en ? &Builtin().en[kSteelGradeRows] : &Builtin().din[kSteelGradeRows];
}

// -1 when not registered.
int Find_User(std::int32_t id) {
  // A shortcut for repeated look-ups of one grade. It compares the whole identifier, so one with
  // upper bits set misses here and is found by the scan below.
  if (g_user.last >= 0 && g_user.last < g_user.count && g_user.items[g_user.last].id == id) {
    return g_user.last;
  }
  // Stored identifiers have a clear upper half, while a caller's may carry the table selection
  // there; comparing only the low 15 bits lets both match.
  const std::int32_t number = id & 0x7FFF;
  for (int i = 0; i < g_user.count; ++i) {
    if ((g_user.items[i].id & 0x7FFF) == number) {
      g_user.last = i;
      return i;
    }
  }
  return -1;
}

bool Is_User(std::int32_t id) { return (id & kSteelUserGradeBit) != 0; }

// Resets the name after freeing it, so a second call on the same record does nothing.
void Free_Name(Steel_Grade_Record& g) {
  if (g.name != nullptr && g.name != kUnknownName) {
    MEM_FREE(const_cast<char*>(g.name));
  }
  g.name = kUnknownName;
}

}  // namespace

const Steel_Grade_Record* Get_Steel_Grade(std::int32_t id) {
  if (Is_User(id)) {
    const int i = Find_User(id);
    return i >= 0 ? &g_user.items[i] : Placeholder(id);
  }
  // Bit 15 is clear here, so the low half is the row itself. Identifier 65543 (65536 + 7) is row 7
  // of the EN table, plain 7 the same row of the DIN table.
  const std::int32_t row = id & 0xFFFF;
  if (row > kSteelGradeRows - 1) return Placeholder(id);
  const bool en = ((static_cast<std::uint32_t>(id) >> 16) & 0xFFFFu) == 1u;
  return en ? &Builtin().en[row] : &Builtin().din[row];
}

// The limit t1 still belongs to the thinner range: EN S355 gives 355 at 40 mm and 335 at 41 mm.
// The upper thickness t2 is not checked.
double Get_Steel_Yield_Strength(std::int32_t id, double t_mm) {
  const Steel_Grade_Record* g = Get_Steel_Grade(id);
  return t_mm > g->t1 ? g->f_y2 : g->f_y1;
}

double Get_Steel_Modulus(std::int32_t id, double* G_out) {
  const Steel_Grade_Record* g = Get_Steel_Grade(id);
  if (G_out != nullptr) *G_out = g->G;
  return g->E;
}

const char* Get_Steel_Grade_Name(std::int32_t id) {
  const char* name = Get_Steel_Grade(id)->name;
  return name != nullptr ? name : kUnknownName;
}

int Get_Steel_Design_Strengths(std::int32_t id, double t_mm, double gamma_M, double* out) {
  if (out == nullptr) return 0;
  const int known = Is_User(id) || (id & 0xFFFF) <= kSteelGradeRows - 1 ? 1 : 0;
  const double fy = Get_Steel_Yield_Strength(id, t_mm);
  if (gamma_M != 0.0) {
    out[0] = out[1] = out[3] = fy / gamma_M;
    // The factor is 1/sqrt(3), the von Mises ratio of shear to normal yield stress. With fy = 355
    // and gamma_M = 1.1 the normal strengths are about 322.7 and the shear strength about 186.3.
    out[2] = fy / gamma_M * 0.5773502691896258;
  } else {
    // A zero gamma_M gives zero strengths instead of a division by zero; the return value still
    // tells whether the identifier is known.
    out[0] = out[1] = out[2] = out[3] = 0.0;
  }
  return known;
}

std::int32_t Set_Steel_Grade(const Steel_Grade_Record* record) {
  if (record == nullptr) return 0;
  // Drops the upper half and sets the user bit, so a record with id 5 is stored as 32773 and
  // cannot collide with built-in row 5.
  const std::int32_t id = (record->id & 0x7FFF) | kSteelUserGradeBit;
  int i = -1;
  for (int k = 0; k < g_user.count; ++k) {
    if ((g_user.items[k].id & 0x7FFF) == (id & 0x7FFF)) i = k;
  }
  if (i < 0) {
    if (g_user.count == g_user.capacity) {
      const int capacity = g_user.capacity + 10;
      // Growth may move the array, which makes earlier pointers to user records stale.
      void* grown = MEM_REALLOC(g_user.items,
                                sizeof(Steel_Grade_Record) * static_cast<std::size_t>(capacity));
      if (grown == nullptr) return 0;  // the old array stays as it was
      g_user.items = static_cast<Steel_Grade_Record*>(grown);
      g_user.capacity = capacity;
    }
    i = g_user.count++;
    g_user.items[i].name = kUnknownName;
  } else {
    Free_Name(g_user.items[i]);
  }
  Steel_Grade_Record& g = g_user.items[i];
  // The struct copy also brings in the caller's id and name pointer. Both are replaced at once, so
  // that the table never keeps or frees the caller's string. If the name cannot be copied, the
  // grade is still registered under the unknown name.
  g = *record;
  g.id = id;
  g.name = kUnknownName;
  if (record->name != nullptr) {
    char* copy = MEM_STRDUP(record->name);
    if (copy != nullptr) g.name = copy;
  }
  return id;
}

int Delete_Steel_Grade(std::int32_t id) {
  const std::int32_t number = id & 0x7FFF;
  for (int i = 0; i < g_user.count; ++i) {
    if ((g_user.items[i].id & 0x7FFF) != number) continue;
    Free_Name(g_user.items[i]);
    // Closes the gap and keeps the order. The name pointers move with their records, so the slot
    // left behind the new end must not be freed.
    for (int k = i + 1; k < g_user.count; ++k) g_user.items[k - 1] = g_user.items[k];
    --g_user.count;
    g_user.last = -1;
    return 1;
  }
  return 0;
}

// Releases the names but keeps the array and its capacity for later registrations.
void Clear_Steel_Grades() {
  for (int i = 0; i < g_user.count; ++i) Free_Name(g_user.items[i]);
  g_user.count = 0;
  g_user.last = -1;
}

int Get_Steel_Grade_Count() { return g_user.count; }

const Steel_Grade_Record* Get_Steel_Grade_At(int i) {
  if (i < 0 || i >= g_user.count) return &Builtin().en[kSteelGradeRows];
  return &g_user.items[i];
}

const Steel_Grade_Record* Get_Default_Steel_Grade(int kind) {
  return kind == 1 ? &Builtin().en[kSteelGradeRows] : &Builtin().din[kSteelGradeRows];
}

// The fallback 5 has a zero upper half and thus means S235 of the DIN table.
std::int32_t Get_Listed_Steel_Grade(int i, const std::int32_t* ids, int n) {
  if (ids == nullptr || i < 0 || i >= n) return 5;
  return ids[i];
}

// The returned position counts from the first name added here, not from entries the list may
// already hold.
int Fill_Steel_Grade_List(int list, const std::int32_t* ids, int n, std::int32_t current) {
  if (ids == nullptr || n < 1) return 0;
  int position = 0;
  for (int i = 0; i < n; ++i) {
    Fill_Stringlist_of_PS(list, BLACK_CI, Get_Steel_Grade_Name(ids[i]));
    if (ids[i] == current) position = i;
  }
  return position;
}
