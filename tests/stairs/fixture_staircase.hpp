#pragma once
// The staircase the design and document tests are built on: the new
// staircase with a riser of 17.2 cm, a tread of 29 cm, landings of 18 cm with axis distances of
// 3.0 cm and the flight flush with them, step-on zones of 12 cm (flight
// length 232 cm). Its figures are those the tests' expectations and golden
// files were written for; the new staircase's own values are tested on
// their own.

#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"

// The flight's steps and end offsets from the record's tread, riser and
// the variant-2 end heights and lengths, then its geometry derived again.
inline void Derive_From_Variant_Two(Stairs_Record* r) {
  double head_offset = 0;
  Convert_Input_Variant(2, r->slab_thickness, r->tread, r->riser, r->steps_per_flight,
                        r->foot_step_on_length, r->foot_step_offset, r->head_step_on_length,
                        head_offset, r->variant2_foot_height, r->variant2_foot_length,
                        r->variant2_head_height, r->variant2_head_length, r->flight_length);
  r->head_step_offset = head_offset;
  Derive_Stairs_Geometry(r, 0, nullptr);
}

// Sets those dimensions in a record filled by Stairs_Defaults and derives
// its geometry again; nothing else of the record changes.
inline void Use_Fixture_Dimensions(Stairs_Record* r) {
  r->riser = 17.2;
  r->tread = 29;
  r->lower_landing_thickness = r->upper_landing_thickness = r->intermediate_landing_thickness = 18;
  r->lower_landing_cover_top = r->lower_landing_cover_bottom = 3;
  r->upper_landing_cover_top = r->upper_landing_cover_bottom = 3;
  r->intermediate_landing_cover_top = r->intermediate_landing_cover_bottom = 3;
  r->variant2_foot_height = r->variant2_head_height = 18;
  r->variant2_foot_length = r->variant2_head_length = 12;
  Derive_From_Variant_Two(r);
}

// A new staircase with those dimensions.
inline void Fixture_Staircase(Stairs_Record* r) {
  Stairs_Defaults(r);
  Use_Fixture_Dimensions(r);
}

// The new staircase with flights of 999 steps of 5 cm tread at its riser,
// the intermediate joints hinged (joint 0) or rigid (1), to DIN 1045-1:
// each flight is about 50 m long and heavy; the rigid foot of the first
// overloads the lower landing, whose shear design fails in most elements,
// in some with the bending design.
inline void Steep_Staircase(Stairs_Record* r, int flights, int joint = 0) {
  Stairs_Defaults(r);
  r->flight_count = flights;
  r->steps_per_flight = 999;
  r->tread = 5;
  r->total_rise = flights * 999 * r->riser;
  r->intermediate_connection = joint;
  r->design_code = 0;
  Derive_From_Variant_Two(r);
}
