#pragma once
// The consistency checks of the load model and the two read-only sheets of
// the editor: "Überpüfung des aktuellen Zustandes" with every finding and
// the overview of all load cases.
//
// Each check adds its lines to a view area (findings at x 10, hints at
// x 25), advances *y and returns its number of findings.

int Check_Numbering(int area, int* y);
int Check_Actions_Without_Load_Cases(int area, int* y);
int Check_Load_Case_Assignments(int area, int* y);
int Check_Alternative_Groups(int area, int* y);
int Check_Imperfection_Collectives(int area, int* y);
// The five checks in their order; the sum of their findings.
int Run_Load_Model_Checks(int area, int* y);
// Looks up the status and hint colours the checks use.
void Init_Check_Colours();

void Check_State_Sheet();
void Load_Case_Overview_Sheet();

// Installs the checks into Check_Load_Model and the sheets, deleting and
// renumbering into the editor, where nothing else is installed.
void Install_Load_Model_Dialogs();
