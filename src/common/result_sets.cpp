/*
 * Turns the tool's result file into one module-wide store and answers queries from it. The Import
 * functions empty the store, pick a component, start the tool with an argument list and hand the
 * result file to the multi-cut or single-cut reader; Read_Result_Set_File joins at that last step.
 * A reader may fail halfway, since Take_Result_File then frees what was built and sets the loaded
 * flag only on success. The accessors go through that flag, except for the component path.
 * Returned pointers belong to the store, so callers must be done with them before the next import
 * or free.
 */
#include "common/result_sets.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/messages.h"

// The tool's window title is kept in the desktop's single-byte code page
// (0xF6 o umlaut, 0xDF sharp s) and compared byte for byte.
const QMT_Tool kTool_Result_Selection = {
    "Tarvemux.exe",
    "QMT - Schnittgr\xF6\xDF" "enauswahl",
    26,
    "Bitte wählen Sie Schnittgrößen aus"_cp,
    -110,
    {"Das QMT-Werkzeug zur Auswahl von Schnittgrößen-"_cp,
     "sätzen ist bereits aktiv. Bitte schließen Sie"_cp, "das Fenster und versuchen es erneut."_cp},
};

namespace {

// One set of the result file, owning its values array and texts. The record is zeroed on
// allocation, so a text that was empty or not reached stays null.
struct Result_Set {
  int id;
  float value;
  float* values;
  char* text_1;
  char* text_2;
  char* info[5];
};

// n_sets bounds both reading and freeing of sets, n_cuts the cut accessors. The component is the
// only field that outlives Free_Result_Import, because Choose_Component offers it again.
struct Result_Set_Store {
  Component_Selection* component = nullptr;
  int loaded = 0;
  int n_values = 0;
  int n_sets = 0;
  Result_Set* sets = nullptr;
  int n_cuts = 0;
  QXP_Export_Object* cuts[kResult_Max_Cuts] = {};
  int cut_sets[kResult_Max_Cuts] = {};
} g_store;

// Checks the index for all the set accessors. While a file is still being read loaded is 0, so a
// half-filled store cannot be seen through them.
const Result_Set* Set_At(int i) {
  if (!g_store.loaded || i < 0 || i >= g_store.n_sets) return nullptr;
  return &g_store.sets[i];
}

// A «…» text of at most 255 bytes: 1 and the text (null when empty), or 0
// when no text stands there.
int Read_Text(FILE* f, char** text) {
  char buffer[256];
  int n = Read_Quoted_Long_String(f, buffer);
  if (n < 0) return 0;
  *text = n > 0 ? MEM_STRDUP(buffer) : nullptr;
  return 1;
}

// Room for count sets of per_set values each (every value takes at least a
// byte) in what is left of the file.
bool Sets_Fit(FILE* f, long long count, long long per_set) {
  if (count <= 0 || per_set <= 0) return false;
  long left = QXP_Bytes_Left(f);
  // When the bytes left are unknown (negative), a fixed cap of 1 << 24 bounds the allocation
  // instead. The long long product cannot overflow for the int counts passed in. For two cuts a
  // set needs at least 12 + 4 = 16 bytes, so 1000 sets are refused when fewer than 16000 bytes
  // remain.
  return left < 0 ? count * per_set <= (1LL << 24) : count * per_set <= left;
}

// On failure the partly built array stays in the store for Take_Result_File to free. This works
// because n_sets is set before the loop and the zeroed records hold null where no values were
// allocated yet.
bool Allocate_Sets(int n_sets, int n_values) {
  g_store.sets = static_cast<Result_Set*>(MEM_CALLOC(static_cast<std::size_t>(n_sets), sizeof(Result_Set)));
  if (g_store.sets == nullptr) return false;
  g_store.n_sets = n_sets;
  g_store.n_values = n_values;
  for (int s = 0; s < n_sets; ++s) {
    g_store.sets[s].values =
        static_cast<float*>(MEM_CALLOC(static_cast<std::size_t>(n_values), sizeof(float)));
    if (g_store.sets[s].values == nullptr) return false;
  }
  return true;
}

// Values, id, value and the two texts of one set.
bool Read_Set(FILE* f, Result_Set& set, int n_values) {
  // A number that cannot be read becomes 0 and does not end the set; whether the set is accepted
  // is decided by the two texts that must follow.
  for (int k = 0; k < n_values; ++k)
    if (std::fscanf(f, "%f", &set.values[k]) != 1) set.values[k] = 0.0f;
  if (std::fscanf(f, "%d%f", &set.id, &set.value) != 2) {
    // Read without a check, as the tool writes them.
  }
  return Read_Text(f, &set.text_1) && Read_Text(f, &set.text_2);
}

// Reads strictly in file order: cut objects, the set count of each cut, then all sets in one run.
// The sets are stored without a cut index, so a caller finds the sets of a cut by adding up the
// counts of the cuts before it.
bool Read_Multi_Cut(FILE* f, int n) {
  int number = 0;
  if (!Find_Keyword_Line("MULTICUT", f, &number)) return false;
  int cuts = 0;
  // The file must hold exactly the number of cuts that was asked for, which also keeps the index
  // inside the fixed cuts array.
  if (std::fscanf(f, "%d", &cuts) != 1 || cuts != n) return false;
  for (int c = 0; c < n; ++c) {
    g_store.cuts[c] = Read_QXP_Export_Object(f);
    if (g_store.cuts[c] == nullptr) return false;
    g_store.n_cuts = c + 1;
  }
  if (!Find_Keyword_Line("RESULTS", f, &number)) return false;
  long long total = 0;
  for (int c = 0; c < n; ++c) {
    if (std::fscanf(f, "%d", &g_store.cut_sets[c]) != 1 || g_store.cut_sets[c] < 0) return false;
    total += g_store.cut_sets[c];
  }
  const int n_values = 6 * n;
  // The 4 stands for the id, the value and the two texts, at one byte each at the least. A total
  // of zero sets is refused here too.
  if (!Sets_Fit(f, total, n_values + 4) || !Allocate_Sets(static_cast<int>(total), n_values))
    return false;
  for (int s = 0; s < g_store.n_sets; ++s)
    if (!Read_Set(f, g_store.sets[s], n_values)) return false;
  return true;
}

// Starts from the beginning of the file, wherever the stream stood. It fills no cuts, so
// Result_Cut_Object gives null after a single-cut import.
bool Read_Single_Cut(FILE* f) {
  std::rewind(f);
  int version = 0, n_sets = 0, n_values = 0;
  if (std::fscanf(f, "V:%d", &version) != 1) return false;
  if (std::fscanf(f, "%d%d", &n_sets, &n_values) != 2 || n_sets <= 0 || n_values <= 0) return false;
  if (!Sets_Fit(f, n_sets, static_cast<long long>(n_values) + 4) || !Allocate_Sets(n_sets, n_values))
    return false;
  for (int s = 0; s < n_sets; ++s)
    if (!Read_Set(f, g_store.sets[s], n_values)) return false;
  int info_count = 0, end = 0;
  // The return value of fscanf counts only the number, not the literal behind it. %n is reached
  // only once "Info" has matched, so end > 0 is what proves the keyword was there.
  if (std::fscanf(f, "%d Info%n", &info_count, &end) == 1 && end > 0 && info_count == n_sets) {
    for (int s = 0; s < n_sets; ++s)
      for (char*& info : g_store.sets[s].info)
        if (!Read_Text(f, &info)) return true;  // the sets stay imported
  }
  return true;
}

void Show_Lines(const std::vector<std::string>& lines) {
  Init_Message();
  for (const std::string& line : lines) Fill_Message(line.c_str());
  Draw_Message();
}

// The component of an import: the given one, the kept one when the user
// wants it again, or a new selection.
Component_Selection* Choose_Component(Component_Selection* given) {
  // A given component is also remembered, so a later import without one can offer it again.
  if (given) return g_store.component = given;
  if (g_store.component) {
    Init_Message();
    Fill_Message("Gleiches Bauteil");
    std::string name = std::string("(") + g_store.component->name + ")";
    Fill_Message(name.c_str());
    Fill_Message("wie zuvor?");
    if (Answer_is_Yes(1)) return g_store.component;
  }
  Component_Selection* selected = Select_Component(3);
  // When nothing is selected the import ends, but the component kept earlier remains available.
  if (selected) g_store.component = selected;
  return selected;
}

// The store from a result file read with read(f): the number of sets, or 0
// with the store empty.
template <class Read>
int Take_Result_File(FILE* f, Read read) {
  // The reader's success is not enough: a store without sets or without values counts as a failed
  // import and is emptied.
  if (!read(f) || g_store.n_sets <= 0 || g_store.n_values <= 0) {
    Free_Result_Import();
    return 0;
  }
  g_store.loaded = 1;
  return g_store.n_sets;
}

// Runs the tool on the component's exchange file and reads its result file
// with read(f). The number of sets when loaded, else 0.
template <class Read>
int Run_Import(Component_Selection* given, const std::vector<std::string>& tail, Read read) {
  const char* temp = QMTGetEnv("TEMP");
  // Checked before the component is chosen, so the user is not asked in vain.
  if (temp == nullptr) return 0;
  Component_Selection* component = Choose_Component(given);
  if (component == nullptr) return 0;

  std::string exchange, unpacked;
  // An unpacked component is used through its own .EX2 file. For a packed one the exchange file is
  // extracted to TEMP, and only then is unpacked non-empty, which marks the copy to delete after
  // the run.
  if (component->packed == 0) {
    exchange = std::string(component->path) + ".EX2";
  } else {
    if (Extract_7z_Archive(component->archive, "AAAA.EX2", temp) != 0) {
      Show_Lines({"Die Daten des Bauteils", std::string("(") + component->name + ")",
                  "konnten nicht aus seinem Archiv entpackt werden."});
      return 0;
    }
    exchange = unpacked = std::string(temp) + "/AAAA.EX2";
  }
  std::vector<std::string> arguments = {exchange};
  arguments.insert(arguments.end(), tail.begin(), tail.end());

  // A result of an earlier run must not pass for this one.
  const std::string result = std::string(temp) + "/Tarvemux.res";
  std::remove(result.c_str());
  int ran = Run_QMT_Tool(kTool_Result_Selection, arguments);
  // Done before ran is tested, so the copy goes away after a failed run as well.
  if (!unpacked.empty()) std::remove(unpacked.c_str());
  if (!ran) return 0;

  FILE* f = std::fopen(result.c_str(), "rb");
  if (f == nullptr) return 0;
  const int sets = Take_Result_File(f, read);
  std::fclose(f);
  std::remove(result.c_str());
  return sets;
}

}  // namespace

