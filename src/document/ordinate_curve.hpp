#pragma once
// Internal-force curve along a straight member, written into the drawing
// open in Grafic_State: filled ordinates, value texts at the ends and the
// turning points, sign circles and a dashed reference fibre.

struct Ordinate_Curve {
  char name[12];      // copied with the record, not drawn
  int fill_pattern;   // negative: no pattern record
  double x1, y1, x2, y2;  // member ends (drawing units)
  int dashed_fibre;   // non-zero: the dashed fibre on the right of P1->P2
  int second_style;   // copied with the record, not drawn
  int n;              // stations
  double* positions;  // n positions along the member from P1 (owned, counted)
  double* values;     // n values (owned, counted)
  double factor;      // drawing units of ordinate per unit of value
  double text_offset; // paper cm beyond the tips
  int decimals;
  int flip;           // non-zero: positive values on the right of P1->P2
};

// The defaults with n zeroed positions and values (none for n <= 0); the
// record's former arrays are not released.
void Ordinate_Curve_Init(Ordinate_Curve* curve, int n);
// Every field of src; dst's arrays are resized to src's stations.
void Ordinate_Curve_Copy(Ordinate_Curve* dst, const Ordinate_Curve* src);
void Ordinate_Curve_Free(Ordinate_Curve* curve);
// Nothing for fewer than one station or a member shorter than 0.1 cm.
void Ordinate_Curve_Draw(const Ordinate_Curve* curve);
