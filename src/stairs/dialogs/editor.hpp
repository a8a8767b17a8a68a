#pragma once
// The staircase editor: the picture form of the staircase in a scrollable
// view area of the main sheet, the dispatch of the main buttons and the
// finish sheet "BEARBEITUNG BEENDEN".
//
// The editor works on Stairs_Form (step_rules.hpp), copied from
// Current_Stairs when it opens and written back after every event; after
// every event that changed a value the step-rules check runs.

// Handles of the main sheet's eight buttons, by event id: entry id - 1.
// The start-up stores them when it adds the buttons; 0 = not known (the
// editor then leaves that button's face and comment as they are).
extern int Main_Button_Handles[8];

// Runs the editor until its finish sheet ends it: 1 "speichern und nochmal
// rechnen", 2 "speichern ohne zu aktualisieren", 0 "nicht speichern".
// "speichern ohne zu beenden" saves (session_files.hpp) and goes on.  The
// design requests of the buttons 5 and 6 write the session's own document.
int Stairs_Editor(int process_number);

// Change callbacks of the form's number fields: each clears its flag in
// Stairs_Typed_Flags (the value was typed in this edit step).
void On_Tread_Typed(int value, double* number);
void On_Riser_Typed(int value, double* number);
void On_Step_Count_Typed(int value, double* number);
void On_Storey_Height_Typed(int value, double* number);
void On_Flight_Length_Typed(int value, double* number);
void On_Flight_Count_Typed(int value, double* number);
// Change callback of the concrete and steel choice lists: the " frei"
// entry stores its position and opens the material dialog.
void On_Grade_Chosen(int position, double* number);
