#pragma once
// Findings of a finished design that do not stop it: a crack minimum that
// cannot be found and a reinforcement ratio beyond the code's largest. The
// document prints them beside its tables; the calculation writes them into
// its error list as warnings.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "stairs/model/stairs_record.hpp"

struct Stairs_Record;
struct Flight_Result_Block;
struct Landing_Result_Block;
struct Landing_Element_Result;
struct Analysed_Stairs_Geometry;
struct Stairs_Calc_Context;

// The code's largest ratio of the longitudinal reinforcement, As,max / Ac in
// %: 4 under EN 1992-1-1 with the recommended values (9.2.1.1 (3)), 8 under
// DIN 1045-1 (13.1.1) and the German annex.
double Max_Reinforcement_Ratio(const Stairs_Record* record);

// The faces a code ratio is taken of: both (the sum of tension and
// compression reinforcement), or the top or the bottom one alone.
enum Ratio_Face { kRatioBothFaces = 0, kRatioTopFace = 1, kRatioBottomFace = 2 };

// The ratio of a section's longitudinal reinforcement (top and bottom in
// cm²/m, thickness h in cm) that the code's largest applies to, in %: the
// sum of tension and compression reinforcement under DIN 1045-1 (13.1.1)
// and the German annex (NDP to 9.2.1.1 (3)), each of them alone under the
// recommended values of EN 1992-1-1 (9.2.1.1 (3)), the larger of the two,
// with its face. 0 for failed areas or no thickness.
double Code_Reinforcement_Ratio(const Stairs_Record* record, double top, double bottom, double h,
                                int* face = nullptr);

// The ratio rho_s = As / (b h) of a landing element's layers (element
// order, cm²/m) in a plate of thickness h (cm), in %: the one that the
// code's largest applies to, of the tension and compression reinforcement
// of one direction (layers 1o + 1u or 2o + 2u), the larger of the two
// directions; under the recommended values of EN 1992-1-1 of the largest
// single layer. The element's rho, its document's column and its failure
// hold this figure. direction (1 or 2) and face when given; 0 for a failed
// layer or no thickness.
double Landing_Layers_Ratio(const Stairs_Record* record, const double* layers, double h,
                            int* direction = nullptr, int* face = nullptr);

// The element's ratio (its rho, Landing_Layers_Ratio of its governing
// layers) with the direction and face of its governing layers; 0 where it
// has none.
double Landing_Code_Ratio(const Landing_Element_Result& element, int* direction = nullptr,
                          const Stairs_Record* record = nullptr, int* face = nullptr);

// Whether rho_s is taken of each layer alone (the recommended values of
// EN 1992-1-1), not of the tension and compression reinforcement together.
bool Ratio_Of_Each_Layer(const Stairs_Record* record);

// What rho_s sums, as the texts name it: "einer Lage" (each layer alone,
// under the recommended values of EN 1992-1-1) or "beider Lagen" (tension
// and compression reinforcement of a direction).
const char* Ratio_Layers_Word(const Stairs_Record* record);

// The rule the largest ratio is taken from ("EN 1992-1-1, 9.2.1.1 (3)").
const char* Max_Reinforcement_Rule(const Stairs_Record* record);

// What the largest ratio bounds, as the rule says it: "0.08 Ac" (the sum of
// tension and compression reinforcement) or "0.04 Ac je Zug- und
// Druckbewehrung", with ac as the name of the section's area.
std::string Max_Reinforcement_Bound(const Stairs_Record* record, const char* ac = "Ac");

// The failure of a code ratio (%, Code_Reinforcement_Ratio) beyond the
// code's largest as a line of plain text with its place (" bei s = 1.536
// m"): "Bewehrungsgrad ρs = As/(b h) = 9.81 % mit As beider Lagen bei s =
// 1.536 m überschreitet den Höchstwert 8.00 % (As,max = 0.08 Ac, DIN
// 1045-1, 13.1.1)"; empty where the ratio keeps it.
std::string Max_Ratio_Failure(const Stairs_Record* record, double rho, const char* place);

