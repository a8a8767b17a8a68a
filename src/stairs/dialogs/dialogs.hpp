#pragma once
// The staircase's input dialogs: construction rules, materials, print
// control and the free material definition.
//
// Every dialog is a modal property sheet with its own event loop inside the
// window library's sheet editing call. The dialogs work on copies and write
// them into the record only when the user confirms; each sheet remembers its
// centre (initially the screen centre) and the displacement the user gives
// it until the program ends.

#include <cstdint>

#include "stairs/model/step_rules.hpp"

struct Stairs_Record;
struct Free_Material_Values;  // baropts/stress_strain_blocks.hpp

// ---- shared sheet frame ------------------------------------------------------

// Event codes of the staircase's dialog sheets.
enum Stairs_Dialog_Event : int {
  STAIRS_DIALOG_BREAK = 1,
  STAIRS_DIALOG_OK = 2,
  STAIRS_DIALOG_HELP = 3,
  STAIRS_DIALOG_VIEW = 20,  // an event in the scrollable view area
};

// A remembered sheet centre; set to the screen centre at the first opening.
struct Stairs_Dialog_Centre {
  int set;
  int x, y;
};

// Size of a dialog frame, as chosen for the current screen.
struct Stairs_Dialog_Frame {
  int x1, y1, x2, y2;      // sheet rectangle (after the frame check)
  int view_w, view_h;      // view area without the slider
  int slider;              // 0 or 17
  int area;                // view area slot
  int dx, dy;              // displacement kept by the window library
};

// The frame of the construction-rules dialog (also used by the material
// dialog): view at most 500 wide and 500 high on screens taller than 604
// pixels, else a sheet of the screen height less 20 with a slider.
void Stairs_Rules_Frame_Size(int screen_w, int screen_h, Stairs_Dialog_Frame* frame);
// The frame of the print-control dialog: W = min(screen width, 620); view
// W - 40 by 445 on screens at least 550 high, else with a slider.
void Stairs_Print_Frame_Size(int screen_w, int screen_h, Stairs_Dialog_Frame* frame);
// Centres the sized frame on the remembered centre, defines and activates
// the sheet with break, help and OK buttons, the view's escape area (event
// 20, also for mouse moves) and its scrollable view area.
void Open_Stairs_Dialog(Stairs_Dialog_Centre* centre, Stairs_Dialog_Frame* frame,
                        const char* title, const char* help_topic);
// Releases the view, takes the displacement into the centre, undefines the
// sheet.
void Close_Stairs_Dialog(Stairs_Dialog_Centre* centre, Stairs_Dialog_Frame* frame);

// ---- construction rules --------------------------------------------------------

// The dialog's copies of the construction-rule block of the record.
using Step_Rules_Copy = Step_Rule_Values;
extern Step_Rules_Copy Step_Rules_Edit;

// "KONSTRUKTIONSREGELN FÜR TREPPEN": 1 when the user confirmed (the rule
// block and suppress_data_check are stored), 0 when cancelled (the record
// unchanged).
int Step_Rules_Dialog(Stairs_Record* record);
// Orders the limits of Step_Rules_Edit and reports an unusable adjustment;
// disable 1 (on OK) also switches it off.
void Check_Step_Rule_Limits(int disable);

// ---- materials -------------------------------------------------------------------

// "RECHENPARAMETER DER BAUSTOFFE": shows the calculation values of the
// staircase's concrete and steel (the DIN 1045-1 fields of its design
// parameters, which the staircase uses for both design codes) through
// Free_Material_State and edits a free grade. 1 when stored, 0 when
// cancelled.
int Material_Dialog(Stairs_Record* record);
// 0 when the values pass the checks of the material dialog on OK, else the
// number (1..9) of the first failing check.
int Check_Free_Material_Values(const Free_Material_Values* values);
// "FREI DEFINIERTES MATERIAL", an empty sheet: 1 for OK, 0 for break.
int Free_Material_Sheet();

// ---- print control ---------------------------------------------------------------

// "AUSDRUCKSTEUERUNG": edits the print switches of the record; 1 when
// stored, 0 when cancelled.
int Print_Control_Dialog(Stairs_Record* record);

// ---- free material definition ------------------------------------------------------

// Design codes of the free material definition sheet.
enum Free_Material_Code : int {
  FREE_CODE_DIN_1045_88 = 0,
  FREE_CODE_EC2 = 4,
  FREE_CODE_EC2_BRIDGE = 21,
  // any other value: a newer code (DIN 1045-1 and the like)
};

// Event codes of the free material definition sheet (its break and OK are
// the other way round from the other dialogs).
enum Free_Material_Event : int {
  FREE_MATERIAL_OK = 1,
  FREE_MATERIAL_BREAK = 2,
  FREE_MATERIAL_COMPUTE_ECM = 70,
  FREE_MATERIAL_COPY = 9999,
};

// "FREI DEFINIERT (%s)": defines a free concrete (kind nonzero) or steel
// (kind 0) by its characteristic values, edited in place; 1 for OK (values
// stored), 0 for break. See the source for the meaning of the positions.
int Free_Material_Definition_Dialog(int code, int kind, double density, double* strength,
                                    double* value2, double* strain1, double* strain2,
                                    double* exponent, double* modulus, double* fctm_out);
// The title word of a free material: "BEWEHRUNG", "LEICHTBETON" (density
// below 2200) or "NORMALBETON".
const char* Free_Material_Title_Word(int kind, double density);
// The check of a free concrete on OK: 0 when it passes, else the number
// (1..4) of the first failing test. The modulus test (5) is not a failure.
int Check_Free_Concrete(int code, double strength, double value2, double strain1, double strain2,
                        double exponent);
// Keeps the largest non-negative value seen and its companion; -1 marks a
// negative value. Returns 0.
int Track_Max_Value(double v, double* best, double w, double* w_best);
