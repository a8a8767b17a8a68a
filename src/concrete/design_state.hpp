#pragma once
// Module state of the reinforcement design, shared by the design sources.
// The design is single-threaded and not re-entrant.

#include "concrete/section_record.hpp"

struct Design_Bar_List {
  int count;
  Section_Steel_Law law[kMaxDesignedBars];
  double area[kMaxDesignedBars];
  double depth[kMaxDesignedBars];
};

extern Concrete_Section_Record Design_Work_Section;
extern Design_Bar_List Design_Bar_List_State;

// Strain at depth z of the plane through the two edge strains over h, with
// the guards for a zero depth.
double Plane_Strain_At(double e_top, double e_bottom, double h, double z);

// The content of a section record that the designs and the strain-state
// solves read: every byte (padding included) but the trapezoids and single
// bars beyond their counts.  Records with the same content give the same
// designs and strain states.
bool Same_Section_Content(const Concrete_Section_Record& a, const Concrete_Section_Record& b);
// Copies that content of from into to (its counts with them); the entries of
// to beyond the counts are left as they are.
void Copy_Section_Content(Concrete_Section_Record* to, const Concrete_Section_Record& from);
