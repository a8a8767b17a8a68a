#pragma once
// Hand-over of the load model to proof management: the current model into
// the proof load tables.

// With a nonzero argument load cases without load pictures stay out.
void Export_Load_Model_To_Proofs(int only_with_pictures);
