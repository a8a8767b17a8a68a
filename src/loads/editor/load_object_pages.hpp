#pragma once
// The object pages of the editor sheet: action, folder, load case and
// imperfection, each filling the values of load_pages.hpp and activating
// its fields in the page area; and the names of the alternative groups.

#include "loads/model/load_model.hpp"

void Build_Action_Page(int x0, int y0);
// Rebuilds the 18 labels of the types and sub-classifications for the
// display code; attach != 0 connects them to their radio buttons.
void Attach_Action_Labels(int attach);
void Show_Action_Page(Action_Record* action);
void Hide_Action_Page();

void Build_Folder_Page(int x0, int y0);
void Build_Load_Case_Page(int x0, int y0);
void Show_Folder_Page(Load_Case_Folder_Record* folder);
void Show_Load_Case_Page(Load_Case_Record* load_case);
void Show_Imperfection_Page(Imperfection_Record* imperfection);
void Hide_Load_Case_Page();
void Hide_Imperfection_Page();

// The label of the radio button of type 1..7 (index 0..6) or
// sub-classification 1..11 (index 7..17) under the current display code.
const char* Action_Label(int index);

void Alternative_Group_Names_Sheet();
const char* Get_Alternative_Group_Name(int index);
int Set_Alternative_Group_Name(int index, const char* text);
// Stores the trimmed name behind "A: " and shortens the whole entry until
// it is at most 250 pixels wide in the normal font.
void Store_Group_Name_Fitted(int index, const char* text);

// Puts the pages into the editor's page and dialog calls.
void Install_Load_Object_Pages();
