// Grade selection lists and the translations between list positions and
// the class and grade numbers of the material layer.

#include "material/grade_lists.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "annex/na_proof_hooks.hpp"
#include "common/design_codes.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "material/material_values.hpp"

namespace {

constexpr int kFree_Class = kFreeConcreteClass;  // 30
constexpr int kFree_Grade = kFreeRebarGrade;     // 13

const char* const kSeparator = " ------------";
const char* const kUnknown = " ???";
const char* const kFree = " frei";
// Takes the free slot in the stirrup lists, so the free position of a stirrup list is the position
// of this entry.
const char* const kSame_As_Longitudinal = "wie Längsbew."_cp;
const char* const kLattice = "Gitterträger "_cp;

const char* const kBSt220 = " BSt 220/340 ";
const char* const kBSt420 = " BSt 420     ";
const char* const kBSt500 = " BSt 500     ";
const char* const kB500 = " B500        ";
const char* const kB500A = " B500A       ";
const char* const kB500B = " B500B       ";
const char* const kOe550 = " Ö-BSt 550   "_cp;
const char* const kOe600 = " Ö-BSt 600    "_cp;
const char* const kB550 = " B550        ";
const char* const kB600 = " B600         ";
const char* const kB550A = " B550A       ";
const char* const kB550B = " B550B        ";
const char* const kB600A = " B600A       ";
const char* const kB600B = " B600B        ";

// When set, it replaces the desktop's application number, on which both the steel lists and the
// default list code depend.
int (*g_app_query)() = nullptr;
// Keeps the modulus notice to one showing until Reset_Grade_Lists clears it.
bool g_modulus_notice_shown = false;

int App_Number() { return g_app_query ? g_app_query() : CurOb_Application_Number(); }

constexpr Grade_Selection_Lists Initial_Lists() {
  Grade_Selection_Lists l{};
  // -1 means that nothing has been built yet. It matches none of the list codes 0 to 10, so the
  // first text request for one of them builds its list.
  l.concrete_code = l.rebar_code = l.stirrup_code = -1;
  l.rebar_lattice = l.stirrup_lattice = 0;
  for (Grade_Free_Cache* c : {&l.concrete_free, &l.rebar_free, &l.stirrup_free}) {
    for (int32_t& p : c->position) p = -1;
    c->set_up = 0;
    c->building = -1;
  }
  return l;
}

// Contents of a list as it is being laid out: text, colour role and, for
// the concrete list, the class the entry stands for.
struct Slot {
  const char* text;
  int role;
  int class_index;   // -1 for separators, 30 for the free entry
  int lightweight;
};

// The slot array has the size of the concrete list for all materials; capacity is the limit of the
// target list and must not exceed that size. Entries beyond it are dropped without a message.
struct Layout {
  explicit Layout(int cap) : capacity(cap) {}
  Slot slot[kConcrete_List_Capacity]{};
  int capacity;
  int count = 0;
  int free = -1;

