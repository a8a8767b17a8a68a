// The editor's reactions to changes on the object pages.

#include "loads/editor/load_pages.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/messages.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_tree.hpp"

namespace {

// Shared state between the page fields and the reactions below. A field writes its value here,
// then its event arrives; the reaction reads the value and moves it into the record that is
// current in Load_Model. Where a reaction corrects or derives a value, it writes it back here as
// well.
Load_Page_Values g_values;
// All calls start as null pointers, so each use tests its pointer first; the reactions still
// change the model when no page has installed any.
Load_Page_Redraw_Calls g_redraw{};

void Rebuild(const void* object) {
  // Without a tree there is nothing to rebuild, and the change to the model stands on its own.
  if (Load_Model_Tree()) Rebuild_Load_Model_Tree(object);
}

// Both texts are copies made from the number and the name, so this has to run again after either
// changes and before the tree is rebuilt. Number 7 with the name "Wind" gives "  7" and "7: Wind";
// the name is cut after 26 characters.
template <class Record>
void Make_Label(Record* r) {
  std::snprintf(r->number_text, sizeof r->number_text, "%3d", r->number);
  std::snprintf(r->label, sizeof r->label, "%d: %.*s", r->number, 26, Trim_Blanks(r->name));
}

// Takes a typed name over; true when it changed.
template <std::size_t N>
bool Take_Name(char (&field)[N], char* typed, int width) {
  // Runs before the comparison, so that the stored name and the typed one are compared in the same
  // form.
  Replace_Apostrophes(typed);
  // Names are stored padded with blanks to a fixed width. Comparing the unpadded text would report
  // a change each time a short name is confirmed.
  const char* padded = Pad_Blanks(typed, width);
  if (std::strcmp(field, padded) == 0) return false;
  std::snprintf(field, N, "%s", padded);
  return true;
}

// A typed number: false when it stays (the old one put back where it was
// not a number of 1 or more).
bool Take_Number(int event, double* typed, int32_t* number) {
  // Typing 2.7 gives 2. Typing 0 or -3 gives 0, which restores the old number in the field and
  // leaves the record alone.
  int n = Page_Whole_Number(*typed);
  if (n == 0) {
    *typed = *number;
    if (g_redraw.number_field) g_redraw.number_field(event);
    return false;
  }
  *typed = n;
  // The cut-off value has already been written back here: with the old number 5, typing 5.8 puts 5
  // into the page value and still counts as no change.
  if (n == *number) return false;
  *number = n;
  return true;
}

// Turns a position in the offered list into the kind stored in the record. List 1 serves load
// cases and list 2 folders; a position outside the list gives 0.
int Offered_Kind(int list, int index) {
  const int* values = nullptr;
  int n = Load_Editor_Offered(list, &values);
  return index >= 0 && index < n ? values[index] : 0;
}

// Walks up the parent chain starting with the folder itself, so a folder counts as below itself.
// The limit of 1000 steps ends the walk even if the chain were closed to a ring.
bool Is_Below(const Load_Case_Folder_Record* folder, const Load_Case_Folder_Record* ancestor) {
  int guard = 0;
  for (const Load_Case_Folder_Record* p = folder; p && guard < 1000; p = p->parent, ++guard)
    if (p == ancestor) return true;
  return false;
}

// Shows one message with a line of text per list entry. A null title or MESSAGE_SYMBOL_NONE leaves
// that part unset.
void Message(const char* title, int symbol, std::initializer_list<const char*> lines) {
  Init_Message();
  if (title) Set_Message_Title(title);
  if (symbol != MESSAGE_SYMBOL_NONE) Set_Message_Symbol(symbol, 1, 0, 0);
  for (const char* line : lines) Fill_Message(line);
  Draw_Message();
}

// Derives the duration class from type and sub-classification, but only in automatic mode; a class
// chosen by hand stays. The result goes to the record and to the page value, and the list is made
// inactive because the user may not change a derived class.
void Kled_From_Table(Action_Record* a) {
  if (!a->duration_automatic) return;
  a->duration_class = Auto_Load_Duration_Class(a->type, a->sub_classification);
  g_values.action_kled = a->duration_class;
  if (g_redraw.kled_list_activity) g_redraw.kled_list_activity(-1);
}

// Shows the page again from the record, so that fields depending on the change follow it. Does
// nothing while no show call is installed; the next two work the same way.
void Reopen_Folder(Load_Case_Folder_Record* f) {
  if (const auto show = Get_Load_Model_Page_Calls().show_folder) show(f);
}
void Reopen_Load_Case(Load_Case_Record* c) {
  if (const auto show = Get_Load_Model_Page_Calls().show_load_case) show(c);
}
void Reopen_Imperfection(Imperfection_Record* m) {
  if (const auto show = Get_Load_Model_Page_Calls().show_imperfection) show(m);
}

// The last five cases go through the public reactions, which fetch the current action themselves
// and do not use the pointer passed here.
void Action_Event(int event, Action_Record* a) {
  Load_Page_Values& v = g_values;
  switch (event) {
    case 19:
      if (Take_Number(event, &v.action_number, &a->number)) {
        // The new number can move the action within the list, so sorting comes before the tree is
        // rebuilt.
        Sort_Actions_By_Number();
        Rebuild(a);
      }
      break;
    case 20:
      if (Take_Name(a->name, v.action_name, kLoad_Name_Length)) Rebuild(a);
      break;
    case 21: On_Action_Type_Changed(); break;
    case 22: On_Action_Sub_Changed(); break;
    case 23: On_Action_Fatigue_Changed(); break;
    case 37: On_Action_KLED_Changed(); break;
    case 42: On_Action_KLED_Auto_Changed(); break;
    default: break;
  }
}

void Folder_Event(int event, Load_Case_Folder_Record* f) {
  Load_Page_Values& v = g_values;
  switch (event) {
    case 24:
      if (Take_Name(f->name, v.folder_name, kFolder_Name_Length)) Rebuild(f);
      break;
    case 25: {
      Action_Record* a = Action_At_Position(v.folder_action);
      if (a == f->action) break;
      f->action = a;
      // Parent and child must belong to the same action (event 27 enforces it too), so the old
      // parent cannot stay.
      f->parent = nullptr;
      Propagate_Folder_Action(f);
      Rebuild(f);
      Reopen_Folder(f);
      break;
    }
    case 26: {
      int kind = Offered_Kind(2, v.folder_kind);
      f->kind = kind;
      Load_Editor_Last_Choices().folder_kind = kind;
      Reopen_Folder(f);
      break;
    }
    case 27: {
      // Both sides are running numbers with 0 for no parent, so an unchanged choice ends here
      // without a rebuild.
      if (v.folder_parent == Get_Folder_Number(f->parent)) break;
      Load_Case_Folder_Record* p = Find_Folder_By_Number(v.folder_parent);
      // The page offers neither the folder nor one below it.
      if (p && (Is_Below(p, f) || p->action != f->action)) break;
      f->parent = p;
      Rebuild(f);
      Reopen_Folder(f);
      break;
    }
    case 28: f->bridge_folder_type = v.folder_bridge_type; break;
    default: break;
  }
}

void Load_Case_Event(int event, Load_Case_Record* c) {
  Load_Page_Values& v = g_values;
  Load_Editor_Choices& choices = Load_Editor_Last_Choices();
  switch (event) {
    case 29:
      if (Take_Number(event, &v.case_number, &c->number)) {
        // The label contains the number, so it is remade before the tree is rebuilt.
        Make_Label(c);
        Sort_Load_Cases_By_Number();
        Rebuild(c);
      }
      break;
    case 30:
      if (Take_Name(c->name, v.case_name, kLoad_Name_Length)) {
        Make_Label(c);
        Rebuild(c);
      }
      break;
    case 31: {
      Action_Record* a = Action_At_Position(v.case_action);
      if (a == c->action) break;
      c->action = a;
      // A folder belongs to one action, so the link to the old folder ends with the change, and
      // the page value is reset to 0 to match.
      c->folder = nullptr;
      v.case_folder = 0;
      Rebuild(c);
      Reopen_Load_Case(c);
      break;
    }
    case 32:
      // Ticked, the load case loses action and folder and the user is warned. Unticked, it takes
      // the action at the list position held in the page value and starts without a folder.
      if (v.case_no_action) {
        c->action = nullptr;
        c->folder = nullptr;
        Message("Warnung", MESSAGE_SYMBOL_WARNING,
                {"Ein Lastfall ohne", "Einwirkungszuordnung", "kann bei den Nachweisen",
                 "nicht berücksichtigt werden!"_cp});
      } else {
        c->action = Action_At_Position(v.case_action);
        c->folder = nullptr;
      }
      Reopen_Load_Case(c);
      Rebuild(c);
      break;
    case 34: {
      int kind = Offered_Kind(1, v.case_kind);
      if (kind == c->kind) break;
      c->kind = kind;
      choices.load_case_kind = kind;
      Reopen_Load_Case(c);
      break;
    }
    case 35:
      if (v.case_group == c->group) break;
      c->group = v.case_group;
      choices.load_case_group = c->group;
      break;
    case 36: {
      if (v.case_folder == Get_Folder_Number(c->folder)) break;
      Load_Case_Folder_Record* f = Find_Folder_By_Number(v.case_folder);
      if (f && f->action != c->action) break;  // the page offers the action's folders only
      c->folder = f;
      Rebuild(c);
      Reopen_Load_Case(c);
      break;
    }
    default: break;
  }
}

void Imperfection_Event(int event, Imperfection_Record* m) {
  Load_Page_Values& v = g_values;
  switch (event) {
    case 39:
      if (Take_Number(event, &v.imperfection_number, &m->number)) {
        Make_Label(m);
        Sort_Imperfections_By_Number();
        Rebuild(m);
      }
      break;
    case 40:
      Take_Name(m->name, v.imperfection_name, kLoad_Name_Length);
      Make_Label(m);
      Rebuild(m);
      break;
    case 41: {
      // The old type is kept so that the hint appears only on a switch to type 2, and the flag
      // limits it to one time: going 1, 2, 1, 2 shows it at the first switch only.
      int before = m->type;
      m->type = v.imperfection_type;
      Reopen_Imperfection(m);
      Load_Editor_Choices& choices = Load_Editor_Last_Choices();
      if (m->type == 2 && before != 2 && !choices.imperfection_hint_shown) {
        choices.imperfection_hint_shown = 1;
        Message(nullptr, MESSAGE_SYMBOL_INFO,
                {"Hinweis zum Imperfektionstyp \"Eigenwert\" bei Stahlbetonnachweisen:", "",
                 "Beim Imperfektionstyp \"Eigenwert\" wird eine Vorverformung ermittelt,",
                 "mit der die Auswirkung des Kriechens beim Knicknachweis berücksichtigt"_cp,
                 "werden kann. Wir empfehlen stattdessen, Kriechen über die Modifikation"_cp,
                 "der Spannungs-Dehnungslinie (entspr. EC 2, 3.1.4) zu berücksichtigen."_cp, "",
                 "Zur Aktivierung siehe Stabbezogene Bemessungsoptionen, Register Eurocode 2,",
                 "Schalttafel \"Kriechen und Schwinden\". Diese gilt dann auch für die"_cp,
                 "Gebrauchtstauglichkeitsnachweise und berücksichtigt zudem den Schwindeinfluss."_cp,
                 "", "Auf keinen Fall sollten beide Ansätze gleichzeitig verwendet werden!"_cp});
      }
      break;
    }
    // Unlike the record numbers, an entry below 1 does not bring the old value back but is stored
    // as 0; the same holds for the eigenform.
    case 43: m->eigenvalue_option = Page_Whole_Number(v.imperfection_option); break;
    case 44: m->eigenform = Page_Whole_Number(v.imperfection_eigenform); break;
    case 45: m->eccentricity = v.imperfection_eccentricity; break;
    case 46: m->creep_number = v.imperfection_creep; break;
    case 47: {
      // The record owns its pair array. The old one is released and pointer and count are cleared
      // first, so zero rows or a failed allocation leave an empty list and not a pointer to freed
      // memory.
      if (m->pairs) MEM_FREE(m->pairs);
      m->pairs = nullptr;
      m->pair_count = 0;
      // Limits the row count to the size of the page arrays: -3 becomes 0 and 250 becomes 200.
      int rows = v.pair_rows < 0 ? 0 : v.pair_rows > kPage_Pair_Capacity ? kPage_Pair_Capacity
                                                                           : v.pair_rows;
      if (rows == 0) break;
      auto* pairs = static_cast<Imperfection_Pair*>(MEM_CALLOC(rows, sizeof(Imperfection_Pair)));
      if (!pairs) break;
      for (int i = 0; i < rows; ++i) {
        double n = v.pair_case[i];
        // Converting a double outside the int range is undefined, so such values become 0, as does
        // NaN, which fails both comparisons. 12.9 becomes 12.
        pairs[i].load_case_number = n > -2147483647.0 && n < 2147483647.0 ? static_cast<int>(n) : 0;
        pairs[i].factor = v.pair_factor[i];
      }
      m->pairs = pairs;
      m->pair_count = rows;
      break;
    }
    default: break;
  }
}

}  // namespace

