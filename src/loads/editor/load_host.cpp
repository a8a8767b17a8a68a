// The host interface of the load model.

#include "loads/editor/load_host.hpp"

#include "loads/editor/load_checks.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "loads/editor/wizard.hpp"
#include "loads/model/bridge_settings.hpp"

namespace {

// Module-wide state behind the getters and setters below. The three selected keys start at -1, and
// Index_Of_Key and Key_At_Index also use -1 for "no object". The settings block is copied in and
// out as a whole by Set_Load_Model_State and Get_Load_Model_State, while single fields also have
// their own setters.
struct Host_State {
  int selected_action = -1;
  int selected_load_case = -1;
  int selected_imperfection = -1;
  // The display_code inside this copy can be stale, because other code reads and writes
  // Load_Model.display_code directly. Take it from there, as Get_Load_Model_State does.
  Load_Model_State settings;  // display code: Load_Model.display_code
};
Host_State g_host;

Action_Class_Text_Call g_class_text = nullptr;
// Stays null until a check function is installed. Check_Load_Model then calls
// Install_Load_Model_Dialogs once more on each run as long as it is null.
Load_Model_Checks_Call g_checks = nullptr;

template <class Record>
Record* By_Key(Record* head, int key) {
  for (Record* r = head; r; r = r->next)
    if (r->key == key) return r;
  return nullptr;
}

Load_Case_Record* Load_Case_By_Key(int key) { return By_Key(Load_Model.load_cases.head, key); }
Imperfection_Record* Imperfection_By_Key(int key) {
  return By_Key(Load_Model.imperfections.head, key);
}
Action_Record* Action_By_Key(int key) { return By_Key(Load_Model.actions.head, key); }

// The "%3d" number and the "%d: %s" label of a load case or imperfection.
template <class Record>
void Make_Label(Record* r) {
  std::snprintf(r->number_text, sizeof r->number_text, "%3d", r->number);
  std::snprintf(r->label, sizeof r->label, "%d: %s", r->number, Trim_Blanks(r->name));
}

// Calls f(record) for every object of the kind; false for another kind.
template <class F>
bool For_Kind(int kind, F&& f) {
  if (kind == kKind_Load_Case) {
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
      if (!f(c)) break;
    return true;
  }
  if (kind == kKind_Imperfection) {
    for (Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next)
      if (!f(m)) break;
    return true;
  }
  return false;
}

// A null out means the caller does not want this text. Longer texts are cut to size - 1 characters
// and always terminated.
void Copy_Text(char* out, int size, const char* text) {
  if (out) std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
}

}  // namespace

// Selection and settings ------------------------------------------------------

int Set_Selected_Action_Key(int key) {
  // Returns the previous key, so a caller can change the selection for a while and restore it
  // afterwards. The key is not checked against the model. The two setters below work the same way.
  int old = g_host.selected_action;
  g_host.selected_action = key;
  return old;
}
int Set_Selected_Load_Case_Key(int key) {
  int old = g_host.selected_load_case;
  g_host.selected_load_case = key;
  return old;
}
int Set_Selected_Imperfection_Key(int key) {
  int old = g_host.selected_imperfection;
  g_host.selected_imperfection = key;
  return old;
}
int Get_Selected_Action_Key() { return g_host.selected_action; }
int Get_Selected_Load_Case_Key() { return g_host.selected_load_case; }
int Get_Selected_Imperfection_Key() { return g_host.selected_imperfection; }
void Show_Fatigue_Option(int on) { g_host.settings.fatigue_shown = on; }
void Show_KLED_Option(int on) { g_host.settings.duration_class_shown = on; }
int Fatigue_Option_Shown() { return g_host.settings.fatigue_shown; }
int KLED_Option_Shown() { return g_host.settings.duration_class_shown; }

// Check_Load_Model compares the limit with the number of load cases and prints the program name in
// its warning. A negative limit switches that comparison off, whereas 0 already warns from the
// first load case on. A null name is stored as empty text.
const char* Set_Load_Case_Limit(int limit, const char* program_name) {
  g_host.settings.load_case_limit = limit;
  std::snprintf(g_host.settings.program_name, sizeof g_host.settings.program_name, "%.*s",
                kProgram_Name_Length, program_name ? program_name : "");
  return g_host.settings.program_name;
}
int Get_Load_Case_Limit() { return g_host.settings.load_case_limit; }