// The slenderness check of a flight type that fails, as one line of plain
// text: "Biegeschlankheit l/d = 26.82 > zul l/d = 24.30 (EN 1992-1-1,
// 7.4.2)", or that it found no slenderness; empty where it holds or the
// flight gets none.
std::string Flight_Slenderness_Failure(const Stairs_Record* record,
                                       const Flight_Result_Block& block);

// Every failure of the bending and shear design of a landing plate, one
// text each: the first element whose bending design failed, the first
// whose shear design failed where its bending held, and the first where
// both failed, each with its place, its row of the tables and the number of
// further elements that fail alike; where the bending or the shear design
// fails in most elements (Failure_Said_Once), one line for every element
// whose bending failed and one for every element whose shear failed
// ("Querkraftbemessung bei x = 0.242 m und y = 1.560 m (Element 40) nicht
// möglich: VEd = 80.00 kN/m > VRd,max = 70.00 kN/m, Querschnitt vergrößern").
std::vector<std::string> Landing_Design_Failures(const Landing_Result_Block& block);

// The crack check (check 1) or the stress check (check 2) not made where
// the bending design failed, one text for the first such point of a flight
// or element of a landing with the number of further ones: "Rissnachweis
// bei s = 1.250 m nicht geführt: Biegebemessung nicht möglich". Where the
// bending held, a check whose layers pass the concrete (kBeyondConcrete) or
// one layer the strip of its axis distance (kBeyondLayerStrip), a
// stress check that found no stresses (kStressesNotFound) and one that kept
// no limit have a text each. Empty where every section was checked.
std::vector<std::string> Flight_Checks_Not_Made(const Flight_Result_Block& block, int check);
std::vector<std::string> Landing_Checks_Not_Made(const Landing_Result_Block& block, int check);

// Why a point of a flight or an element of a plate failed in a check: its
// bending design (and so every later check not made), its shear design
// where the bending held, or where the bending held the crack or stress
// check's layers beyond the concrete (kBeyondConcrete) or beyond the strip
// of one layer (kBeyondLayerStrip), no stresses found (kStressesNotFound),
// a stress limit kept by no reinforcement, a crack check that failed.
enum Check_Reason {
  kReasonNone = 0,
  kReasonBending,
  kReasonShear,
  kReasonBeyond,
  kReasonBeyondStrip,
  kReasonUnfound,
  kReasonExceeded,
  kReasonCrack,  // the crack minimum or the crack limitation under the loads
  kCheckReasons
};

// A failure that holds at more than half of the points of a flight (the
// elements of a plate) it could hold at is said once for the part, with
// its cause and where it holds (" an allen Stellen des Laufs", " in allen
// Elementen der Platte" where it holds at every one); its rows keep no row
// of the minimal tables, which keep their extremes and the rows that fail
// for a reason of their own. Where it holds at fewer, its first place and
// the number of the others are named and its rows are kept.
bool Failure_Said_Once(int failed, int considered);

// The stretches of the points of a flight marked in at (one per point), as
// the failures name them: " bei s = 0.083 bis 174.069 m", a point alone
// with its place, at most three stretches and the number of points beyond.
std::string Flight_Stretches(const Flight_Result_Block& block, const std::vector<char>& at);

// The reason of each point (element) in the design (check 0), for the
// bending and shear design, and in check 1 or 2 (Check_Reason).
std::vector<int> Flight_Design_Reasons(const Flight_Result_Block& block);
std::vector<int> Landing_Design_Reasons(const Landing_Result_Block& block);
std::vector<int> Flight_Check_Reasons(const Flight_Result_Block& block, int check);
std::vector<int> Landing_Check_Reasons(const Landing_Result_Block& block, int check);

// Per row, whether its reason is said once (Failure_Said_Once of the rows
// of that reason among considered, all rows when negative). shear_failed,
// where not negative, is the number of rows whose shear design failed,
// their bending too or not: the shear check fails there whatever else
// does, so the rows of the shear reason are said once by that number.
std::vector<char> Said_Once_Rows(const std::vector<int>& reasons, int considered = -1,
                                 int shear_failed = -1);

// The number of elements of a plate whose shear design failed, whether
// their bending design failed too or not.
int Landing_Shear_Failed_Count(const Landing_Result_Block& block);

