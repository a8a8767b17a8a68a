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
// rechnen", 2 "speichern ohne zu aktualisieren" (also after "speichern ohne
// zu beenden" failed to write), 0 "nicht speichern".
int Stairs_Editor(int process_number);

// Saves Current_Stairs to the input file: written to a temporary file, then
// renamed over the old one, and only then the result document removed
// (kept when a new one is to replace it: the old one stays until then).
// 0 saved; 1 after "Schreibfehler !!!" with the old input file and the old
// result document untouched.
int Save_Stairs_Session_Input(bool document_follows = false);

// A design request on the staircase in memory: calculation and result
// document. 0 the document was written, 1 it could not be created,
// -1 the design is not available in this program (the user was told).
int Stairs_Design_Document(int process_number);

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