  void Add(const char* text, int role, int class_index = -1, int lightweight = 0) {
    if (count < capacity) slot[count++] = Slot{text, role, class_index, lightweight};
  }
  void Separator() { Add(kSeparator, GRADE_COLOUR_SEPARATOR); }
  void Free(const char* text) {
    if (count >= capacity) return;
    // Noted before Add raises count, so free is the index of the entry itself. The capacity test
    // above keeps it from pointing at a dropped entry.
    free = count;
    Add(text, GRADE_COLOUR_FREE, kFree_Class);
  }
};

// Concrete ------------------------------------------------------------------------

void Old_Classes(Layout& l) {
  for (int c = 0; c < 5; ++c) l.Add(kOldConcreteNames[c], GRADE_COLOUR_OLD, c);
}
void C_Classes(Layout& l) {
  for (int c = 5; c <= 19; ++c)
    l.Add(kConcreteClassTable[c - kFirstTableClass].name, GRADE_COLOUR_CURRENT, c);
}
// Lightweight concretes share the class numbers 5 to 15 with the normal ones. The flag 1 in the
// slot is what tells them apart.
void LC_Classes(Layout& l) {
  for (int c = 5; c <= 15; ++c)
    l.Add(kConcreteClassTable[c - kFirstTableClass].lightweight_name, GRADE_COLOUR_LIGHT, c, 1);
}
void Oenorm_Classes(Layout& l) {
  for (int c = 20; c <= 29; ++c)
    l.Add(kConcreteClassTable[c - kFirstTableClass].name, GRADE_COLOUR_NATIONAL, c);
}

// The order and size of these groups fix the positions written as numbers in the translation and
// skip functions below. List 1 has old classes at 0 to 4, C at 6 to 20, LC at 22 to 32 and the
// free entry at 34, with separators at 5, 21 and 33. A group added or moved here needs the same
// change there.
Layout Concrete_Layout(int code) {
  Layout l(kConcrete_List_Capacity);
  switch (code) {
    case 0:
      Old_Classes(l);
      break;
    case 1:
    case 2:
      Old_Classes(l), l.Separator(), C_Classes(l), l.Separator(), LC_Classes(l);
      l.Separator(), l.Free(kFree);
      break;
    case 3:
      C_Classes(l), l.Separator(), Oenorm_Classes(l), l.Separator(), l.Free(kFree);
      break;
    case 5:
      C_Classes(l);
      break;
    case 6:
      C_Classes(l), l.Separator(), l.Free(kFree);
      break;
    case 7:
      Old_Classes(l), l.Separator(), C_Classes(l), l.Separator(), LC_Classes(l);
      break;
    case 10:
      // Up to position 33 this equals list 1. The ten national classes follow at 34 to 43, a
      // separator at 44 and the free entry at 45.
      Old_Classes(l), l.Separator(), C_Classes(l), l.Separator(), LC_Classes(l);
      l.Separator(), Oenorm_Classes(l), l.Separator(), l.Free(kFree);
      break;
    default:  // 4, 8, 9 and codes outside 0..10
      Old_Classes(l), l.Separator(), C_Classes(l), l.Separator(), l.Free(kFree);
      break;
  }
  return l;
}

// Steel -----------------------------------------------------------------------------

void Add_Grades(Layout& l, std::initializer_list<std::pair<const char*, int>> grades) {
  for (const auto& g : grades) l.Add(g.first, g.second);
}

// Begins with its own separator, so callers add none before it. In list 1 that puts B550 at 4,
// B600 at 5 and the free entry at 7 instead of 4.
void B550_B600(Layout& l) {
  l.Separator();
  Add_Grades(l, {{kB550, GRADE_COLOUR_NATIONAL}, {kB600, GRADE_COLOUR_NATIONAL}});
}
void B550A_To_B600B(Layout& l) {
  l.Separator();
  Add_Grades(l, {{kB550A, GRADE_COLOUR_NATIONAL},
                  {kB550B, GRADE_COLOUR_NATIONAL},
                  {kB600A, GRADE_COLOUR_NATIONAL},
                  {kB600B, GRADE_COLOUR_NATIONAL}});
}

// The longitudinal list, or with stirrups the stirrup list.
Layout Steel_Layout(int code, int lattice, bool stirrups) {
  Layout l(stirrups ? kStirrup_List_Capacity : kRebar_List_Capacity);
  const bool high = App_Has_B550_B600_Grades() != 0;
  // Decides on the plain B550 and B600 entries. Lists 2 and 10 take the four A and B grades
  // instead, and lists 0 and 3 get neither. Among the longitudinal lists just list 1 has the pair,
  // so the translations for list 4 need no second table.
  const bool pair = high && (stirrups ? code != 0 && code != 2 && code != 3 && code != 10
                                      : code == 1);
  const char* const free_text = stirrups ? kSame_As_Longitudinal : kFree;
  const std::pair<const char*, int> bst220{kBSt220, GRADE_COLOUR_OLD};
  const std::pair<const char*, int> bst420{kBSt420, GRADE_COLOUR_OLD};
  const std::pair<const char*, int> bst500{kBSt500, GRADE_COLOUR_OLD};
  const std::pair<const char*, int> b500{kB500, GRADE_COLOUR_CURRENT};
  const std::pair<const char*, int> b500a{kB500A, GRADE_COLOUR_CURRENT};
  const std::pair<const char*, int> b500b{kB500B, GRADE_COLOUR_CURRENT};
  const std::pair<const char*, int> oe550{kOe550, GRADE_COLOUR_NATIONAL};
  const std::pair<const char*, int> oe600{kOe600, GRADE_COLOUR_NATIONAL};

  auto free_entry = [&] {
    l.Separator();
    l.Free(free_text);
  };
  switch (code) {
    case 0:
      Add_Grades(l, {bst220, bst420, bst500});
      break;
    case 2:
      Add_Grades(l, {bst220, bst420, bst500});
      l.Separator();
      Add_Grades(l, {b500a, b500b});
      if (high) B550A_To_B600B(l);
      free_entry();
      break;
    case 3:
      Add_Grades(l, {b500});
      l.Separator();
      Add_Grades(l, {oe550, oe600});
      free_entry();
      break;
    case 5:
    case 6:
      Add_Grades(l, {b500});
      if (pair) B550_B600(l);
      // The longitudinal list 5 ends without a free entry, while its stirrup list still needs the
      // slot for the reference to the longitudinal steel.
      if (code == 6 || stirrups) free_entry();
      break;
    case 7:
      Add_Grades(l, {bst220, bst420, b500});
      if (pair) B550_B600(l);
      if (stirrups) free_entry();
      break;
    case 10:
      Add_Grades(l, {bst220, bst420, bst500});
      l.Separator();
      Add_Grades(l, {b500a, b500b});
      l.Separator();
      Add_Grades(l, {oe550, oe600});
      if (high) B550A_To_B600B(l);
      free_entry();
      break;
    default:  // 1, 4, 8, 9 and codes outside 0..10
      Add_Grades(l, {bst220, bst420, b500});
      if (pair) B550_B600(l);
      free_entry();
      break;
  }
  // The lattice entry comes last, behind the free entry, so it never shifts the other positions.
  // Lists without a free entry get none: list 0, and lists 5 and 7 for longitudinal steel.
  if (lattice && l.free >= 0 && code != 3) {
    l.Separator();
    l.Add(kLattice, GRADE_COLOUR_LIGHT);
  }
  return l;
}

// Copies a layout into a list, " ???" behind the last entry.
Grade_Choice_Item* Store_(const Layout& l, Grade_Choice_Item* list, int capacity,
                         Grade_Free_Cache& cache, int* count) {
  for (int i = 0; i < capacity; ++i) {
    if (i < l.count)
      list[i] = Grade_Choice_Item{Grade_Lists.colours[l.slot[i].role], l.slot[i].text};
    else
      list[i] = Grade_Choice_Item{0, kUnknown};
  }
  // Passes the free position of this build to Free_Index; -1 for a list without such an entry.
  cache.building = l.free;
  if (count) *count = l.count;
  return list;
}

// Free position of a list code, from the cache or by building the list.
template <typename Build>
int Free_Index(Grade_Free_Cache& cache, int code, Build build) {
  if (code < 0 || code >= kGrade_List_Code_Count) return -1;
  if (!cache.set_up) {
    for (int32_t& p : cache.position) p = -1;
    cache.set_up = 1;
  }
  // Just found positions are kept. A list without a free entry, such as concrete list 0, is built
  // again on each call.
  if (cache.position[code] >= 0) return cache.position[code];
  build();
  if (cache.building >= 0) cache.position[code] = cache.building;
  return cache.building;
}

// The result lies in the buffer belonging to that list, so the next text request for the same list
// overwrites it. A position outside the array gives an empty text.
const char* Entry_Text(char* buffer, const Grade_Choice_Item* list, int capacity, int position) {
  buffer[0] = '\0';
  if (position < 0 || position >= capacity || !list[position].text) return buffer;
  std::snprintf(buffer, kGrade_List_Text_Size, "  %s", list[position].text);
  return buffer;
}

// Value of a key in a table of pairs, or the fallback.
int Lookup_(int key, std::initializer_list<std::pair<int, int>> table, int fallback) {
  for (const auto& e : table)
    if (e.first == key) return e.second;
  return fallback;
}

int List_Code_By_Checks() {
  // Codes 4 and 1 share list 1, codes 21 and 2 share list 4. The argument 0 suppresses the modulus
  // notice, since this is a mere query. With no active check the application number decides.
  switch (Code_From_Active_Checks(0)) {
    case 4:
    case 1: return 1;
    case 21:
    case 2: return 4;
    case 0: return 0;
    default: break;
  }
  const int app = App_Number();
  if (app == 114 || app == 115) return 4;
  if (app == 94) return 7;
  return 1;
}

// The internal code number of the concrete formulas for a design code.
int Material_Code(int design_code) { return design_code == kCode_EN_1992_2 ? kCode_EN_1992_1_1 : design_code; }

void Show_Modulus_Notice() {
  Init_Message();
  Set_Message_Title("Stahlbetonbauteile *** E-Modul");
  Fill_Message("Sie haben Nachweise nach mehreren Normen definiert.");
  Fill_Message("Es kann bei der Schnittgrößenermittlung der Stahlbeton-"_cp);
  Fill_Message("bauteile jedoch nur ein einheitlicher E-Modul");
  Fill_Message("je Flächen- bzw. Stabposition verwendet werden."_cp);
  Fill_Message("Den Zahlenwert kontrollieren Sie bitte im");
  Fill_Message("Protokoll der Rechenkennwerte (Druckliste).");
  Draw_Message();
}

// The properties of a class found by its position in the buildings' list
// layout.
void Properties_By_Position(int design_code, int position, double density, int* kind,
                             double* modulus, double* poisson, double* factor) {
  // The old-class list translates every position past B55 to B25.
  if (design_code == kCode_DIN_1045 && position > 4) position = 1;
  int class_index = -1;
  double ecm = 0;
  if (position >= 0 && position <= 4) {
    class_index = position;
    ecm = Concrete_Ecm(0, class_index, Concrete_Fck_By_Class(0, class_index), 2200, nullptr);
    if (kind) *kind = 0;
    if (factor) *factor = 1.0;
  } else if (position >= 6 && position <= 20) {
    // One separator lies before this group: position 6 is class 5 and position 20 is class 19. The
    // density is fixed at 2200 here, while the lightweight branch uses the caller's value.
    class_index = position - 1;
    ecm = Concrete_Ecm(Material_Code(design_code), class_index,
                       Concrete_Fck_By_Class(1, class_index), 2200, nullptr);
    if (kind) *kind = 0;
    if (factor) *factor = 1.0;
  } else if (position == 5 || position == 21) {
    if (poisson) *poisson = 0.2;
    return;
  } else if (position >= 22 && position <= 32) {
    // Two separators, the old classes and the C classes lie before this group, so position 22 is
    // class 5 and position 32 is class 15.
    class_index = position - 17;
    ecm = Concrete_Ecm(Material_Code(design_code), class_index,
                       Concrete_Fck_By_Class(1, class_index), density, nullptr);
    if (kind) *kind = 1;
    if (factor) *factor = 0.8;
  } else {
    return;  // no entry
  }
  if (modulus) *modulus = ecm;
  if (poisson) *poisson = 0.2;
}

}  // namespace

