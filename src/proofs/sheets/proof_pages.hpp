#pragma once
// The property pages of the proof-management sheet: the proof page with its
// option dialog and object selection, the extremal-rule page with the
// new-rule dialog, the collective page with its table modes and the
// new-collective dialog, and the generation-rule page.  The main sheet
// defines their elements once; a page fills, activates and deactivates
// them, and the sheet hands the pages' events to the handlers here.  A page
// draws only while the sheet is open; its state changes hold without it.

#include <cstdint>

#include "proofs/model/proof_records.hpp"

// Events of the sheet.
enum Proof_Sheet_Event : int {
  kPS_New_Proof = 1,
  kPS_New_Extremal_Rule = 2,
  kPS_New_Collective = 3,
  kPS_Settings = 4,
  kPS_Generate = 5,
  kPS_Delete = 6,
  kPS_Check = 7,
  kPS_Break = 8,
  kPS_Keys = 9,
  kPS_Help = 10,
  kPS_Finish = 11,
  kPS_Moved = 12,
  kPS_Notes = 14,
  kPS_First_Host_Button = 47,
  kPS_First_Tree_Event = 51,
};

// What the pages use of the sheet.
int Proof_Sheet_Is_Open();
int Proof_Sheet_Option_Bits();
// The page area in screen coordinates.
void Proof_Page_Area(int* x1, int* y1, int* x2, int* y2);
// A frameless button takes the pixels under it as its face (the page drew
// its picture there) and the tooltip.
void Face_From_Picture(int button, const char* tip);
// The delete button follows the page's switch (the sheet's option bit).
void Set_Proof_Delete_Allowed(int on);
// Drawing on the page area, relative to its top-left corner; nothing while
// the sheet is closed.  Clear_Proof_Page clears and frames the area.
void Clear_Proof_Page();
void Page_Text(int x, int y, const char* text, int font, int colour);
// Drawn twice, one pixel apart.
void Page_Bold_Text(int x, int y, const char* text, int font, int colour);
void Page_Line(int x1, int y1, int x2, int y2, int colour);
void Page_Box(int x1, int y1, int x2, int y2, int colour);

// Dialogs of other parts of proof management that the sheet and the pages
// open; the sheet starts with the built ones (checks, user-defined rule,
// overview, collective table), a missing one does nothing.
struct Proof_Sheet_Dialogs {
  // The generation sheet for a rule (null: a new rule of the current proof).
  void (*generate_lkoms_sheet)(Generation_Rule_Record* rule);
  void (*check_all_proofs)();
  void (*user_extremal_rule_sheet)(Extremal_Rule_Record* rule);
  void (*collective_overview)(Proof_Record* proof);
  void (*collective_table_sheet)(Proof_Type_Record* type, Load_Collective_Record* collective);
};
void Set_Proof_Sheet_Dialogs(const Proof_Sheet_Dialogs& dialogs);
const Proof_Sheet_Dialogs& Get_Proof_Sheet_Dialogs();

// Proof page (events 13 to 24).
void Define_Proof_Page(int x, int y);
void Show_Proof_Page(Proof_Record* proof);
void Close_Proof_Page();
void Draw_Proof_Type_Listing();
void Proof_Options_Dialog();
void Proof_Selection_Mode_Changed(int event);
void Select_Proof_Objects(int event);
void Proof_Page_Event(int event);
// The notes of the current proof (event 14).
void Edit_Proof_Notes();
// 1 when the entry's dependency is met by the values: no dependency, or the
// value of the first option entry with that id is non-zero.
int Proof_Option_Dependency_Met(const Proof_Type_Record& type, const int32_t* values, int entry);
// The option dialog's activity after the user changed entry `clicked`:
// what depends on the clicked entry follows its value, then, until nothing
// changes, every entry depending on a positive id is active exactly when
// that entry's value is non-zero and it is itself active.  Only check boxes
// and radio buttons change.
void Spread_Option_Activity(const Proof_Type_Record& type, const int32_t* work, int clicked,
                            int* active);
// The object type shown in row 1..3 for a type with n object types (0-based
// index), -1 for an unused row.
int Proof_Selection_Row_Type(int row, int n);

// Extremal-rule page (events 25 to 30).
void Define_Extremal_Rule_Page(int x, int y);
void Show_Extremal_Rule_Page(Extremal_Rule_Record* rule);
void Close_Extremal_Rule_Page();
void New_Extremal_Rule_Dialog();
void Extremal_Rule_Page_Event(int event);

// Collective page (events 31 to 42).
void Define_Collective_Page(int x, int y);
void Show_Collective_Page(Load_Collective_Record* collective);
void Close_Collective_Page();
void Read_Collective_Table();
void Step_Collective(int direction);
void New_Collective_Dialog();
void Collective_Page_Event(int event);
// The table mode: 0 not editable, 1 psi and gamma, 2 the factor with effect
// on psi, 3 the factor with effect on gamma; kept across collectives.
extern int Collective_Table_Mode;
// Completes a row read back from the table by the mode.
void Complete_Collective_Entry(int mode, Collective_Entry& entry);
// The variant of a collective the user makes for the proof.
int New_Collective_Variant(const Proof_Record* proof);

// Generation-rule page (events 43 to 46).
void Define_Generation_Rule_Page(int x, int y);
void Show_Generation_Rule_Page(Generation_Rule_Record* rule);
void Close_Generation_Rule_Page();
void Generation_Rule_Page_Event(int event);
// The text of the number of collectives a rule yields; 1 when it exceeds
// the limit (the page then shows the red box with this text).
int Generation_Rule_Count_Text(int count, int limit, char* text, int size);

// Closes whatever page is open.
void Close_All_Proof_Pages();
