#pragma once
// Result body: the landing plates. After the flights and their consoles the
// body writes one section per printed landing type: its heading, the
// characteristic support forces per support point and per support bench,
// then per printed check the check heading, the design values (connection
// forces, design support forces, deflection graphic, extreme plate forces)
// and the check results (contour graphics, the table at every element, the
// maximum reinforcement or the failure frame), and finally the summary of
// the checks and the deflections under the rare combination.
//
// Every writer only reads the record; a null document writes nothing.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "stairs/document/doc_contour.hpp"
#include "stairs/document/doc_flight.hpp"

struct Stairs_Record;
struct Landing_Result_Block;
// A check's table at every element, as filled for the landing's section.
struct Landing_Check_Table;

// Everything the sections of one landing share.
struct Landing_Doc_Context {
  const Stairs_Record* record;
  const Landing_Result_Block* block;
  int index;                     // landing type i (block index)
  int landing_count;             // number of landing types n
  int side_a, side_b;            // connection kinds of the two flight sides (1 rigid)
  Flight_Doc_Selection checks;   // the same check switches as for the flights
  int check_headings;            // check headings printed so far for this landing
  // Checks printed beyond the switches, as their areas stand in the summary.
  bool summary_checks[3];
  // Per check, the rows of the element table its minimal table keeps
  // beyond its own choice (Plan_Landing_Minimal_Tables).
  std::vector<char> keep_rows[3];
  // Per check, its element table where the planning filled it: the check's
  // results write it as it stands. Null where none was filled.
  std::shared_ptr<const Landing_Check_Table> tables[3];
};

// The rows the minimal element tables of the printed checks (a check c
// printed when its switch or summary_checks says so) keep beyond their own
// choice, so that every figure of the summary's table stands in a check at
// its place, and the element a note or a line of maximum values names that
// no extreme gives; none for full tables. The tables it fills for that it
// keeps in the context (tables), for the checks' results to write.
void Plan_Landing_Minimal_Tables(Landing_Doc_Context* context);

// The element tables of the landing checks filled since the program
// started: each table a document writes is filled once.
long Landing_Check_Tables_Filled();

// The landing sections of the body, one landing type after the other. This
// is the tail of the body: it returns when the body ends.
void Write_Landing_Plate_Results(FILE* document, const Stairs_Record* record);

// Whether landing i of n gets a section: 1 printed (with the connection
// kinds of its two sides), 0 skipped, -1 the body ends here.
int Select_Landing_Section(const Stairs_Record* record, int i, int n, int* side_a, int* side_b);

// The support groups of a point as " 1", " 1 2" ... " 1 2 3 4"; the text
// holds at most size - 1 bytes. Room for every group: kLandingGroupTextSize.
inline constexpr std::size_t kLandingGroupTextSize = 9;
void Landing_Group_Text(int group_bits, char* text, std::size_t size);
// The benches a corner of the plate belongs to, as its force's line names
// them after "Lagerbank": " 1", " 1 und 2", " 1, 2 und 3".
std::string Landing_Corner_Groups(int group_bits);

// The trapezoidal line load of a support bench that is statically
// equivalent to the support forces of its points: over the bench length l
// (first to last point of the group) the trapezoid from v_a to v_e has the
// resultant of the sum of the point forces and their moment about the
// first point.
struct Landing_Bench_Load {
  double length;                 // l, m
  double max_start, max_end;     // largest distributed reaction at both ends, kN/m
  double min_start, min_end;     // smallest, kN/m
};

// The distributed reaction of the support line of the group bit (1, 2, 4,
// 8) in check c, as the analysis enveloped it: each combination's trapezoid
// without the concentrated corner forces, its ends enveloped. 1 with *load
// filled, 0 when the line has fewer than two points, no length or no
// combination (nothing is written for it then).
int Landing_Bench_Trapezoid(const Landing_Result_Block* block, int check, int group_bit,
                            Landing_Bench_Load* load);

