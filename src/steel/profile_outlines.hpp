#pragma once
// Outline models of welded and cold-formed profiles built directly from
// their dimensions (one length unit throughout).  y to the left and z
// downwards as drawn: the top of the section is z = 0, its right edge y = 0.
// Every line is a straight strip of constant thickness unless a rise is
// named; no end cuts, no roundings.  The caller frees the model with
// Free_Outline_Model; null when memory runs out.

#include "thickwall/outline_model.hpp"

// Box girder: flanges t_f, webs t_w at the distance e from the flange edges
// (e <= t_w/2: the webs on the edges, 4 nodes; otherwise 8 with overhangs).
Outline_Model* Make_Box_Outline(double h, double b, double t_f, double t_w, double e);
// Box open at the bottom: top flange, two webs and a bottom strip below each
// web of the width w (overhang e_bot outside the web).
Outline_Model* Make_Split_Box_Outline(double h, double b, double t_top, double t_bot, double t_w, double e_top,
                                      double e_bot, double w);
// Box whose bottom plate may sit the height c above the lower web ends.
Outline_Model* Make_Raised_Bottom_Box_Outline(double h, double b, double t_top, double t_bot, double t_w, double e,
                                              double c);
// Welded I with the top flange b1 x t1 and the bottom flange b2 x t2.
Outline_Model* Make_Welded_I_Outline(double h, double b1, double b2, double t1, double t2, double t_w);
// Rectangular hollow section: t1 the horizontal walls, t2 the vertical ones.
Outline_Model* Make_RHS_Outline(double h, double b, double t1, double t2);
Outline_Model* Make_Channel_Outline(double h, double b, double t_f, double t_w);
Outline_Model* Make_T_Outline(double h, double b, double t_f, double t_w);
// Angle: t_2 the leg along z, t_1 the leg along y.
Outline_Model* Make_Angle_Outline(double h, double b, double t_1, double t_2);
Outline_Model* Make_Z_Outline(double h, double b, double t_f, double t_w);
// Circular (b equal to h) or elliptical hollow section of wall t.
Outline_Model* Make_Hollow_Round_Outline(double h, double b, double t);
// Flat bar as one vertical strip of thickness b.
Outline_Model* Make_Flat_Bar_Outline(double h, double b);