// The tool gets the exchange file, a1 to a4 and, for n > 0, n and the n texts. The old store is
// emptied first, so a refused n leaves nothing imported. Above 10 cuts there is only a trace line;
// the limit is kResult_Max_Cuts.
int Import_BeamCutMultiResults0(Component_Selection* component, int a1, int a2, int a3, int a4,
                                int n, const char* const* texts) {
  Free_Result_Import();
  if (n > 10) Trace_Printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
  if (n < 0 || n > kResult_Max_Cuts) return 0;
  std::vector<std::string> tail = {std::to_string(a1), std::to_string(a2), std::to_string(a3),
                                   std::to_string(a4)};
  if (n > 0) {
    tail.push_back(std::to_string(n));
    // A missing text is passed as an empty argument, so the argument count still agrees with n.
    for (int i = 0; i < n; ++i) tail.emplace_back(texts && texts[i] ? texts[i] : "");
  }
  return Run_Import(component, tail, [n](FILE* f) { return Read_Multi_Cut(f, n); });
}

int Import_BeamCutMultiResults(int a1, int a2, int a3, int a4, int n, const char* const* texts) {
  return Import_BeamCutMultiResults0(nullptr, a1, a2, a3, a4, n, texts);
}

int Import_BeamCutResults0(Component_Selection* component, int a1, int a2, int a3, int a4) {
  Free_Result_Import();
  std::vector<std::string> tail = {std::to_string(a1), std::to_string(a2), std::to_string(a3),
                                   std::to_string(a4)};
  return Run_Import(component, tail, [](FILE* f) { return Read_Single_Cut(f); });
}

