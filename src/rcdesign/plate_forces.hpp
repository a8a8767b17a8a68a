#pragma once
// Plate-force transformation: a plane force tensor (x, y, xy) of a surface
// member into design values along the two directions of a reinforcement
// net.  alpha_1 is the angle of direction 1 from the x axis, alpha_2 that of
// direction 2 from direction 1 (degrees; 90 for an orthogonal net).  The
// positive face is the one on which positive moments cause tension; values
// of the negative face come out as magnitudes.  All functions are pure.

// "Baumann".  plate_mode nonzero: plates and shells (two faces), zero:
// walls (pos and neg outputs equal).
void Calc_Net_Forces_Baumann(double x, double y, double xy, double alpha_1, double alpha_2,
                             double* pos_1, double* pos_2, double* neg_1, double* neg_2,
                             double* conc_pos, double* conc_neg, int plate_mode);
// "EC 2 (6.92)".
void Calc_Net_Forces_EC2(double x, double y, double xy, double alpha_1, double alpha_2,
                         double* pos_1, double* pos_2, double* neg_1, double* neg_2,
                         double* conc_pos, double* conc_neg, int plate_mode);
// "Thürlimann" for a membrane tensor (1) and a moment tensor (2); the
// sixteen outputs in parameter order.
void Calc_Net_Forces_Thuerlimann(double x1, double y1, double xy1, double x2, double y2,
                                 double xy2, double alpha_1, double alpha_2, double* o1,
                                 double* o2, double* o3, double* o4, double* o5, double* o6,
                                 double* o7, double* o8, double* o9, double* o10, double* o11,
                                 double* o12, double* o13, double* o14, double* o15,
                                 double* o16);
// Normal force of the tensor in the direction angle (degrees from x).
void Transform_Membrane_Forces(double* out, double x, double y, double xy, double angle);
// 3 x 3 transformation of a skew net with bar directions a and b (radians).
void Build_Skew_Net_Matrix(double a, double b, double* m);
void Apply_Skew_Net_Matrix(const double* m, double x, double y, double xy, double* f1,
                           double* f2, double* f3);
void Combine_Net_Forces(double a, double b, double c, double d, double e, double f, double* o1,
                        double* o2, double* o3, double* o4, double* o5, double* o6, double* o7,
                        double* o8);