Grade_Selection_Lists Grade_Lists = Initial_Lists();

// Builders --------------------------------------------------------------------------

Grade_Choice_Item* Build_Concrete_List(int list_code, int* count) {
  Grade_Lists.concrete_code = list_code;
  return Store_(Concrete_Layout(list_code), Grade_Lists.concrete, kConcrete_List_Capacity,
                Grade_Lists.concrete_free, count);
}

Grade_Choice_Item* Build_Rebar_List(int list_code, int* count, int lattice) {
  Grade_Lists.rebar_code = list_code;
  // Reduced to 0 or 1 because Rebar_List_Text compares it with its own argument reduced the same
  // way; a raw 2 would force a rebuild each time.
  Grade_Lists.rebar_lattice = lattice ? 1 : 0;
  return Store_(Steel_Layout(list_code, lattice, false), Grade_Lists.rebar,
                kRebar_List_Capacity, Grade_Lists.rebar_free, count);
}

Grade_Choice_Item* Build_Stirrup_List(int list_code, int* count, int lattice) {
  Grade_Lists.stirrup_code = list_code;
  Grade_Lists.stirrup_lattice = lattice ? 1 : 0;
  return Store_(Steel_Layout(list_code, lattice, true), Grade_Lists.stirrup,
                kStirrup_List_Capacity, Grade_Lists.stirrup_free, count);
}