int Get_Load_Model_State(Load_Model_State* state) {
  if (!state) return 0;
  *state = g_host.settings;
  // Must follow the struct copy, which would otherwise bring back the stale code from the
  // settings.
  state->display_code = Load_Model.display_code;
  Get_Wizard_Schemes(state->wizard_values, &state->wizard_selection, &state->wizard_count, 20);
  return 1;
}

int Set_Load_Model_State(const Load_Model_State* state) {
  if (!state) return 0;
  Load_Model_State& s = g_host.settings;
  // The whole block is taken over first, then the two texts are written again with a length limit.
  // The precision in "%.*s" also keeps snprintf from reading further than that many characters of
  // the source.
  s = *state;
  Load_Model.display_code = state->display_code;
  std::snprintf(s.help_key, sizeof s.help_key, "%.*s", kHelp_Key_Length, state->help_key);
  std::snprintf(s.program_name, sizeof s.program_name, "%.*s", kProgram_Name_Length,
                state->program_name);
  Set_Wizard_Schemes(state->wizard_values, state->wizard_selection,
                     std::min<int>(state->wizard_count, 20));
  return 1;
}

void Set_Load_Picture_Callback(Load_Picture_Count_Callback callback) {
  Load_Model.picture_callback = callback;
}

// Without a callback the counts keep their last values, such as the one passed to
// Host_New_Load_Case.
void Refresh_Picture_Counts() {
  if (!Load_Model.picture_callback) return;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    c->picture_count = Load_Model.picture_callback(c->key);
}

int Get_Imperfection_Flags() { return g_host.settings.imperfection_flags; }
// Points into the stored settings, so the text changes with the next Set_Load_Model_State. The
// same holds for the switches below.
const char* Get_Load_Model_Help_Key() { return g_host.settings.help_key; }
const int* Get_Notes_Switches() { return g_host.settings.notes_switches; }

// Lookups ---------------------------------------------------------------------

int Index_Of_Key(int kind, int key) {
  int i = 0, found = -1;
  For_Kind(kind, [&](auto* r) {
    if (r->key == key) {
      found = i;
      return false;
    }
    ++i;
    return true;
  });
  return found;
}

int Key_At_Index(int kind, int position) {
  int i = 0, key = -1;
  // A negative position therefore means the first object. A position past the end still yields -1.
  if (position < 0) position = 0;
  For_Kind(kind, [&](auto* r) {
    if (i++ == position) {
      key = r->key;
      return false;
    }
    return true;
  });
  return key;
}

// Unlike Key_At_Index, this reports "not found" as 0, not -1. With duplicate numbers the first
// record in the list wins.
int Key_Of_Number(int kind, int number) {
  int key = 0;
  For_Kind(kind, [&](auto* r) {
    if (r->number != number) return true;
    key = r->key;
    return false;
  });
  return key;
}

int Number_Of_Key(int kind, int key) {
  int number = 0;
  For_Kind(kind, [&](auto* r) {
    if (r->key != key) return true;
    number = r->number;
    return false;
  });
  return number;
}

// The caller must cast to the record type that belongs to the kind. Actions are not covered and
// give null like an unknown key.
void* Find_Object_By_Key(int kind, int key) {
  if (kind == kKind_Load_Case) return Load_Case_By_Key(key);
  if (kind == kKind_Imperfection) return Imperfection_By_Key(key);
  return nullptr;
}

int Count_Of_Kind(int kind) {
  if (kind == kKind_Load_Case) return Load_Model.load_cases.count;
  if (kind == kKind_Imperfection) return Load_Model.imperfections.count;
  return 0;
}

void Get_Load_Model_Counts(int* actions, int* load_cases, int* imperfections) {
  if (actions) *actions = Load_Model.actions.count;
  if (load_cases) *load_cases = Load_Model.load_cases.count;
  if (imperfections) *imperfections = Load_Model.imperfections.count;
}

const char* Get_Action_Comment(int key) {
  const Action_Record* a = Action_By_Key(key);
  return a ? a->comment : nullptr;
}
const char* Get_Load_Case_Comment(int key) {
  const Load_Case_Record* c = Load_Case_By_Key(key);
  return c ? c->comment : nullptr;
}
const char* Get_Imperfection_Comment(int key) {
  const Imperfection_Record* m = Imperfection_By_Key(key);
  return m ? m->comment : nullptr;
}

// 0 stands both for an unknown load case and for one without an action.
int Get_Action_Key_Of_Load_Case(int key) {
  const Load_Case_Record* c = Load_Case_By_Key(key);
  return c && c->action ? c->action->key : 0;
}

