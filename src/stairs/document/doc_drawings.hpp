#pragma once
// The system drawings of the staircase result document: the elevation (side
// view of every flight and landing with its connection details, dimension
// chains and type numbers), the plan (top view of the first two flights with
// the lower and the right landing and their numbered support edges) and the
// drawings head that writes both into the document head.
//
// The drawings work in metres; the record's lengths are centimetres. Fill
// colours come from Stairs_Colours (document_head.hpp), which the document
// driver copies from the plot colour table before the document is written.

#include <cstddef>
#include <cstdio>
#include <vector>

struct Stairs_Record;

// The system drawings of the document head, called inside an open table
// block, which it leaves open for the head to close. Nothing when the
// geometry is invalid.
void Write_Drawings_Head(FILE* document, Stairs_Record* record);
// Whether the document head draws anything of the staircase: the system
// drawing with its elevation or plan selected, for a record within its
// ranges whose geometry holds. The head's outline entry and the listing's
// note on the marked flights go with the drawings.
bool Drawings_Head_Draws(const Stairs_Record* record);

// The elevation: the optional scale line and one drawing block.
void Draw_Stairs_Elevation(FILE* document, Stairs_Record* record);

// The plan: the optional scale line, one drawing block and the notes under
// it: that its lengths are the visible ones where a console makes them
// differ from the plates', and on the support edges when they were drawn.
void Draw_Stairs_Plan(FILE* document, Stairs_Record* record);

// A numbered support edge of a landing in the plan (plan coordinates, m:
// x along the flights, y across the stairwell, the first flight in the
// strip next to y = B). The landing's own coordinates, in which its result
// tables give the support points, start at its end wall (x_end) and at
// y = B: the landing's x runs to y = 0, its y from the end wall towards
// the flights.
struct Plan_Wall_Label {
  int number;
  double x, y;
  double x_end;  // the end wall of the landing
};
// As Draw_Stairs_Plan, with the numbered edges into *labels.
void Draw_Stairs_Plan(FILE* document, Stairs_Record* record, std::vector<Plan_Wall_Label>* labels);

// One step into the open drawing: riser at x from y up to y - h, tread from
// (x, y - h) to (x + w, y - h) (w < 0 for steps running to the left). With a
// colour that is not negative the step triangle is filled first.
void Draw_Step(int pattern, int colour, double x, double y, double h, double w);

// Shared by the elevation and the plan --------------------------------------

