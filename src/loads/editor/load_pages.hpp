#pragma once
// The values the object pages of the editor show and edit, and the editor's
// reactions when a page field changes (events 19..47).
//
// Each page field is bound to one value here; the reaction of its event
// compares the value with the current object, takes it over, keeps the
// model consistent, rebuilds the tree where the change shows there and
// reopens the page.

#include "loads/model/load_model.hpp"

inline constexpr int kPage_Pair_Capacity = 200;

struct Load_Page_Values {
  // Action page.
  double action_number = 0;
  char action_name[kLoad_Name_Length + 1] = {};
  int action_type = 1;
  int action_sub = 11;
  int action_fatigue = 0;
  int action_kled_auto = 1;
  int action_kled = 0;
  // Folder page.
  char folder_name[kFolder_Name_Length + 1] = {};
  int folder_action = 0;       // 0-based place in the action list
  int folder_kind = 0;         // index into the offered folder kinds
  int folder_parent = 0;       // running number of the parent, 0 none
  int folder_bridge_type = 0;
  // Load-case page.
  double case_number = 0;
  char case_name[kLoad_Name_Length + 1] = {};
  int case_action = 0;         // 0-based place in the action list
  int case_no_action = 0;
  int case_folder = 0;         // running number of the folder, 0 none
  int case_kind = 0;           // index into the offered load-case kinds
  int case_group = 1;
  // Imperfection page.
  double imperfection_number = 0;
  char imperfection_name[kLoad_Name_Length + 1] = {};
  int imperfection_type = 1;
  double imperfection_option = 1;
  double imperfection_eigenform = 1;
  double imperfection_eccentricity = 0;
  double imperfection_creep = 0;
  int pair_rows = 0;
  double pair_case[kPage_Pair_Capacity] = {};
  double pair_factor[kPage_Pair_Capacity] = {};
};
Load_Page_Values& Load_Pages();

// The reaction to one page event 19..47.
void Load_Page_Event(int event);

// A typed number: its fraction cut off; 0 when it is not a number of 1 or
// more (then the old number stays).
int Page_Whole_Number(double value);

// The reactions of the action page as separate calls.
void On_Action_Type_Changed();
void On_Action_Sub_Changed();
void On_Action_Fatigue_Changed();
void On_Action_KLED_Auto_Changed();
void On_Action_KLED_Changed();
void Show_Fatigue_Help();
void Show_KLED_Help();

// The pages that install themselves redraw what a reaction changed.
struct Load_Page_Redraw_Calls {
  void (*action_changed)();          // type or duration class changed
  void (*kled_list_activity)(int);   // 1 active, -1 inactive
  void (*number_field)(int event);   // the old number was put back
};
void Set_Load_Page_Redraw_Calls(const Load_Page_Redraw_Calls& calls);