// The reason of a failed crack minimum by its code (below -0.1).
const char* Crack_Minimum_Failure(double code);

// The reason of a failed crack limitation under the loads by its code.
const char* Crack_Load_Failure(double code);

// The same reasons for the record's design: where the table method of
// EN 1992-1-1 with the recommended values ended the check, with its cause
// (a crack width below the rows of Table 7.2N, a limit diameter beyond
// them: with the refused layer, the equation that applies, the bar
// diameter and the largest limit diameter the layer gets, "nach Gl.
// (7.6N) ⌀ = 16 mm > ⌀s = 13.1 mm bei ...") and, under the loads, the way
// out the design parameters offer (the crack width by calculation, 7.3.4).
// place (may be null) follows the failure's words: " bei s = 1.234 bis
// 1.844 m".
std::string Crack_Minimum_Failure(const Stairs_Record* record, double code,
                                  const Crack_Refusal& refusal = Crack_Refusal{},
                                  const char* place = nullptr);
std::string Crack_Load_Failure(const Stairs_Record* record, double code,
                               const Crack_Refusal& refusal = Crack_Refusal{},
                               const char* place = nullptr);

// Where the crack minimum (load false) or the crack check under the loads
// of a flight's points or a plate's elements failed, of those checked (a
// point whose bending design failed is not: the check not made names it).
// whole: at every point checked, said once for the flight or plate (" an
// allen Stellen des Laufs", " in allen Elementen der Platte"); else the
// runs of failed points (" bei s = 1.234 bis 1.844 m") or the first failed
// element with the number of further ones: a refusal over a stretch keeps
// its rows, which show the bending design's areas beside it. code: the first failure's;
// refusal: of the refusals by Table 7.2N the one of the smallest limit
// diameter, which asks the most.
struct Crack_Failure_Extent {
  int failed = 0, checked = 0;
  bool whole = false;
  double code = 0.0;
  Crack_Refusal refusal{};
  std::string place;
};
Crack_Failure_Extent Flight_Crack_Failure_Extent(const Flight_Result_Block* block, bool load);
Crack_Failure_Extent Landing_Crack_Failure_Extent(const Landing_Result_Block* block, bool load);

// What would meet a refusal of Table 7.2N: "; erfüllt mit ⌀ ≤ ⌀s, z. B. ⌀ 12
// mm", a bar within the limit diameter and the largest standard one that
// keeps the cover the record checks at the layer's axis distance, and for
// the minimum (eqs. 7.6N and 7.7N scale the limit by 1 / (h - d)) " oder
// einem Achsabstand h - d ≤ 2.87 cm (statt 3.50 cm, mindestens 2.60 cm für
// cnom = 20 mm)", at which the bar itself is the limit, where the bar keeps
// its cover there (none where it does not; without a cover check of the
// record the bound alone). Empty without a refusal.
std::string Crack_Refusal_Remedy(const Stairs_Record* record, const Crack_Refusal& refusal,
                                 bool load);

// The least axis distance (cm) at which a bar of ds_mm keeps the cover the
// record's exposure class asks, c = a - ds/2 >= cnom = max(ds, cmin,dur) +
// dc, with cnom in *c_nom_mm; 0 where the record checks no cover.
double Least_Cover_Axis_Distance(const Stairs_Record* record, double ds_mm,
                                 double* c_nom_mm = nullptr);

// The line of a flight's or a plate's failed crack minimum (load false) or
// crack check under the loads: its words, where it fails, its cause and,
// where Table 7.2N refused the bar, what would meet it. Empty where it
// holds.
std::string Flight_Crack_Failure(const Stairs_Record* record, const Flight_Result_Block* block,
                                 bool load);
std::string Landing_Crack_Failure(const Stairs_Record* record, const Landing_Result_Block* block,
                                  bool load);

// Where the table refused the crack check of the point or element whose
// code the functions below give; none (diameter 0) otherwise.
Crack_Refusal Flight_Crack_Minimum_Refusal(const Flight_Result_Block* block);
Crack_Refusal Flight_Crack_Load_Refusal(const Flight_Result_Block* block);
Crack_Refusal Landing_Crack_Minimum_Refusal(const Landing_Result_Block* block);
Crack_Refusal Landing_Crack_Load_Refusal(const Landing_Result_Block* block);