int Init_Grade_List_Colours() {
  // The rows are indexed by colour role, so their order must follow that of the role constants.
  static const int rgb[GRADE_COLOUR_ROLE_COUNT][3] = {
      {0, 164, 0}, {0, 0, 0}, {155, 126, 66}, {234, 0, 0}, {0, 0, 255}, {230, 110, 0}};
  for (int i = 0; i < GRADE_COLOUR_ROLE_COUNT; ++i)
    Grade_Lists.colours[i] = Nearest_RGB_Color(rgb[i][0], rgb[i][1], rgb[i][2]);
  // This grey is handed to the caller and is not part of the stored colours.
  return Nearest_RGB_Color(190, 190, 190);
}

// Free positions ----------------------------------------------------------------------

int Concrete_List_Free_Index(int list_code) {
  return Free_Index(Grade_Lists.concrete_free, list_code,
                     [&] { Build_Concrete_List(list_code, nullptr); });
}

int Rebar_List_Free_Index(int list_code, int lattice) {
  return Free_Index(Grade_Lists.rebar_free, list_code,
                     [&] { Build_Rebar_List(list_code, nullptr, lattice); });
}

int Stirrup_List_Free_Index(int list_code, int lattice) {
  return Free_Index(Grade_Lists.stirrup_free, list_code,
                     [&] { Build_Stirrup_List(list_code, nullptr, lattice); });
}

// Texts -------------------------------------------------------------------------------

const char* Concrete_List_Text(int position, int list_code) {
  // Rebuilds just when another list is in the shared storage, so alternating between two codes
  // builds on each call.
  if (Grade_Lists.concrete_code != list_code) Build_Concrete_List(list_code, nullptr);
  return Entry_Text(Grade_Lists.concrete_text, Grade_Lists.concrete, kConcrete_List_Capacity,
                     position);
}