// Hands out the shared values themselves, not a copy; what is written through the reference is
// what the next event reads.
Load_Page_Values& Load_Pages() { return g_values; }
// Copies the structure, so the caller's own need not outlive the call.
void Set_Load_Page_Redraw_Calls(const Load_Page_Redraw_Calls& calls) { g_redraw = calls; }

int Page_Whole_Number(double value) {
  // The negated comparison also catches NaN, and the upper bound keeps the cast within the int
  // range. 3.9 gives 3, while 0.5 and 2147483647 give 0.
  if (!(value >= 1.0) || value >= 2147483647.0) return 0;
  return static_cast<int>(value);
}

// The two help events need no record and come first. Other events go to the first current pointer
// that is set, in the order action, folder, load case, imperfection; with none set, nothing
// happens.
void Load_Page_Event(int event) {
  if (event == 33) return Show_Fatigue_Help();
  if (event == 38) return Show_KLED_Help();
  if (Action_Record* a = Load_Model.current_action) return Action_Event(event, a);
  if (Load_Case_Folder_Record* f = Load_Model.current_folder) return Folder_Event(event, f);
  if (Load_Case_Record* c = Load_Model.current_load_case) return Load_Case_Event(event, c);
  if (Imperfection_Record* m = Load_Model.current_imperfection) return Imperfection_Event(event, m);
}