// The code of the first failed crack limitation under the loads of the
// landing's elements, or 0.
double Landing_Crack_Load_Code(const Landing_Result_Block* block);

// The code of the first failed crack minimum of the flight's points, or 0.
double Flight_Crack_Minimum_Code(const Flight_Result_Block* block);

// The code of the first failed crack limitation under the loads of the
// flight's points, or 0.
double Flight_Crack_Load_Code(const Flight_Result_Block* block);

// The code of the first failed crack minimum of the landing's elements, or 0.
double Landing_Crack_Minimum_Code(const Landing_Result_Block* block);

// The lines in the error list per flight type and landing plate of the
// record's results for each finding, all of them errors: the largest ratio
// beyond the code's, a crack check that cannot be met, a console that
// fails, a failed bending or shear design and the checks it left undone, a
// slenderness beyond the allowed one. Nothing when errors is null.
void Write_Design_Findings(std::FILE* errors, const Stairs_Record* record);

// ---- cover as built ---------------------------------------------------------

// The members whose cover is checked: the flight types, and the landing
// plates by the print control's kinds (block 0 the lower landing, the last
// block the upper one, the blocks between the intermediate landings).
enum Cover_Member {
  kCoverAllMembers = -1,
  kCoverFlights = 0,
  kCoverLowerLanding = 1,
  kCoverIntermediateLandings = 2,
  kCoverUpperLanding = 3,
};

// The cover as built of every layer of the designed members of the record's
// results, c = a - ds/2 from its axis distance of the design parameters and
// its bar diameter, against c_nom = max(ds, c_min,dur) + dc of the exposure
// class (Exposure_Cover): one line " Warnung: Podestplatte 1: Betondeckung
// unten c = a - ds/2 = 22 mm < cnom = 26 mm\n" per layer below it, for the
// member kind asked (or all) into text (at most size bytes, text may be
// null). The number of lines; none without an exposure class.
int Cover_Warning_Lines(const Stairs_Record* record, int member, char* text, std::size_t size);

// The same lines into the error list. Nothing when errors is null.
void Write_Cover_Findings(std::FILE* errors, const Stairs_Record* record);

// Whether the staircase has load consoles beside its support consoles: a
// lower or an upper landing longer than 0.001 cm.
bool Load_Consoles_Present(const Stairs_Record* record);

// The failures of the support console (console 0) or the load console
// (console 1) at one end (0 foot, 1 head) of a flight's results, one line
// of plain text each ("Auflagerkonsole am Fuß: ..."), every check that
// fails: a design that stopped or a cantilever design that the section
// cannot take, and the strut check VEd > VRd,max. None when the console
// holds or the end has none.
std::vector<std::string> Console_Failure_Lines(const Flight_Result_Block* block, int end,
                                               int console);

// Every console failure of a flight's ends (both consoles where the
// staircase has load consoles), as Console_Failure_Lines gives them.
std::vector<std::string> Console_Failures(const Stairs_Record* record,
                                          const Flight_Result_Block& block);


// ---- Ductility at the rigid ends, shear reinforcement of the slabs --------

// The limit of x/d at the supports and frame corners of a linear-elastic
// analysis without redistribution, where the flight joins its landing
// rigidly: 0.45 up to C50/60, 0.35 from C55/67 and for lightweight concrete,
// under DIN 1045-1 (8.2 (3)) and EN 1992-1-1 with the German annex (NCI to
// 5.4); 0 under the recommended values, which set no limit there.
double Rigid_End_Limit_XD(const Stairs_Record* record);

// True under the recommended values of EN 1992-1-1: no limit at all.
bool Rigid_End_Without_Limit(const Stairs_Record* record);

// The rule of that limit ("DIN 1045-1, 8.2 (3)"), or of its absence under
// the recommended values.
const char* Rigid_End_Limit_XD_Rule(const Stairs_Record* record);

