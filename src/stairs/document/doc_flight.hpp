#pragma once
// Result body: the check results of one flight type. The heading of the
// flight type, per printed check its heading, the design forces and support
// forces, the reinforcement and check results and the maximum values; then
// the summary of the checks and the slenderness check. The body frame loops
// over the flight types, calls Write_Flight_Check_Results for each and then
// writes the consoles of the flight type when it answers 1.
//
// Every writer only reads the record; a null document writes nothing.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/diagram.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/model/result_layout.hpp"

struct Stairs_Record;
struct Flight_Result_Block;
struct UVD_Table_Column;

// Which parts of the check results are printed: print control and design
// parameters (Eurocode 2 or DIN group by the material set). The same for
// every flight type.
struct Flight_Doc_Selection {
  int bending;
  int shear;
  int slenderness;      // bending and the deformation-check switch
  int crack;
  int restraint;        // minimum reinforcement for restraint
  int crack_width;      // limitation of crack widths from loads
  int stress;
  int steel_stress;
  int concrete_stress;
};

// Values computed once per flight type for its graphics. A factor or a
// scale of -1.0 is not used.
struct Flight_Doc_Values {
  double max_n, max_v, max_m;
  double overall;
  double force_scale;
  double height_n, height_v, height_m;
  double largest_reinf;            // R: largest A_so / A_su of the summary
  double reinf_scale;
  double ved_factor;               // V_Ed/V_Rd drawn to the height of R
  double steel_stress_factor;
  double concrete_stress_factor;
};

// Everything the sections of one flight type share.
struct Flight_Doc_Context {
  const Stairs_Record* record;
  int flight_type;
  const Flight_Result_Block* block;
  Flight_Doc_Selection selection;
  Flight_Doc_Values values;
  Diagram_Settings settings;       // first, second and seventh double set per graphic
  char end_text[64];               // "Treppenantritt (unten links)" ...
  // The checks the results print (Checks_To_Print) and whether the shear
  // design's figures stand among them.
  bool printed[3];
  bool shear_printed;
  // Per check, the rows its minimal table keeps beyond its own choice,
  // where it gives a figure the summary or a note names at that place
  // (Plan_Flight_Minimal_Tables).
  std::vector<char> keep_rows[3];
};

Flight_Doc_Selection Flight_Doc_Select(const Stairs_Record* record);

// The checks (slots 0 to 2) that a part's results print: those selected
// and, when the summary of the checks follows them, every other check that
// ran and gives one of the summary's areas, so that each figure of the
// summary stands in a check at its place. area(j, i) is the area of check
// j at value i (a layer at a point or an element) of count; below -0.1 it
// failed there. A check's figures beyond its areas follow its own
// switches: the shear design's (a_sb, V_Ed/V_Rd) stand in the check and
// in the summary only where its switch prints them (*shear, when given).
bool Check_Selected(const Flight_Doc_Selection& selection, int slot);
bool Check_Ran(const Stairs_Record* record, int slot);
template <class Area>
void Checks_To_Print(const Stairs_Record* record, const Flight_Doc_Selection& selection,
                     int count, const Area& area, bool printed[3], bool* shear = nullptr) {
  if (shear) *shear = selection.shear != 0;
  int selected = 0;
  for (int slot = 0; slot < 3; ++slot) {
    printed[slot] = Check_Selected(selection, slot);
    if (printed[slot]) ++selected;
  }
  if (!record || !record->print_check_summary || selected < 2) return;
  bool add[3] = {false, false, false};
  for (int slot = 0; slot < 3; ++slot) {
    if (printed[slot] || !Check_Ran(record, slot)) continue;
    // A larger area than the printed checks show, or a failure where they
    // found their areas.
    for (int i = 0; i < count && !add[slot]; ++i) {
      bool shown_failed = false;
      double shown = 0.0;
      for (int j = 0; j < 3; ++j) {
        if (!printed[j]) continue;
        const double a = area(j, i);
        shown_failed = shown_failed || a < -0.1;
        if (a > shown) shown = a;
      }
      // Compared as the tables print them, to the hundredth.
      const double a = area(slot, i);
      add[slot] = !shown_failed && (a < -0.1 || std::round(100.0 * a) > std::round(100.0 * shown));
    }
  }
  for (int slot = 0; slot < 3; ++slot) printed[slot] = printed[slot] || add[slot];
}
// Maxima, scales and factors of the block (all 0 / -1.0 without points).
void Flight_Doc_Compute_Values(const Flight_Result_Block* block, Flight_Doc_Values* values);
// The flight diagram settings; L is the last abscissa (0 without points).
void Flight_Doc_Settings(const Flight_Result_Block* block, Diagram_Settings* settings);
// The context of a flight type; 0, or 1 for a null record or a type out of
// 0..2.
int Flight_Doc_Prepare(const Stairs_Record* record, int flight_type, Flight_Doc_Context* context);

// The check results of a flight type. 1 when the consoles of the flight type
// follow (the check results may have been written or not), 0 when the flight
// type gets neither check results nor consoles.
int Write_Flight_Check_Results(FILE* document, const Stairs_Record* record, int flight_type);