void On_Action_Type_Changed() {
  Action_Record* a = Load_Model.current_action;
  // An event without a real change ends here, so the warnings below do not appear again for the
  // same type.
  if (!a || g_values.action_type == a->type) return;
  a->type = g_values.action_type;
  if (g_redraw.action_changed) g_redraw.action_changed();
  if (Load_Model.display_code < 3) {
    if (a->type == 6)
      Message(nullptr, MESSAGE_SYMBOL_WARNING,
              {"Sonderlasten sind der Untersuchung", "von Katastrophenzuständen vorbehalten!"_cp, "",
               "Werden Sonderlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
               "geführt, so bewirken sie bei Anwendung"_cp, "der neuen Normen automatisch eine",
               "außergewöhnliche Bemessungssituation!"_cp});
    else if (a->type == 7)
      Message(nullptr, MESSAGE_SYMBOL_WARNING,
              {"Erdbebenlasten sind der Untersuchung", "von Erdbeben vorbehalten!", "",
               "Werden Erdbebenlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
               "geführt, so bewirken sie bei Anwendung"_cp, "der neuen Normen automatisch eine",
               "Erdbebenbemessungssituation!"});
  }
  // Comes after the new type is stored, because the table lookup reads it from the record.
  Kled_From_Table(a);
}

