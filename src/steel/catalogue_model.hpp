#pragma once
// Centreline models of catalogue profiles and of sections given by type and
// dimensions: straight wall strips in the thick-walled model, with the node
// and line tables and the plate data (support code, c/t) of the current
// profile record.  y from 0 to -b, z from 0 to -h.
//
// Support codes: 0 free edge at the start node, 1 at the end node, 2 internal
// plate, -1 wall segment of a circular tube.

// source > 0: a catalogue profile (family from the catalogue, root radius
// d25).  *plate_data becomes 1 for every recognised layout.  Returns 0.
int Build_Catalogue_Profile_Model(int source, const char* name, const float* values, int* plate_data);
