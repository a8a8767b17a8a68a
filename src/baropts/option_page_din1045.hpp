#pragma once
// The DIN 1045 (7.88) page of the bar design options: grades, bending
// (minimum reinforcement), shear, crack check and the stress-range check.
// It edits the D88_ part of Bar_Options_Sheet_Copy, clears the view area
// and is rebuilt from scratch by its dialog after every event. With "Der
// Stab soll bemessen werden" off the page stays empty. The staircase does
// not show it; the stand-alone option sheet does.

void Bar_Options_Page_DIN1045(int area, int kind);
