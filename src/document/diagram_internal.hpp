#pragma once
// State that the ordinate diagram layout and the drawing of one part share.

#include "document/diagram.hpp"

struct Diagram_Module_State {
  double scale = -1.0;  // ordinate scale of the last layout
  double width = 0.0;   // cm of the last drawing
  int rows = 1;
  int break_index = -1;
  int minimum_mark = 0;
  char marker[8] = "M";
};

Diagram_Module_State& Diagram_State();

// The ordinate pair of a segment that the value kind selects.
void Diagram_Chosen_Pair(const Diagram_Segment& segment, int value_kind, double* v_start,
                         double* v_end);
// Whether the kind or the band flag draws the band to the second pair.
inline bool Diagram_Has_Band(int value_kind, int band_flag) {
  return band_flag != 0 || value_kind == 5;
}

// Writes the colour record of a colour index of the window library's
// palette (the records carry red, green and blue).
void Diagram_Colour(int index);