int Import_BeamCutResults(int a1, int a2, int a3, int a4) {
  return Import_BeamCutResults0(nullptr, a1, a2, a3, a4);
}

// The stream stays open and belongs to the caller. The remembered component is not touched, so
// Result_Component_Path need not belong to the sets read here.
int Read_Result_Set_File(FILE* f, int n) {
  Free_Result_Import();
  if (f == nullptr || n < 0 || n > kResult_Max_Cuts) return 0;
  if (n == 0) return Take_Result_File(f, [](FILE* g) { return Read_Single_Cut(g); });
  return Take_Result_File(f, [n](FILE* g) { return Read_Multi_Cut(g, n); });
}

// The caller provides room for Result_Set_Value_Count() doubles; the stored floats are widened.
int Get_Result_Set_Values(int i, double* values) {
  const Result_Set* set = Set_At(i);
  if (set == nullptr || values == nullptr) return 0;
  for (int k = 0; k < g_store.n_values; ++k) values[k] = set->values[k];
  return 1;
}

// An id of 0 may also come from the file, so test the index against Result_Set_Count() to tell the
// cases apart.
int Result_Set_Id(int i) {
  const Result_Set* set = Set_At(i);
  return set ? set->id : 0;
}

double Result_Set_Value(int i) {
  const Result_Set* set = Set_At(i);
  return set ? set->value : 0.0;
}

