// The global proof settings, the module arguments and the host services
// acting on all proofs.

#include "proofs/model/proof_settings.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "proofs/model/proof_records.hpp"

namespace {

// Keeps two global states, the proof settings with their standard values and the module state that
// the host reads and sets, and offers operations over the whole proof list that depend on them.
// Both globals start from default builders that use the constants here. The host can exchange the
// module state as one argument record or through single setters; the record route calls the limit
// setter, so both obey the same limits. The switch word and the collective limit then decide
// whether automatic rules apply, the factor file is written or a warning appears.
constexpr double kStandard_Kmod[2][5] = {{0.6, 0.7, 0.8, 0.9, 1.1},
                                         {0.5, 0.55, 0.65, 0.7, 0.9}};
// Indexed by the service class 0 to 2.
constexpr double kStandard_Kdef[3] = {0.6, 0.8, 2.0};
constexpr double kStandard_Limits[6] = {300, 150, 200, 100, 200, 100};
constexpr double kStandard_Concrete[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};

// Copies at most max characters of text into the field of size bytes.
void Copy_(char* field, std::size_t size, const char* text, std::size_t max) {
  // The shortest of text length, max and size - 1 wins, which leaves room for the terminator. The
  // text must be zero-terminated, as strlen reads it to its end.
  const std::size_t n = std::min({std::strlen(text), max, size - 1});
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// Takes the field size from the array type, so a pointer cannot be passed here by mistake with the
// wrong size.
template <std::size_t N>
void Copy_(char (&field)[N], const char* text, std::size_t max = N - 1) {
  Copy_(field, N, text, max);
}

}  // namespace

Proof_Settings Default_Proof_Settings() {
  Proof_Settings s{};
  s.snow_above_1000m = 0;
  s.din18800_principle = 4;
  s.permanent_variant = 1;
  std::copy(std::begin(kStandard_Concrete), std::end(kStandard_Concrete), s.concrete_factors);
  s.service_class = 0;
  s.standard_gamma_m = 1;
  s.standard_kmod = 1;
  s.reserved_timber = 1;
  s.gamma_m_persistent = 1.3;
  s.gamma_m_earthquake = 1.3;
  s.gamma_m_accidental = 1.0;
  s.kdef = 0.6;
  // Row 0 and the kdef of 0.6 belong to service class 0 set above; the three have to change
  // together.
  std::copy(std::begin(kStandard_Kmod[0]), std::end(kStandard_Kmod[0]), s.kmod);
  s.recommended_limits = 1;
  std::copy(std::begin(kStandard_Limits), std::end(kStandard_Limits), s.deflection_limits);
  s.automatic_rules = 0;
  return s;
}

Proof_Settings Current_Proof_Settings = Default_Proof_Settings();

// Replaces a group of values only where its switch is set, so values entered by the user survive
// while the switch is off. The concrete factors have no switch in the settings and depend on the
// caller's flag.
void Apply_Standard_Proof_Values(Proof_Settings& s, bool concrete_standard) {
  if (s.standard_gamma_m) {
    s.gamma_m_persistent = 1.3;
    s.gamma_m_earthquake = 1.3;
    s.gamma_m_accidental = 1.0;
  }
  if (s.standard_kmod) {
    // A class outside 0 to 2 is treated as class 0 here, but the stored value is left as it is.
    const int cls = s.service_class >= 0 && s.service_class <= 2 ? s.service_class : 0;
    // The comparison serves as the row index: classes 0 and 1 share row 0, class 2 takes row 1.
    // Class 1 thus gets kmod values from 0.6 to 1.1 with kdef 0.8, class 2 gets 0.5 to 0.9 with
    // kdef 2.0.
    std::copy(std::begin(kStandard_Kmod[cls == 2]), std::end(kStandard_Kmod[cls == 2]), s.kmod);
    s.kdef = kStandard_Kdef[cls];
  }
  if (s.recommended_limits)
    std::copy(std::begin(kStandard_Limits), std::end(kStandard_Limits), s.deflection_limits);
  if (concrete_standard)
    std::copy(std::begin(kStandard_Concrete), std::end(kStandard_Concrete), s.concrete_factors);
}

namespace {

Proof_Module_State Default_Module() {
  Proof_Module_State m{};
  // 31 sets bits 1, 2, 4, 8 and 16. Write_BOP_File is therefore enabled by default, while bit 32,
  // which Uses_Automatic_Extremal_Rules needs, is off.
  m.switches = 31;
  m.export_extremal_rules = 1;
  // A negative limit turns Warn_Lkom_Limit off.
  m.lkom_limit = -1;
  Copy_(m.definition_file_name, "nachweis.def");
  Copy_(m.factor_file_name, "nachweis.val");
  Copy_(m.help_key, "XNCHW_GLOBAL");
  m.storage_limit = 3000;
  m.generation_limit = 3000;
  m.further_limit = 2000;
  m.take_over_limit = 100;
  // In the order of Set_Generation_Defaults: without, different, plus_minus, leading, main; the
  // last two are on.
  const int defaults[5] = {0, 0, 0, 1, 1};
  std::copy(std::begin(defaults), std::end(defaults), m.generation_defaults);
  return m;
}

}  // namespace

Proof_Module_State Proof_Module = Default_Module();

void Reset_Proof_Module() { Proof_Module = Default_Module(); }

int Get_Proof_Module_Args(Proof_Module_Args* a) {
  if (!a) return 0;
  *a = Proof_Module_Args{};
  a->switches = Proof_Module.switches;
  // The order storage, generation, further, take-over must match the one in which
  // Set_Proof_Module_Args reads the array.
  Get_Lkom_Limits(&a->lkom_limits[0], &a->lkom_limits[1], &a->lkom_limits[2], &a->lkom_limits[3]);
  a->notes_enabled = Proof_Module.notes_enabled;
  std::copy(std::begin(Proof_Module.generation_defaults), std::end(Proof_Module.generation_defaults),
            a->generation_defaults);
  a->auto_generation = Proof_Module.auto_generation;
  Copy_(a->definition_file_name, Proof_Module.definition_file_name);
  Copy_(a->factor_file_name, Proof_Module.factor_file_name);
  a->export_extremal_rules = Proof_Module.export_extremal_rules;
  Copy_(a->help_key, Proof_Module.help_key);
  a->lkom_limit = Proof_Module.lkom_limit;
  Copy_(a->program_name, Proof_Module.program_name);
  return 1;
}

namespace {
// A text field of a record from the host, read only up to its end.
std::size_t Bounded_Length(const char* field, std::size_t size) {
  // A host field may be filled to its last byte without a terminator, so the search stops at the
  // field size, where strlen would run on.
  const void* end = std::memchr(field, '\0', size);
  return end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size;
}
template <std::size_t N, std::size_t M>
void Copy_Field(char (&to)[N], const char (&from)[M], std::size_t max) {
  const std::size_t n = std::min({Bounded_Length(from, M), max, N - 1});
  std::memcpy(to, from, n);
  to[n] = '\0';
}
}  // namespace

// A null record changes nothing and returns 0. Otherwise every setting is overwritten, so a host
// that wants to change one value should start from a record filled by Get_Proof_Module_Args.
int Set_Proof_Module_Args(const Proof_Module_Args* a) {
  if (!a) return 0;
  Proof_Module.switches = a->switches;
  // Goes through the setter so that the limits are brought into a consistent order; reading them
  // back may give other numbers than were passed.
  Set_Lkom_Limits(a->lkom_limits[0], a->lkom_limits[1], a->lkom_limits[2], a->lkom_limits[3]);
  Proof_Module.notes_enabled = a->notes_enabled;
  const int32_t* d = a->generation_defaults;
  Set_Generation_Defaults(d[0], d[1], d[2], d[3], d[4]);
  Proof_Module.auto_generation = a->auto_generation;
  Copy_Field(Proof_Module.definition_file_name, a->definition_file_name, kProof_File_Name_Max);
  Copy_Field(Proof_Module.factor_file_name, a->factor_file_name, kProof_File_Name_Max);
  Proof_Module.export_extremal_rules = a->export_extremal_rules;
  Copy_Field(Proof_Module.help_key, a->help_key, kProof_Help_Key_Max);
  Proof_Module.lkom_limit = a->lkom_limit;
  Copy_Field(Proof_Module.program_name, a->program_name, kProof_Program_Name_Max);
  return 1;
}

// Replaces the whole word; bits missing from it are switched off.
void Set_Proof_Settings_Switches(int word) { Proof_Module.switches = word; }
void Set_Proof_Notes_Enabled(int on) { Proof_Module.notes_enabled = on; }
void Set_Auto_Generation(int on) { Proof_Module.auto_generation = on; }
void Set_Export_Extremal_Rules(int on) { Proof_Module.export_extremal_rules = on; }

// Null keeps the present key, whereas the two file name setters below go back to their default
// name.
void Set_Proof_Help_Key(const char* key) {
  if (key) Copy_(Proof_Module.help_key, key, kProof_Help_Key_Max);
}

void Set_Nachweis_Def_Name(const char* name) {
  Copy_(Proof_Module.definition_file_name, name ? name : "nachweis.def");
}

void Set_Nachweis_Val_Name(const char* name) {
  Copy_(Proof_Module.factor_file_name, name ? name : "nachweis.val");
}

void Set_Lkom_Limit(int limit, const char* program_name) {
  Proof_Module.lkom_limit = limit;
  Copy_(Proof_Module.program_name, program_name ? program_name : "", kProof_Program_Name_Max);
}

// Keeps take-over <= further <= generation, and a storage limit of at least 1 no smaller than
// take-over. The order matters, as each step uses the limit already cut. Storage 50, generation
// 1000, further 2000 and take-over 1500 end as 1000 for all four. A storage value below 1 is
// stored unchanged.
void Set_Lkom_Limits(int storage, int generation, int further, int take_over) {
  Proof_Module.generation_limit = generation;
  Proof_Module.further_limit = std::min(further, generation);
  Proof_Module.take_over_limit = std::min(Proof_Module.further_limit, take_over);
  Proof_Module.storage_limit =
      storage < 1 ? storage : std::max(storage, Proof_Module.take_over_limit);
}

void Get_Lkom_Limits(int* storage, int* generation, int* further, int* take_over) {
  if (storage) *storage = Proof_Module.storage_limit;
  if (generation) *generation = Proof_Module.generation_limit;
  if (further) *further = Proof_Module.further_limit;
  if (take_over) *take_over = Proof_Module.take_over_limit;
}

void Set_Generation_Defaults(int without, int different, int plus_minus, int leading, int main) {
  const int v[5] = {without, different, plus_minus, leading, main};
  std::copy(std::begin(v), std::end(v), Proof_Module.generation_defaults);
}

void Get_Generation_Defaults(int* without, int* different, int* plus_minus, int* leading,
                             int* main) {
  // Same order as in the setter; a null pointer skips its value.
  int* out[5] = {without, different, plus_minus, leading, main};
  for (int i = 0; i < 5; ++i)
    if (out[i]) *out[i] = Proof_Module.generation_defaults[i];
}

int Count_Limited_Collectives() {
  int n = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    // Each proof counts one on top of its collectives: a proof with 3 collectives and one rule
    // that yields 10 adds 14. The collectives are taken from the stored count, not from the list,
    // so callers must keep that count up to date.
    n += 1 + p->collective_count;
    for (const Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next)
      n += g->collectives_yielded;
  }
  return n;
}