const char* Rebar_List_Text(int position, int list_code, int lattice) {
  if (Grade_Lists.rebar_code != list_code || Grade_Lists.rebar_lattice != (lattice ? 1 : 0))
    Build_Rebar_List(list_code, nullptr, lattice);
  return Entry_Text(Grade_Lists.rebar_text, Grade_Lists.rebar, kRebar_List_Capacity, position);
}

const char* Stirrup_List_Text(int position, int list_code, int lattice) {
  if (Grade_Lists.stirrup_code != list_code || Grade_Lists.stirrup_lattice != (lattice ? 1 : 0))
    Build_Stirrup_List(list_code, nullptr, lattice);
  return Entry_Text(Grade_Lists.stirrup_text, Grade_Lists.stirrup, kStirrup_List_Capacity,
                     position);
}

const char* Concrete_List_Text_By_Checks(int position) {
  return Concrete_List_Text(position, List_Code_By_Checks());
}

// Translations -------------------------------------------------------------------------

int Concrete_List_To_Class(int p, int list_code, int* lightweight) {
  if (lightweight) *lightweight = 0;
  // List 0 has no empty choice: negative positions, and those above 4 further down, become class
  // 1. The other lists report -1.
  if (p < 0) return list_code == 0 ? 1 : -1;
  auto lc = [&](int c) {
    if (lightweight) *lightweight = 1;
    return c;
  };
  switch (list_code) {
    case 0:
      return p <= 4 ? p : 1;
    case 1:
    case 2:
    case 10: {
      if (p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      if (p >= 22 && p <= 32) return lc(p - 17);
      if (list_code == 10 && p >= 34 && p <= 43) return p - 14;
      // Positions from the free entry onwards mean the free class. Separators are not translated,
      // so a caller steps off them with Concrete_List_Skip_Separator first.
      const int free = list_code == 10 ? 45 : 34;
      return p >= free ? kFree_Class : p;
    }
    case 3:
      if (p <= 14) return p + 5;
      // Class 20 follows class 19 without a gap while the list has a separator between them, hence
      // +5 before it and +4 after it: 14 gives 19 and 16 gives 20.
      if (p >= 16 && p <= 25) return p + 4;
      return p >= 27 ? kFree_Class : p;
    case 4:
      if (p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      return p >= 22 ? kFree_Class : p;
    case 5:
      return p <= 14 ? p + 5 : -1;
    case 6:
      if (p <= 14) return p + 5;
      return p == 16 ? kFree_Class : p;
    case 7:
      if (p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      if (p >= 22 && p <= 32) return lc(p - 17);
      return -1;
    default:  // 8, 9 and codes outside 0..10
      return p;
  }
}

int Concrete_Class_To_List(int c, int list_code, int lightweight) {
  if (c < 0) return list_code == 0 ? 1 : -1;
  const bool old = c <= 4, normal = c >= 5 && c <= 19, oenorm = c >= 20 && c <= 29;
  // The lightweight flag counts for classes 5 to 15 alone. Class 16 with the flag set falls
  // through to the normal entry, position 17 in list 1.
  const bool lc = lightweight && c >= 5 && c <= 15;
  switch (list_code) {
    case 0:
      return old ? c : 1;
    case 1:
    case 2:
    case 7:
    // The offsets reverse those of Concrete_List_To_Class: class 5 goes to position 6, or to 22 as
    // lightweight, and in list 10 class 20 goes to 34.
    case 10: {
      if (old) return c;
      if (lc) return c + 17;
      if (normal) return c + 1;
      if (list_code == 10 && oenorm) return c + 14;
      // The free entry for the free class and for classes the list lacks.
      if (list_code == 7) return -1;
      return list_code == 10 ? 45 : 34;
    }
    case 3:
      if (normal) return c - 5;
      if (oenorm) return c - 4;
      // Old classes are missing from this list and land on the free entry together with the free
      // class.
      return 27;
    case 4:
      if (old) return c;
      if (normal) return c + 1;
      return 22;
    case 5:
      return normal ? c - 5 : -1;
    case 6:
      return normal ? c - 5 : 16;
    default:  // 8, 9 and codes outside 0..10
      return c;
  }
}

int Rebar_List_To_Grade(int p, int list_code) {
  if (p < 0) return list_code == 0 ? 2 : -1;
  // The same position can mean different grades depending on the application: in list 1, position
  // 4 is grade 7 with the B550 and B600 entries and the free grade 13 without them.
  const bool high = App_Has_B550_B600_Grades() != 0;
  switch (list_code) {
    case 0:
      return p <= 2 ? p : 2;
    case 1:
      // The plain entries stand for one grade each: B500 for 3, B550 for 7 and B600 for 9. Grade 6
      // is the lattice entry behind the free one.
      if (high) return Lookup_(p, {{0, 0}, {1, 1}, {2, 3}, {4, 7}, {5, 9}, {7, 13}, {9, 6}}, p);
      return Lookup_(p, {{0, 0}, {1, 1}, {2, 3}, {4, 13}, {6, 6}}, p);
    case 2:
      if (high)
        return Lookup_(p, {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 7}, {8, 8}, {9, 9},
                           {10, 10}, {12, 13}, {14, 6}}, p);
      return Lookup_(p, {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 13}, {9, 6}}, p);
    case 3:
      return Lookup_(p, {{0, 3}, {2, 11}, {3, 12}, {5, 13}}, p);
    case 4:
      return Lookup_(p, {{0, 0}, {1, 1}, {2, 3}, {4, 13}, {6, 6}}, p);
    case 5:
      // Lists 5 and 6 read their B500 entry as grade 4, whereas lists 1, 3, 4 and 7 read it as
      // grade 3.
      return p == 0 ? 4 : -1;
    case 6:
      return Lookup_(p, {{0, 4}, {2, 13}}, p);
    case 7:
      return Lookup_(p, {{0, 0}, {1, 1}, {2, 3}}, -1);
    case 10:
      if (high)
        return Lookup_(p, {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 11}, {8, 12}, {10, 7},
                           {11, 8}, {12, 9}, {13, 10}, {15, 13}, {17, 6}}, p);
      return Lookup_(p, {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 11}, {8, 12}, {10, 13},
                         {12, 6}}, p);
    default:  // 8, 9 and codes outside 0..10
      return p;
  }
}

