#pragma once
// Rows of open load arrows along a segment P1-P2 with the loads q1 at P1 and
// q2 at P2 (drawing lengths).  The coordinates are taken in a frame whose y
// axis points the other way from the drawing's.  A segment shorter than one
// load interval (200 drawing units, 300 for the tangential row) draws only
// the segment.

void Plot_Load_Row_Tangential(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Row_Horizontal(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Row_Vertical(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Row_Normal(double x1, double y1, double x2, double y2, double q1, double q2);