// On an unknown key the outputs stay untouched, so test the result before using them. Each output
// may be null.
int Get_Action_Attributes(int key, int* number, int* type, int* sub_classification) {
  const Action_Record* a = Action_By_Key(key);
  if (!a) return 0;
  if (number) *number = a->number;
  if (type) *type = a->type;
  if (sub_classification) *sub_classification = a->sub_classification;
  return 1;
}

void* Get_Load_Case_Host_Data(int key) {
  const Load_Case_Record* c = Load_Case_By_Key(key);
  return c ? c->host_data : nullptr;
}
void* Get_Imperfection_Host_Data(int key) {
  const Imperfection_Record* m = Imperfection_By_Key(key);
  return m ? m->host_data : nullptr;
}

// An unknown key leaves all outputs as they were, unlike Get_Imperfection_Info, which fills in
// placeholders. The label points into the record and is rewritten by the next call for it.
void Get_Load_Case_Info(int key, const char** label, int* number, int* kind, int* group) {
  Load_Case_Record* c = Load_Case_By_Key(key);
  if (!c) return;
  Make_Label(c);
  int k = c->kind, g = c->group;
  // A folder overrides the load case's own kind and group. In a folder of kind 2 with
  // bridge_folder_type 5 the result is kind 2, group 5; in a folder of kind 1 it is kind 1, group
  // 0.
  if (c->folder) {
    k = c->folder->kind;
    g = c->folder->kind == 2 ? c->folder->bridge_folder_type : 0;
  }
  if (label) *label = c->label;
  if (number) *number = c->number;
  if (kind) *kind = k;
  if (group) *group = g;
}

void Get_Imperfection_Info(int key, const char** label, int* number, int* type) {
  Imperfection_Record* m = Imperfection_By_Key(key);
  if (!m) {
    if (label) *label = " ??? ";
    if (number) *number = 0;
    if (type) *type = 0;
    return;
  }
  Make_Label(m);
  if (label) *label = m->label;
  if (number) *number = m->number;
  if (type) *type = m->type;
}

void Set_Action_Class_Text_Call(Action_Class_Text_Call call) { g_class_text = call; }

// Copies texts into the caller's buffers, so they outlive the record. The name buffers need
// kDescribe_Name_Size characters and the type text kDescribe_Text_Size. For an unknown key numbers
// become 0 and texts empty.
void Describe_Load_Case(int key, int* number, char* name, int* kind, int* group,
                        int* action_number, char* action_name, char* action_type_text) {
  const Load_Case_Record* c = Load_Case_By_Key(key);
  if (!c) {
    for (int* v : {number, kind, group, action_number})
      if (v) *v = 0;
    for (char* t : {name, action_name, action_type_text})
      if (t) t[0] = '\0';
    return;
  }
  if (number) *number = c->number;
  Copy_Text(name, kDescribe_Name_Size, c->name);
  // The coding differs from Get_Load_Case_Info: the folder kind is shifted by one and the group is
  // fixed at 99. A load case in a folder of kind 2 gives 3 and 99 here, so the two results cannot
  // be interchanged.
  if (kind) *kind = c->folder ? c->folder->kind + 1 : c->kind;
  if (group) *group = c->folder ? 99 : c->group;
  if (c->action) {
    if (action_number) *action_number = c->action->number;
    Copy_Text(action_name, kDescribe_Name_Size, c->action->name);
    // Question marks show that no text function is installed. An installed one that returns null
    // gives an empty text instead.
    const char* text = g_class_text
                           ? g_class_text(c->action->type, c->action->sub_classification)
                           : "????????";
    Copy_Text(action_type_text, kDescribe_Text_Size, text ? text : "");
  } else {
    if (action_number) *action_number = 0;
    Copy_Text(action_name, kDescribe_Name_Size, "keine Zuordnung");
    Copy_Text(action_type_text, kDescribe_Text_Size,
              "wird bei den Nachweisen nicht berücksichtigt"_cp);
  }
}

// Choice lists ------------------------------------------------------------------

namespace {

int Fill_List(int kind, int list, int activity, int with_new, bool labels) {
  if (kind != kKind_Load_Case && kind != kKind_Imperfection) return 0;
  const int count = Count_Of_Kind(kind);
  Truncate_Stringlist_of_PS(list, 0, 15);
  // The extra place is for the "neu" entry and is reserved even when with_new is 0.
  Resize_Stringlist_of_PS(list, count + 1);
  For_Kind(kind, [&](auto* r) {
    Make_Label(r);
    Fill_Stringlist_of_PS(list, BLACK_CI, labels ? r->label : r->number_text);
    return true;
  });
  if (with_new) Fill_Stringlist_of_PS(list, RED_CI, "neu");
  Change_Activity_PS(list, activity);
  // The count leaves out "neu". With 4 load cases the objects fill positions 0 to 3 and "neu"
  // follows at 4, so a choice equal to the returned count means a new object.
  return count;
}

}  // namespace

