#pragma once
// The rules every generator of the load-structure wizard keeps when it
// appends a first load structure to the lists of the load model.
//
// A generation runs on one Wizard_Generation:
//
//     Wizard_Generation g = Begin_Wizard_Generation();
//     Action_Record* a = Wizard_New_Action(g, "ständige Lasten"_cp, 1, 1);
//     Load_Case_Folder_Record* f = Wizard_New_Folder(g, "G1", 2, 0, a);
//     for (int i = 1; i <= Wizard_Count(n) && g.Ok(); ++i)
//       Wizard_New_Load_Case(g, Format_To_Static("Eg (HT %d)", i), a, f);
//     End_Wizard_Generation(g, 5);
//
// Keys continue the key counters of Load_Model (each new object takes the
// counter + 1, which becomes the counter), so load cases that exist already
// without an action keep unique keys; in an empty model keys start at 1.
// Numbers are the object's place among the objects of its kind that this
// generation creates (1, 2, 3, ...).  Names are cut or padded with blanks
// to their field length.  Nothing in the lists is removed.
//
// The first object that cannot be allocated (New_Action & co. have shown
// their message) stops the generation: that call and every later one
// returns null (0 for a group) without creating anything, and Ok() is
// false, so loops can end early.  The display code is still set at the end.

#include "loads/model/load_model.hpp"

struct Wizard_Generation {
  int actions = 0;        // created so far, of each kind
  int load_cases = 0;
  int folders = 0;
  int imperfections = 0;
  int groups = 0;         // number of the last group named (0..10)
  bool failed = false;    // an allocation failed: nothing more is created
  bool Ok() const { return !failed; }
};

Wizard_Generation Begin_Wizard_Generation();

// An action: type and sub-classification as given, tree open; fatigue and
// duration as New_Action sets them.
Action_Record* Wizard_New_Action(Wizard_Generation& g, const char* name, int type,
                                 int sub_classification);

// A folder of kind 0 (additive), 1 (alternative) or 2 (bridge-specific)
// with its bridge folder type, tree open, under parent (null: directly under
// the action).
Load_Case_Folder_Record* Wizard_New_Folder(Wizard_Generation& g, const char* name, int kind,
                                           int bridge_folder_type, Action_Record* action,
                                           Load_Case_Folder_Record* parent = nullptr);

// A load case: kind 1 (additive) or 2 (alternative) in group 1..10.
Load_Case_Record* Wizard_New_Load_Case(Wizard_Generation& g, const char* name,
                                       Action_Record* action,
                                       Load_Case_Folder_Record* folder = nullptr, int kind = 1,
                                       int group = 1);

// An imperfection "Imperfektion (n)": type 1 ("manuell"), no pairs,
// eigenform 1, eigenvalue option 1, eccentricity 0, creep number 2.5.
Imperfection_Record* Wizard_New_Imperfection(Wizard_Generation& g);

// Names the next alternative group (numbers 1, 2, ... in creation order,
// never above 10: further groups take 10 again) in Load_Group_Names behind
// its "A: " label and returns its number, for load cases of kind 2.  0 once
// the generation has stopped.
int Wizard_New_Group(Wizard_Generation& g, const char* name);

// How many objects an input count asks for: the smallest whole number not
// below c for c > 0 (2.3 gives 3), none for c <= 0 or not a number; counts
// beyond int are cut to the largest int.
int Wizard_Count(double c);

// Sets the display code of Load_Model (Load_Model_Display_Code).
void End_Wizard_Generation(const Wizard_Generation& g, int display_code);
