#pragma once
// The program-hints page: how many of the four program hints the user
// switched off, and a button that switches all of them on again. A page
// builder of the grid cell kit for a grid dialog's draw callback; the
// caller keeps the switches (1 shown, 0 switched off).

inline constexpr int kProgram_Hint_Count = 4;

void Grid_Program_Hints_Page(int area, int* switches, int width);