int Fill_Number_Choice_List(int kind, int list, int activity, int with_new) {
  return Fill_List(kind, list, activity, with_new, false);
}

int Fill_Label_Choice_List(int kind, int list, int activity) {
  return Fill_List(kind, list, activity, 0, true);
}

const SV_Choice_Entry* Build_Action_Choice_List(int* count, int with_none) {
  // The static vector keeps the returned array alive after the return, but the next call refills
  // it and may move it. Here count does include the "(keine Zuordnung)" entry, which comes last.
  static std::vector<SV_Choice_Entry> entries;
  entries.clear();
  for (const Action_Record* a = Load_Model.actions.head; a; a = a->next)
    entries.push_back(SV_Choice_Entry{BLACK_CI, a->name});
  if (with_none) entries.push_back(SV_Choice_Entry{Nearest_RGB_Color(200, 0, 0), "(keine Zuordnung)"});
  if (count) *count = static_cast<int>(entries.size());
  return entries.data();
}

// Load cases from the host --------------------------------------------------------

int Host_New_Load_Case(int action_position, const char* name, int picture_count) {
  // The key is used up even if New_Load_Case fails, so keys may have gaps.
  const int key = ++Load_Model.last_load_case_key;
  int highest = 0;
  // Runs before the record is created, so only existing load cases count. Numbers 1, 2 and 7 give
  // 8 for the new one; gaps are not filled.
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->number > highest) highest = c->number;
  Load_Case_Record* c = New_Load_Case();
  if (!c) return -1;
  c->key = key;
  c->number = highest + 1;
  std::memcpy(c->name, Pad_Blanks(name ? name : "", kLoad_Name_Length),
              kLoad_Name_Length + 1);
  c->picture_count = picture_count;
  c->new_mark = 1;
  c->kind = 1;
  c->group = 1;
  c->action = Action_At_Position(action_position < 0 ? 0 : action_position);
  return key;
}

void Host_Remove_Load_Case(int key, int mode) {
  Load_Case_Record* c = Load_Case_By_Key(key);
  if (!c) return;
  // Mode 1 keeps the load case and only clears the mark set by Host_New_Load_Case or
  // Host_Mark_Load_Case. Every other mode deletes it, and c must not be used afterwards.
  if (mode == 1)
    c->new_mark = 0;
  else
    Delete_Load_Case(c);
}

void Host_Mark_Load_Case(int key) {
  if (Load_Case_Record* c = Load_Case_By_Key(key)) c->new_mark = 1;
}

// Checking ------------------------------------------------------------------------

void Set_Load_Model_Checks_Call(Load_Model_Checks_Call call) { g_checks = call; }

int Check_Load_Model(int area, int* y) {
  if (!g_checks) Install_Load_Model_Dialogs();
  // Comes before the checks so that they see current picture counts.
  Refresh_Picture_Counts();
  int findings = g_checks ? g_checks(area, y) : 0;
  const int limit = g_host.settings.load_case_limit;
  const int count = Load_Model.load_cases.count;
  // Exactly reaching the limit is allowed: with a limit of 50, the 51st load case brings up the
  // warning. It is only a message and does not add to the returned findings.
  if (limit >= 0 && count > limit) {
    char line1[120], line2[120];
    std::snprintf(line1, sizeof line1, "Das Programm %s beschränkt die mögliche Anzahl der"_cp,
                  g_host.settings.program_name);
    std::snprintf(line2, sizeof line2,
                  "Lastfälle auf maximal %d. Es sind aktuell %d Lastfälle definiert."_cp, limit,
                  count);
    Init_Message();
    Set_Message_Title("Warnung");
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
    Fill_Message(line1);
    Fill_Message(line2);
    Fill_Message("Bitte reduzieren Sie die Anzahl der Lastfälle, um einen"_cp);
    Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."_cp);
    Draw_Message();
  }
  return findings;
}

// Works in place and keeps the length, so the text must be writable.
void Replace_Apostrophes(char* text) {
  if (!text) return;
  for (; *text; ++text)
    if (*text == '\'') *text = '`';
}