void On_Action_Sub_Changed() {
  Action_Record* a = Load_Model.current_action;
  if (!a || g_values.action_sub == a->sub_classification) return;
  a->sub_classification = g_values.action_sub;
  Load_Editor_Last_Choices().sub_classification = a->sub_classification;
  Kled_From_Table(a);
}

void On_Action_Fatigue_Changed() {
  if (Action_Record* a = Load_Model.current_action) a->fatigue = g_values.action_fatigue ? 1 : 0;
}

// Switching on replaces the class by the table value at once and locks the list. Switching off
// keeps the last class as the starting point and opens the list for a choice by hand.
void On_Action_KLED_Auto_Changed() {
  Action_Record* a = Load_Model.current_action;
  if (!a) return;
  a->duration_automatic = g_values.action_kled_auto ? 1 : 0;
  if (a->duration_automatic)
    Kled_From_Table(a);
  else if (g_redraw.kled_list_activity)
    g_redraw.kled_list_activity(1);
}

void On_Action_KLED_Changed() {
  Action_Record* a = Load_Model.current_action;
  // Only classes 0 to 4 reach the record; with another value, the old class stays.
  if (a && g_values.action_kled >= 0 && g_values.action_kled <= 4)
    a->duration_class = g_values.action_kled;
}

// Only displays text and touches no record, so it also works without a current action.
void Show_Fatigue_Help() {
  Message("Ermüdungsrelevanz nach Eurocode 2"_cp, MESSAGE_SYMBOL_INFO,
          {"Die Festlegung ist nur für den Ermüdungsnachweis"_cp,
           "nach Eurocode 2 (EN 1992-1) relevant!", "",
           "Aktivieren Sie das Kontrollkästchen, wenn die"_cp,
           "aktuell ausgewählte Einwirkung zu den zyklischen,"_cp,
           "zur Ermüdung führenden Einwirkungen gehört."_cp});
}

void Show_KLED_Help() {
  Message("Klasse der Lasteinwirkungsdauer", MESSAGE_SYMBOL_INFO,
          {"Die Festlegung ist nur für den Tragfähigkeitsnachweis"_cp,
           "nach EC5 bzw. DIN 1052:2008-12 (Holzbau) relevant!", "",
           "Ordnen Sie der aktuell ausgewählten Einwirkung die"_cp,
           "Klasse der Lasteinwirkungsdauer (KLED) zu."});
}