// The failure of the limit of x/d at the rigid end of point k of a flight's
// results, as one line of plain text: "x/d = 0.63 > 0.45 an der
// biegesteifen Ecke bei s = 3.302 m: Druckbewehrung nicht wirksam (d2 ≥ x),
// Querschnitt vergrößern". false (text empty) where the point holds its
// limit or has none.
bool Rigid_End_Depth_Failure(const Flight_Result_Block* block, int k, char* text,
                             std::size_t size);

// Every such failure of a flight's points, one text each; a rigid end
// whose section has no design even without the limit says so
// ("Biegebemessung an der biegesteifen Ecke bei s = 0.000 m nicht möglich,
// Querschnitt vergrößern").
std::vector<std::string> Rigid_End_Depth_Failures(const Flight_Result_Block& block);

// Every failure of the bending and shear design of a flight, one text
// each: those of the rigid ends, then the first other point whose bending
// design failed and the first whose shear design failed where its bending
// held ("Querkraftbemessung bei s = 1.250 m nicht möglich: VEd = 80.00 kN/m
// > VRd,max = 70.00 kN/m, Querschnitt vergrößern"), each with the number of
// further points that fail alike.
std::vector<std::string> Flight_Design_Failures(const Flight_Result_Block& block);

// Where the crack limitation under the loads took its limit diameter from
// EN 1992-1-1 Table 7.2N below the table's lowest steel stress (160 N/mm²),
// one line of text for the flight: the smallest such stress of its points,
// with its place, face and the limit diameter it gave. false (text empty)
// where every stress lies within the table or the table is not used (DIN
// 1045-1 and the German annex give the limit diameter by their formula,
// the crack width by calculation needs none).
bool Flight_Crack_Table_Note(const Stairs_Record* record, const Flight_Result_Block* block,
                             char* text, std::size_t size);

// The largest shear reinforcement a part needs (cm²/m²) and where: s along
// the flight, x and y on the landing plate (m). asb 0 when none is needed;
// failed designs count as none (the design's failure says it).
struct Shear_Requirement {
  double asb = 0.0;
  double s = 0.0, x = 0.0, y = 0.0;
};
Shear_Requirement Flight_Shear_Requirement(const Flight_Result_Block* block);
Shear_Requirement Landing_Shear_Requirement(const Landing_Result_Block* block);

// The slab thickness (cm) the landing block k was designed with, by the
// geometry as analysed; 0 when no flight type designs it.
double Landing_Block_Thickness(const Stairs_Record* record, int k,
                               const Analysed_Stairs_Geometry& geometry);

// The note on a slab thinner (thickness in cm) than the code's least depth of
// slabs with shear reinforcement: EN 1992-1-1 9.3.2 (1) 200 mm; DIN 1045-1
// 13.3.1 and the German annex's NCI to 9.3.2 (1) 16 cm with bent-up bars,
// 20 cm with stirrups. Into text (empty when the slab is thick enough);
// true when there is a note. failure (when given) tells whether the slab
// may have no shear reinforcement of any kind (a failure of the design
// that orders it), else only bent-up bars.
bool Shear_Slab_Depth_Note(const Stairs_Record* record, double thickness, char* text,
                           std::size_t size, bool* failure = nullptr);

// Whether the document prints the shear design's figures (a_sb, V_Ed/V_Rd):
// the print control's bending design and its shear design on, and the shear
// design of the design parameters (of the code the material set designs
// to).
bool Shear_Design_Printed(const Stairs_Record* record);

// Whether the document prints the check results of flight type i (0 foot,
// 1 head, 2 between): the check results, the flights and the print
// control's switch of the type.
bool Flight_Type_Results_Printed(const Stairs_Record* record, int type);

// One warning line per flight type and landing plate that needs shear
// reinforcement, with how much and where, and the depth note beneath it
// where it applies (an error where the slab may have none), the landings'
// thicknesses by the context's geometry. The warnings stand where the
// document prints the part's shear design, as the notes of its summary do;
// elsewhere only the error of a slab that may have no shear reinforcement
// stays: the design needs what the slab cannot take. Nothing when errors is
// null.
void Write_Shear_Findings(std::FILE* errors, const Stairs_Record* record,
                          const Stairs_Calc_Context& context);