// The sections of a check slot j (0 bending and shear, 1 crack check,
// 2 stress check).
void Write_Flight_Design_Forces(FILE* document, Flight_Doc_Context* context, int slot);
// 1 when the check failed (the error frame was written), else 0.
int Write_Flight_Check_Reinforcement(FILE* document, Flight_Doc_Context* context, int slot);
void Write_Flight_Check_Maxima(FILE* document, const Flight_Doc_Context* context, int slot);
// After the checks of the flight type.
void Write_Flight_Check_Summary(FILE* document, Flight_Doc_Context* context);
// The rows the minimal tables of the printed checks keep beyond their own
// choice (the extremes of their columns and their failed rows), so that
// every figure of the summary's table stands in a check at its place, and
// the place a note or a line of maximum values names that no extreme
// gives; none for full tables. Reads printed and shear_printed.
void Plan_Flight_Minimal_Tables(Flight_Doc_Context* context);
void Write_Flight_Slenderness(FILE* document, const Stairs_Record* record,
                              const Flight_Result_Block* block);

// ---- helpers shared by the sections -------------------------------------------

// Magnitudes at or below this count as absent.
inline constexpr double kPresent = 0.001;

// Result points of a block whose arrays exist (0 otherwise).
int Flight_Point_Count(const Flight_Result_Block* block);

// One series of a flight graphic: m values at the points; band the second
// ordinates of an envelope (kind 5) or null; height_factor <= 0 keeps the
// default. A series without values is left empty.
struct Flight_Series_Def {
  const char* name;
  const char* index;
  const double* values;
  const double* band;
  double height_factor;
};

struct Flight_Record_Def {
  int kind;    // value kind of the diagram record
  int sixth;   // colour mode
  Flight_Series_Def first, second;
};

inline constexpr int kFlightGraphicRecords = 4;

// Reserves the space, writes the caption block and draws the records with
// the given first, second and ordinate-scale settings. Fewer than two points
// or no memory for a segment array: a line that says so instead of caption
// and graphic, and 1.
int Draw_Flight_Graphic(FILE* document, Flight_Doc_Context* context, int count,
                        const Flight_Record_Def* defs, double first, double second,
                        double scale, const char* caption);
// Caption block of a flight graphic: first line, note, end text.
std::string Flight_Caption(const Flight_Doc_Context* context, const std::string& first_line,
                           const std::string& note);
// A free-text block of one line.
void Write_Flight_Note(FILE* document, const char* text);
// The line that names the stress that made the stress check raise the
// steel of a face (index "so", "su1" …): the concrete's sigma_c or that
// face's sigma_s against its limit, whichever is used more; empty without
// design parameters. A stress whose column the check's table does not
// print (its switch in shown, where given, off) is named without its
// figure.
std::string Stress_Cause_Line(const Stairs_Record* record, double sigma_c, double sigma_s,
                              const char* index, const Flight_Doc_Selection* shown = nullptr);

// The line of a code ratio rho (%, Code_Reinforcement_Ratio) beyond the
// code's largest, found at place (" bei s = 1.536 m"), a failure of the
// design, saying what rho is ("= As/(b·h) ... mit As beider Lagen"); empty
// when rho does not exceed it.
std::string Max_Ratio_Failure_Note(const Stairs_Record* record, double rho, const char* place);

// The key to the column rho_s of a summary table, in the document's codes:
// " ρs = As/(b·h) mit As beider Lagen" of the flight, "... beider Lagen der
// stärker bewehrten Richtung" of a landing's plate; under the recommended
// values of EN 1992-1-1 "mit As der stärkeren Lage" ("stärksten" of a
// plate).
std::string Ratio_Column_Key(const Stairs_Record* record, bool plate);
// The lines of a part that needs shear reinforcement: how much and where
// (place " bei s = 0.000 m"), and the note on a slab (thickness h in cm)
// thinner than the code's least depth of slabs with shear reinforcement,
// into failures where the slab may have none at all (the caller writes it
// under its frame); nothing when asb (cm²/m²) is not present. Where the
// shear design is not printed (printed false) neither is its area: only a
// failure is said.
void Write_Shear_Requirement_Note(FILE* document, const Stairs_Record* record, double asb,
                                  const char* place, double h,
                                  std::vector<std::string>* failures, bool printed = true);
// The five lines of the error frame around the message line (a whole frame
// line with its newline); wide for the stress check's longer message.
void Write_Error_Frame_Lines(FILE* document, const char* message, bool wide);
// Those lines as a text block of their own.
void Write_Error_Frame(FILE* document, const char* message, bool wide);
// The error frame's block with 3 cm reserved for it.
void Write_Flight_Error_Frame(FILE* document, const char* message, int wide);
void Set_Flight_Column(UVD_Table_Column* column, const char* head, const char* unit, int width,
                       int decimals, const double* values, int marker);
// Flag word of a table over the result points.
int Table_Flag_Word(const Stairs_Record* record);
// The rows a minimal table (flag word 0x100) writes, as a row mask: the
// extremes of every column of numbers (numbers of rows values each; a value
// within the document's tie tolerance of the extreme lets its first row
// stand for it), and every row with a failed cell (failed, rows entries),
// which the table's own choice would miss where the cell is a text. words,
// where given, has per column of numbers the rows whose cell reads a word
// in place of its figure (null: none): they hold no extreme of it.
std::vector<int> Minimal_Table_Rows(int rows, const std::vector<const double*>& numbers,
                                    const std::vector<char>& failed,
                                    const std::vector<const std::vector<char>*>& words = {});