bool Warn_Lkom_Limit() {
  if (Proof_Module.lkom_limit < 0 || !Current_Proofs.first) return false;
  const int n = Count_Limited_Collectives();
  // Reaching the limit is still allowed: with a limit of 20, 20 collectives pass and 21 bring the
  // message.
  if (n <= Proof_Module.lkom_limit) return false;
  char line1[160], line2[120];
  std::snprintf(line1, sizeof line1,
                "Das Programm %s beschränkt die mögliche Anzahl der Lastkollektive"_cp,
                Proof_Module.program_name);
  std::snprintf(line2, sizeof line2,
                "auf insgesamt %d. Es sind aktuell %d Lastkollektive definiert."_cp,
                Proof_Module.lkom_limit, n);
  const char* const lines[] = {line1, line2,
                               "Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen",
                               "konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."_cp};
  Show_Titled_Message_Box("Warnung", 2, lines, 4);  // 2: the warning symbol
  return true;
}

void Get_Timber_Gamma_M(double* persistent, double* earthquake, double* accidental) {
  if (persistent) *persistent = Current_Proof_Settings.gamma_m_persistent;
  if (earthquake) *earthquake = Current_Proof_Settings.gamma_m_earthquake;
  if (accidental) *accidental = Current_Proof_Settings.gamma_m_accidental;
}

