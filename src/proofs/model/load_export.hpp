#pragma once
// Hand-over of the load model to proof management: the current model into
// the proof load tables.

// With a nonzero argument load cases without load pictures stay out.
void Export_Load_Model_To_Proofs(int only_with_pictures);

// Installs the calls through which the load model asks proof management (the
// number of proofs, the altitude switch).  Done before main in every program
// that links the hand-over; calling it again changes nothing.
void Install_Load_Proof_Hooks();
