#pragma once
// Result body of the staircase result document: everything after the head,
// the drawings and the input listing. The frame writes the sections in their
// order: load summary, design basis, the check results and consoles of every
// flight type, the landing plates. Two small writers that several sections
// use stand here too: the consoles explanation and the load-combination
// table of a limit state.
//
// The body only reads the record; a null document writes nothing.

#include <cstdio>
#include <string>
#include <vector>

struct Diagram_Settings;
struct Stairs_Record;

// State of one result body that its sections share.
struct Result_Body_State {
  int load_consoles_present;  // a lower or an upper landing length > 0.001 cm
  int consoles_explained;     // the consoles explanation has been written
  double cos_slope;           // cosine of the flight slope
};

// Writes the result body after a successful calculation. With notes, the
// body closes with the calculation's notes and warnings
// (Write_Calculation_Notes).
void Write_Results(FILE* document, const Stairs_Record* record,
                   const std::vector<std::string>* notes = nullptr);

// The flights' two numberings. The sections are those of the flight types,
// "Treppenlauf 1 (unten)", "Treppenlauf 2 (oben)", "Treppenlauf 3
// (zwischen)" for all middle flights; the plan and the landings count the
// flights by their place, "Lauf 1" the lowest. Where the two differ, both
// are named.
//
// The title of flight type t (0 first, 1 last, 2 middle) of a staircase of
// flight_count flights, with the flights it stands for where their numbers
// differ from its own: "Treppenlauf 1 (unten)", "Treppenlauf 2 (oben) =
// Lauf 3", "Treppenlauf 3 (zwischen) = Lauf 2 und 3"; "Treppenlauf" for a
// single flight.
std::string Flight_Type_Title(int type, int flight_count);
// Flight number `flight` by its place, with the section of its type where
// the numbers differ: "Lauf 1", "Lauf 3 = Treppenlauf 2 (oben)"; type is
// that flight's type (Flight_Type_Of), a type outside 0..2 names the place
// only.
std::string Flight_Place_Name(int flight, int type);

// Characters of a wrapped document line: a table line of the page keeps its
// font up to 106.
inline constexpr int kDocumentLineWidth = 96;
// The widest table line the page sets in its own font.
inline constexpr int kTableLineWidth = 106;

// A document line cut at blanks into lines of at most width visible
// characters (the viewer's style codes take none), the following lines
// indented by indent blanks; a word longer than a line stays whole, and so
// does a number with its unit ("47.4 kN/m"). The line's own leading blanks
// stay on its first line.
std::vector<std::string> Wrap_Document_Line(const std::string& line, int width, int indent);

// The lines that a calculation wrote into its error list, without the
// list's table head and its keyword lines, each without its leading blank:
// the notes and warnings of a calculation that got through. The stream is
// read from its start and left at its end; none for a null stream, and
// none for a stream whose writes failed: it is left as it is, its error
// kept for the file's commit to name.
std::vector<std::string> Read_Calculation_Notes(FILE* errors);

// The section "Hinweise und Warnungen" with one line per note, or the line
// that the calculation left none. Leaves no block open.
void Write_Calculation_Notes(FILE* document, const std::vector<std::string>& notes);

// How the consoles carry the load, with the symbol picture of each console
// kind. load_introduction: 0 direct, 1 indirect; eurocode: a design to
// EN 1992-1-1 (the console rules applied are the same). Leaves no block open.
void Write_Consoles_Explanation(FILE* document, int load_consoles_present,
                                int load_introduction, int eurocode = 0);

// The combination factors of the permanent and the variable load for one
// limit state: 0 ultimate, 1 quasi-permanent, 2 rare (under Eurocode named
// characteristic), any other value characteristic. Leaves no block open.
void Write_Load_Combination_Table(FILE* document, int limit_state, int load_category,
                                  int eurocode = 0);

// Whether the record's document is one of a Eurocode design (its material
// set is of EN 1992-1-1 or EN 1992-2).
int Eurocode_Document(const Stairs_Record* record);

// The four factors (ψ of the leading and of an accompanying action, γ for
// an unfavourable and a favourable effect) of row 0 (permanent) or row 1
// (variable load) of that table.
void Load_Combination_Factors(int limit_state, int load_category, int row, double factors[4]);

// The settings of a diagram along a flight of the given length: the
// defaults, the paper, the margins and the axis from 0 to the length at the
// scale 4 / length; without a length the axis scale stays automatic. The
// strips' offsets are the caller's.
void Flight_Diagram_Settings(Diagram_Settings* settings, double length);