namespace stairs_drawing {

// The record's geometry in metres with the derived positions and levels of
// the elevation.
struct Geometry {
  int n = 1, k = 1;               // flights, steps per flight
  double s = 0, a = 0, a1 = 0;    // riser, tread, step offset
  double wc = 0;                  // width of the compensating step
  double lL = 0, ll = 0, lr = 0;  // flight plan length, end treads
  double lPl = 0, lPr = 0;        // lower (left) and upper (right) landing
  double H = 0, h = 0;            // stairwell height, storey height
  double dL = 0, dPu = 0, dPo = 0, dPz = 0;
  double B = 0, bL = 0;           // stairwell and flight width
  // Per connection place (0 bottom, 1 top, 2 intermediate): code and the
  // console thickness, length and bearing distance (0 unless a console).
  int code[3] = {0, 0, 0};
  double dk[3] = {0, 0, 0}, lk[3] = {0, 0, 0}, ak[3] = {0, 0, 0};
  double X0 = 0, X1 = 0, X2 = 0, L = 0;
  double xu = 0, rc = 0, R = 0, tv = 0;
  double dPu_eff = 0, dPo_eff = 0;
  double c0 = 0;                  // compensation layer of the lower landing
  double H_tot = 0;
};

enum Place { kBottom = 0, kTop = 1, kIntermediate = 2 };

Geometry Make_Geometry(const Stairs_Record& r);

// Level of the finished floor at the top of flight i (z_0 = H, z_n = 0).
double Level(const Geometry& g, int i);
// Slab thickness and compensation layer of the landing at the top of flight i.
double Landing_Thickness(const Geometry& g, int i);
double Compensation(const Geometry& g, int i);
// The connection place of the joint at the top of flight i: the top for
// the last flight, the intermediate landings below it. The plan's right
// landing is the one at the top of the first flight.
int Top_Place(const Geometry& g, int i);
// How far a flight's console at a place reaches over its landing, l_k - a_k
// (0 without a console): the plan shows the end piece so much longer and
// the landing so much shorter than their lengths in the elevation.
double Console_Overlap(const Geometry& g, int place);

// The paper of the elevation and the plan (cm) that a fitting scale fills.
inline constexpr double kElevationPaperW = 13.6, kElevationPaperH = 16.6;
inline constexpr double kPlanPaperW = 13.6, kPlanPaperH = 17.2;
// The room a drawing of the document head has on a page (cm): the text
// area less the head's one-character margin, and the page's height below
// the document's title, its heading and its scale line.
inline constexpr double kDrawingRoomW = 16.8, kDrawingRoomH = 22.8;

// A drawing's paper, from its extents in drawing metres at f paper cm per
// metre.
struct Paper {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the window Open_Drawing gets (m)
  double f = 1.0;
  double Width() const { return (x2 - x1) * f; }
  double Height() const { return (y1 - y2) * f; }
  bool Fits() const { return Width() <= kDrawingRoomW && Height() <= kDrawingRoomH; }
};

// The scales of both drawings. At a chosen scale each drawing is printed
// at it where its paper fits the page, else at the next standard scale
// that fits (Next_Standard_Scale), the fitting scale when none does; so
// that what the drawing states is what it is printed at. Both share the
// left margin (paper cm), so that they stand one over the other.
struct Drawing_Scales {
  int chosen = 0;                  // the print control's denominator, 0 to fit
  // The denominators printed at: 0 to fit, else the chosen one, a larger
  // standard one or past those the fitting one's.
  int elevation = 0, plan = 0;
  double fe = 1.0, fp = 1.0;       // paper cm per metre
  double left = 0.3;
};
Drawing_Scales Scales_Of(const Stairs_Record& r, const Geometry& g);

// The scale of a drawing (paper cm per metre): 100 / m for a denominator
// of 1 or more, else the fitting scale for width x height on paper_w x
// paper_h cm.
double Drawing_Scale(int denominator, double width, double height, double paper_w,
                     double paper_h);
// The papers of the elevation and of the plan at f with the left margin.
Paper Elevation_Paper(const Stairs_Record& r, const Geometry& g, double f, double left);
Paper Plan_Paper(const Stairs_Record& r, const Geometry& g, double f, double left);

// Writes what stands over a drawing: the room it needs kept on one page
// with its heading before it (the heading goes to the next page with the
// drawing), and with a chosen scale the scale line, "Maßstab 1:50", or
// "Maßstab 1:75, 1:50 passt nicht auf die Seite" where the drawing is
// printed at another than the chosen one. Then moves the output position
// 0.6 cm up.
void Write_Scale(FILE* document, int chosen, int printed, const Paper& paper);

// The margin of both drawings left of x = 0 (paper cm), the same for
// both so that they stand one over the other: 0.3, or room for the figure
// of the lower landing's length where it stands beside the landing's far
// end, too long for the landing at the drawing's scale (fe in the
// elevation, fp in the plan).
double Left_Margin(const Geometry& g, double fe, double fp, bool lower_number);

// Opens the drawing block with its group and the start records.
void Open_Drawing(FILE* document, double x1, double y1, double x2, double y2, double f);
// Closes the group and the drawing block.
void Close_Drawing(FILE* document);

// Fills with pattern and colour, then sets black again; nothing for a
// negative colour.
void Fill_Polygon(int pattern, int colour, int n, const double* x, const double* y);
void Fill_Rectangle(int pattern, int colour, double x1, double y1, double x2, double y2);

// The text of a chain of equal treads: "k x a = l" or with the sign 0xF7
// when the compensating step differs from a tread.
void Tread_Chain_Text(char* out, std::size_t size, int count, double a, double wc, double l);
// Room that a dimension text of the drawing needs along its line.
double Text_Need(const char* text, double h, double f);

inline constexpr double kDimH = 0.1;      // text height of dimensions
inline constexpr double kDimUnit = 0.01;  // shown in centimetres
inline constexpr double kNumberH = 0.2;   // text height of type numbers
// Distance of the plan's support-edge numbers from the plate (m).
inline constexpr double kPlanNumberDistance = 0.04;

// One length of a horizontal dimension chain as Dimension draws it, from
// x1 to x2, its figure beside x1 (side -1) or beside x2 (1) where it does
// not fit between the marks; a text (a tread chain's) always centred on it.
struct Chain_Length {
  double x1, x2;
  int side;
  const char* text = nullptr;
};
// The Plot_Dimension_Line mode of each length of a chain at f paper cm per
// metre: 0 centred where the figure fits, else beside its own end, beside
// the other one or under the line (kDimensionUnder), the first that keeps
// it half a millimetre from the figures placed before it; the centred ones
// first, then the others from left to right.
std::vector<int> Chain_Modes(const std::vector<Chain_Length>& chain, double f);
// The elevation's tread chain text of a staircase with a step-off length
// into `text`; whether it is too long for its chain at f paper cm per metre
// and, staggered over it, would run into the figures right of the
// staircase, and so stands beside the chain's left end, left of the foot
// offset's figure, starting at *left (paper cm from x = 0).
bool Tread_Text_Beside(const Geometry& g, double f, bool lower_number, char* text,
                       std::size_t size, double* left);
// Where the tread chain text staggered over its chain starts (m): centred,
// or right of the lower landing's number where that is drawn.
double Tread_Text_Over(const Geometry& g, double f, bool lower_number, const char* text);
// Draws one length of a chain in its mode.
void Plot_Chain_Length(const Chain_Length& l, double y, int mode, double f);

}  // namespace stairs_drawing