int Rebar_Grade_To_List(int g, int list_code) {
  if (g < 0) return list_code == 0 ? 2 : -1;
  const bool high = App_Has_B550_B600_Grades() != 0;
  // Grades a list does not show and that have no neighbour go to the free
  // entry, where the user gives the strength.
  switch (list_code) {
    case 0:
      return g <= 2 ? g : 2;
    case 1:
      // Several grades share one entry, so the way back is not exact: grade 8 goes to position 4,
      // which Rebar_List_To_Grade returns as 7.
      if (high)
        return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {7, 4}, {8, 4}, {9, 5},
                           {10, 5}, {13, 7}, {6, 9}}, 7);
      // Without the B550 and B600 entries list 1 has the same layout as list 4.
      [[fallthrough]];
    case 4:
      // B550 and B600 to the separator after B500, which the skip turns
      // into B500.
      return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {7, 3}, {8, 3}, {9, 3},
                         {10, 3}, {13, 4}, {6, 6}}, 4);
    case 2:
      if (high)
        return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {7, 7}, {8, 8}, {9, 9},
                           {10, 10}, {13, 12}, {6, 14}}, 12);
      // Grades 8 and 10 go to the separator at 6, which Rebar_List_Skip_Separator moves to 5.
      // After that step they share the B500B entry with grades 7 and 9.
      return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {7, 5}, {9, 5}, {8, 6},
                         {10, 6}, {13, 7}, {6, 9}}, 7);
    case 3:
      // Grades 3 to 10 all show as B500 at position 0. Grades 11 and 12 have entries of their own,
      // and the rest go to the free entry at 5.
      if (g >= 3 && g <= 10) return 0;
      return Lookup_(g, {{11, 2}, {12, 3}}, 5);
    case 5:
      return g >= 3 && g <= 12 ? 0 : -1;
    case 6:
      if (g >= 3 && g <= 12) return 0;
      return g == kFree_Grade ? 2 : g;
    case 7:
      return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}, -1);
    case 10:
      if (high)
        return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {11, 7}, {12, 8}, {7, 10},
                           {8, 11}, {9, 12}, {10, 13}, {13, 15}, {6, 17}}, 15);
      return Lookup_(g, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {11, 7}, {12, 8}, {7, 5},
                         {9, 5}, {8, 6}, {10, 6}, {13, 10}, {6, 12}}, 10);
    default:  // 8, 9 and codes outside 0..10
      return g;
  }
}

// Moves a separator position to the entry directly above it and leaves other positions alone. In
// list 1 position 33 becomes 32, the last lightweight class, and not the free entry at 34.
int Concrete_List_Skip_Separator(int p, int list_code) {
  switch (list_code) {
    case 1:
    case 2: return Lookup_(p, {{5, 4}, {21, 20}, {33, 32}}, p);
    case 4:
    case 7: return Lookup_(p, {{5, 4}, {21, 20}}, p);
    case 6: return Lookup_(p, {{15, 14}}, p);
    case 10: return Lookup_(p, {{5, 4}, {21, 20}, {33, 32}, {44, 43}}, p);
    default: return p;
  }
}