// Sections of one landing, in the order the loop writes them.
void Write_Landing_Heading(FILE* document, const Landing_Doc_Context* context);
// The support-point table and the bench lines of check c; design 0 gives
// the characteristic titles (check 2), design 1 the design titles.
void Write_Landing_Support_Forces(FILE* document, const Landing_Doc_Context* context, int check,
                                  int design);
// Check heading, load-combination table and design values of check c; 1
// when the check is printed (its results follow), 0 when nothing was
// written for it.
int Write_Landing_Check_Head(FILE* document, Landing_Doc_Context* context, int check);
void Write_Landing_Check_Results(FILE* document, const Landing_Doc_Context* context, int check);
void Write_Landing_Summary(FILE* document, const Landing_Doc_Context* context);
void Write_Landing_Deflections(FILE* document, const Landing_Doc_Context* context);
// The line of a landing that could not be designed, in place of its checks.
void Write_Landing_Not_Designed(FILE* document, const Landing_Doc_Context* context);

// ---- helpers shared by the landing sections ---------------------------------

// Starts a contour group: settings reset, bounds unset, paper 7.5 x 5.0 cm.
void Landing_Contour_Group(Contour_Plot_Settings* settings);
// Where a support line lies ("x = 0.000 m, neben Lauf 1", "x = 0.000 m,
// neben Lauf 3 = Treppenlauf 2 (oben)" or "y = 0.000 m")
// for the group bit `bit`; empty when the block has no such line.
void Landing_Bench_Place(const Landing_Result_Block* block, int bit, char* text, std::size_t size);
// The control sum of check `check`: its governing combination by its
// factors, what the applied load is made of (the plate's own weight and
// area loads over its area, each flight's line force over its strip), and
// the applied load against the sum of all support forces of that
// combination. Body lines, wrapped to the page.
void Write_Landing_Control_Sum(FILE* document, const Landing_Result_Block* block, int check);

// The marks of the landing's contour plots: its numbered support lines and
// the strips where its flights meet it.
Contour_Plate_Marks Landing_Plate_Marks(const Landing_Result_Block* block);
// One contour graphic of the landing (the prepare-and-write pair) with
// those marks.
void Landing_Contour(FILE* document, Contour_Plot_Settings* settings,
                     const Landing_Result_Block* block, int kind, int check, int minimum_flag);
// The key to the shear the bending and shear design took (the V_Ed column
// of the element table): at d from the supports' faces and spread over a
// width at the ends of support lines and joints, with d and that width,
// ending in ";"; empty when the design kept the plate model's shear.
std::string Landing_Design_Shear_Note(const Landing_Result_Block* block);

// A heading table of one line.
// A note, where given, stands under the title as a small line.
void Landing_Title(FILE* document, const char* title, float y_move, const char* note = nullptr);

// One column of a landing table: a head, a unit ("ZZ" the row number,
// "TXT" a text column of `text_size` bytes per row), width, decimals and
// marker, and the values of the rows (doubles, or text for "TXT").
struct Landing_Column {
  std::string head;
  std::string unit;
  int width;
  int decimals;
  int marker;
  std::vector<double> values;  // with text: the numbers behind it, or none
  const void* text;
  int text_size;
  std::vector<char> failed;    // rows whose cell reads "Fehler" and that a minimal table keeps
  std::vector<char> words;     // rows whose cell reads "Fehler": no value of the column
};
Landing_Column Landing_Number_Column(const char* head, const char* unit, int width, int decimals,
                                     int marker, std::vector<double> values);
Landing_Column Landing_Row_Number_Column();
// The table of the columns over `rows` rows with the flag word; a line
// instead when memory runs out. A minimal table writes its failed rows too,
// the rows of every column's extremes, those of a column that reads
// "Fehler" in places among its figures, and the rows keep marks.
void Write_Landing_Table(FILE* document, int rows, const std::vector<Landing_Column>& columns,
                         int flag_word, const std::vector<char>* keep = nullptr);
// The rows (a mask) the minimal table of those columns writes; empty for a
// full table (flag word without 0x100).
std::vector<int> Landing_Table_Rows(int rows, const std::vector<Landing_Column>& columns,
                                    int flag_word, const std::vector<char>* keep = nullptr);