// All conditions must hold: switch bit 32, a proof with a type, that type's limit state,
// combination rule and calculation bit, an id not among the four excluded, and finally the global
// setting. The result is 0 or 1 whatever nonzero value the setting has.
int Uses_Automatic_Extremal_Rules(const Proof_Record* proof) {
  if (!(Proof_Module.switches & 32) || !proof || !proof->type) return 0;
  const Proof_Type_Record& t = *proof->type;
  if (t.limit_states != 1 || t.combination_rules != 2 || !(t.calculation & 1)) return 0;
  if (t.id == 43 || t.id == 81 || t.id == 82 || t.id == 224) return 0;
  return Current_Proof_Settings.automatic_rules != 0 ? 1 : 0;
}

bool Write_BOP_File(const char* name) {
  if (!(Proof_Module.switches & 4)) return false;
  std::FILE* f = nullptr;
  if (name && *name) {
    char path[kBaseNameMax + 1];
    const int n = std::snprintf(path, sizeof path, "%s_BOP.EIN", name);
    // A cut path would name a different file, so a name that is too long fails before anything is
    // opened.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return false;
    f = std::fopen(path, "w");
  } else {
    f = Open_Base_File("_BOP.EIN", "w");
  }
  if (!f) return false;
  const double* c = Current_Proof_Settings.concrete_factors;
  std::fprintf(f, "V2\n");
  // Seven factors are followed by a blank, the eighth ends the line; each has two decimals, so
  // 1.15 is written in full.
  for (int i = 0; i < 7; ++i) std::fprintf(f, " %.2f ", c[i]);
  std::fprintf(f, " %.2f\n", c[7]);
  // Buffered output may fail only when it is flushed, so the result of closing decides about
  // success.
  return std::fclose(f) == 0;
}

// Works in two phases so that chained changes don't run into each other. Calls with finish 0 store
// the new id negated, which later calls no longer match; one call with finish nonzero then turns
// the signs back and ignores both ids. For the ids 1, 2 with 1 to 2 and 2 to 3, the list goes -2,
// 2, then -2, -3, and finally 2, 3. Ids must be positive for this, and the finishing call must
// cover the same object types.
void Renumber_Proof_Objects(int old_id, int new_id, int finish, int object_type) {
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    if (!p->type) continue;
    // Keeps the index inside the proof's selection arrays whatever count the type record holds.
    const int types = std::clamp(p->type->object_type_count, 0, kProof_Object_Type_Capacity);
    for (int k = 0; k < types; ++k) {
      int32_t* list = p->selections[k];
      if (p->selection_modes[k] != 2 || !list) continue;
      // A negative object_type means the lists of every type.
      if (object_type >= 0 && p->type->object_types[k] != object_type) continue;
      // Starts at 1 because element 0 is the count, which must not be renumbered.
      for (int i = 1; i <= list[0]; ++i) {
        if (finish == 0) {
          if (list[i] == old_id) list[i] = -new_id;
        } else if (list[i] < 0) {
          list[i] = -list[i];
        }
      }
    }
  }
}