int Rebar_List_Skip_Separator(int p, int list_code) {
  const bool high = App_Has_B550_B600_Grades() != 0;
  switch (list_code) {
    case 1:
      // The separators shift with the B550 and B600 entries, so position 5 is a separator in the
      // short list and B600 in the long one.
      return high ? Lookup_(p, {{3, 2}, {6, 5}, {8, 7}}, p) : Lookup_(p, {{3, 2}, {5, 4}}, p);
    case 2:
      return high ? Lookup_(p, {{3, 2}, {6, 5}, {11, 10}, {13, 12}}, p)
                  : Lookup_(p, {{3, 2}, {6, 5}, {8, 7}}, p);
    case 4: return Lookup_(p, {{3, 2}, {5, 4}}, p);
    case 6: return Lookup_(p, {{1, 0}}, p);
    case 10:
      return high ? Lookup_(p, {{3, 2}, {6, 5}, {9, 8}, {14, 13}, {16, 15}}, p)
                  : Lookup_(p, {{3, 2}, {6, 5}, {9, 8}, {11, 10}}, p);
    default: return p;
  }
}

double Concrete_List_Strength(int position, double value, int list_code) {
  // Uses a layout of its own, so asking for a strength leaves the shared list untouched.
  const Layout l = Concrete_Layout(list_code);
  if (position >= 0 && position < l.count) {
    const int c = l.slot[position].class_index;
    // Strengths come back as negative values, compression being negative. The caller passes value
    // as a positive number and it is negated in the same way below.
    if (c >= 0 && c < kFree_Class) return -Concrete_Fck_By_Class(1, c);
  }
  return -value;  // the free class, separators, positions past the list
}

double Rebar_List_Fyk(int position, double value, int list_code) {
  // The position is translated first, so the result depends on the application as well as on the
  // list code. A grade outside both tables returns the caller's value.
  const int g = Rebar_List_To_Grade(position, list_code);
  if (g >= 0 && g <= 2) return kOldRebarFyk[g];
  if (g >= kFirstTableGrade && g <= kLastTableGrade) return kRebarGradeTable[g - kFirstTableGrade].fyk;
  return value;
}

void Concrete_List_Properties(int design_code, int position, double density, int* kind,
                              double* modulus, double* poisson, double* factor) {
  // kind stays -1 when the position has no material. Otherwise it becomes 0 for normal, 1 for
  // lightweight and 2 for the free entry; for 2 the caller has to supply the remaining values,
  // which are not written.
  if (kind) *kind = -1;
  int list_code = -1;
  if (design_code < 0 || design_code == kCode_DIN_1045_1 || design_code == kCode_EN_1992_1_1) list_code = 1;
  else if (design_code == kCode_DIN_1045) list_code = 0;
  else if (design_code == kCode_DIN_Fb_102 || design_code == kCode_EN_1992_2) list_code = 4;

  if (list_code < 0) {  // a code without a list of its own
    // Without a list there is no free position to compare with, so -1 itself stands for the free
    // definition.
    if (position == -1) {
      if (kind) *kind = 2;
      return;
    }
    if (position < 0) return;
    Properties_By_Position(design_code, position, density, kind, modulus, poisson, factor);
    return;
  }

  const int free = Concrete_List_Free_Index(list_code);
  if (position < 0) {
    // List 0 has no free entry and free is -1, so position -1 counts as the free definition there
    // too. In the other lists a negative position leaves kind at -1.
    if (position == free && kind) *kind = 2;
    return;
  }
  if (free >= 0) {
    if (position == free) {
      if (kind) *kind = 2;
      return;
    }
    // Excludes the separator in front of the free entry and all positions behind it. In list 4
    // these are 21 and 23 upwards, which would otherwise be read as list 1 positions, 23 as a
    // lightweight class.
    if (position == free - 1 || position > free) return;
  }
  Properties_By_Position(design_code, position, density, kind, modulus, poisson, factor);
}

void Concrete_List_Properties_By_Checks(int position, double density, int* kind,
                                        double* modulus, double* poisson, double* factor) {
  // The argument 1 permits the modulus notice, because the values fetched here include the modulus
  // it is about.
  int design_code = Code_From_Active_Checks(1);
  if (design_code < 0) {
    const int app = App_Number();
    design_code = app == 114 || app == 115 ? 21 : 4;
  }
  Concrete_List_Properties(design_code, position, density, kind, modulus, poisson, factor);
}

int App_Has_B550_B600_Grades() {
  // Asked anew on each call and not stored. The steel layouts, translations and skips must all see
  // the same answer, or positions no longer fit the list.
  const int app = App_Number();
  return app == 32 || app == 50 || app == 56 || app == 58 ? 1 : 0;
}

// Active checks ------------------------------------------------------------------------