// Null means either an index outside the store or an empty text.
const char* Result_Set_Text_1(int i) {
  const Result_Set* set = Set_At(i);
  return set ? set->text_1 : nullptr;
}

const char* Result_Set_Text_2(int i) {
  const Result_Set* set = Set_At(i);
  return set ? set->text_2 : nullptr;
}

namespace {
// k is not checked and must be 0 to 4, as the five wrappers pass it.
const char* Info(int i, int k) {
  const Result_Set* set = Set_At(i);
  return set ? set->info[k] : nullptr;
}
}  // namespace

const char* Result_Set_Info_1(int i) { return Info(i, 0); }
const char* Result_Set_Info_2(int i) { return Info(i, 1); }
const char* Result_Set_Info_3(int i) { return Info(i, 2); }
const char* Result_Set_Info_4(int i) { return Info(i, 3); }
const char* Result_Set_Info_5(int i) { return Info(i, 4); }

int Result_Set_Count() { return g_store.loaded ? g_store.n_sets : 0; }
int Result_Set_Value_Count() { return g_store.loaded ? g_store.n_values : 0; }

QXP_Export_Object* Result_Cut_Object(int i) {
  if (!g_store.loaded || i < 0 || i >= g_store.n_cuts) return nullptr;
  return g_store.cuts[i];
}

int Result_Cut_Set_Count(int i) {
  if (!g_store.loaded || i < 0 || i >= g_store.n_cuts) return 0;
  return g_store.cut_sets[i];
}

// Not tied to loaded: the path remains available after a failed import or Free_Result_Import.
const char* Result_Component_Path() {
  return g_store.component ? g_store.component->path : nullptr;
}

// Drops the sets but leaves the cuts, their counts, n_values and loaded alone, so the cut
// accessors go on working.
void Free_Result_Sets() {
  if (g_store.sets)
    for (int s = 0; s < g_store.n_sets; ++s) {
      Result_Set& set = g_store.sets[s];
      MEM_FREE(set.values);
      MEM_FREE(set.text_1);
      MEM_FREE(set.text_2);
      for (char* info : set.info) MEM_FREE(info);
    }
  MEM_FREE(g_store.sets);
  g_store.sets = nullptr;
  g_store.n_sets = 0;
}

// Goes over all slots rather than n_cuts and resets each, so it fits a half-read store and can be
// repeated. The component is kept.
void Free_Result_Import() {
  Free_Result_Sets();
  for (int c = 0; c < kResult_Max_Cuts; ++c) {
    Free_QXP_Export_Object(g_store.cuts[c]);
    g_store.cuts[c] = nullptr;
    g_store.cut_sets[c] = 0;
  }
  g_store.loaded = 0;
  g_store.n_values = 0;
  g_store.n_cuts = 0;
}