int Code_From_Active_Checks(int with_notice) {
  struct Family {
    int ids[2][5];  // the ids of the first and second pass, 0 ends a row
    int code;
  };
  // The order of the rows is the priority when several families are active. Unused places in a row
  // are 0 and are skipped by the test id > 0.
  static const Family families[] = {
      {{{41, 47, 49, 81, 82}, {42, 43, 44, 48}}, 4},
      {{{91, 97, 99}, {92, 93, 94, 98}}, 21},
      {{{31, 37, 39, 71, 72}, {32, 33, 34, 35, 38}}, 1},
      {{{61, 67, 69}, {62, 63, 64, 68}}, 2},
      {{{1, 7, 9}, {2, 3, 8}}, 0},
  };
  // The second pass counts just when the first finds nothing in any family. With proofs 42 and 91
  // active the result is 21: 91 belongs to the first pass, and 42 is never looked at although its
  // row comes first.
  for (int pass = 0; pass < 2; ++pass) {
    int result = -1, active_families = 0;
    for (const Family& f : families) {
      int n = 0;
      for (int id : f.ids[pass])
        if (id > 0) n += NA_Count_Active_Proofs(id);
      if (n > 0) {
        // Counts families, not proofs, and keeps the code of the first one. Proofs 41 and 31
        // together give code 4 and a count of 2, which is what triggers the notice.
        if (active_families++ == 0) result = f.code;
      }
    }
    if (active_families == 0) continue;
    if (with_notice && active_families >= 2 && !g_modulus_notice_shown) {
      // Set before the message is drawn, so a further query during the drawing cannot open it a
      // second time.
      g_modulus_notice_shown = true;
      Show_Modulus_Notice();
    }
    return result;
  }
  return -1;
}

int Concrete_Position_Clamp_By_Checks(int position) {
  const int list_code = List_Code_By_Checks();
  const int free = Concrete_List_Free_Index(list_code);
  int value = position;
  // The old-class list translates every position past B55 to B25.
  if (list_code == 0 && value > 4) value = 1;
  // In list 1 a position of 40 becomes 34, the free entry. Lists without a free entry have free =
  // -1 and no upper limit here, and negative positions pass unchanged.
  if (free >= 0 && value > free) value = free;
  return value;
}

int Concrete_Position_By_Checks(int position) {
  (void)List_Code_By_Checks();
  return position;
}

int Fill_Concrete_Choice_List(int item, int list_code) {
  // List code 1 works as a request to choose by the active checks; other codes are taken as given.
  if (list_code == 1) list_code = List_Code_By_Checks();
  // Has to come before the build, which copies the colour numbers into the entries.
  Init_Grade_List_Colours();
  int count = 0;
  const Grade_Choice_Item* list = Build_Concrete_List(list_code, &count);
  Truncate_Stringlist_of_PS(item, 0, 20);
  for (int i = 0; i < count; ++i) Fill_Stringlist_of_PS(item, list[i].colour, list[i].text);
  return count;
}

// Text helpers ---------------------------------------------------------------------------

char* Center_Text(const char* text, int width) {
  if (width < 0) width = 0;
  // The caller owns the block. A negative width has become 0 by now, which gives an empty string.
  char* out = static_cast<char*>(MEM_MALLOC(static_cast<std::size_t>(width) + 1));
  if (!out) return nullptr;
  std::memset(out, ' ', static_cast<std::size_t>(width));
  out[width] = '\0';
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  const int n = length < width ? length : width;
  // An odd remainder puts the extra blank on the left: 7 characters in a width of 10 start at (10
  // - 7 + 1) / 2 = 2 and leave one blank behind. Longer text is cut at the width. The test on n
  // also keeps a null text away from memcpy.
  if (n >= 1) std::memcpy(out + (width - n + 1) / 2, text, static_cast<std::size_t>(n));
  return out;
}

char* Copy_Without_Blanks(const char* text) {
  if (!text) return nullptr;
  // Sized for the full text, since the result can be no longer than that; the caller owns the
  // block. Just the blank character is dropped, so " B500A       " becomes "B500A" while tabs
  // stay.
  char* out = static_cast<char*>(MEM_MALLOC(std::strlen(text) + 1));
  if (!out) return nullptr;
  char* q = out;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') *q++ = *p;
  *q = '\0';
  return out;
}

// Test hooks ---------------------------------------------------------------------------------

void Set_Grade_List_App_Query(int (*query)()) { g_app_query = query; }

void Reset_Grade_Lists() {
  // Clears the lists, the cached free positions and the colours, so Init_Grade_List_Colours has to
  // run again before the next build. An application query that was set stays in force.
  Grade_Lists = Initial_Lists();
  g_modulus_notice_shown = false;
}
