#pragma once
// Button cells of the grid cell kit and the hover records the kit's tracker
// paints: picture buttons, picture radio buttons and check boxes, the
// ready-made buttons of load dialogs, hover picture buttons, text buttons
// and hover texts.
//
// Placement codes: hmode 1 means x is the right edge, 4 the centre, else
// the left edge; vmode 2 means y is the bottom edge, 4 the centre, else the
// top edge. Sizes convert to pixels by truncation. A target is the caller's
// int that receives the value on a click. The texts and picture names of
// hover records are not copied: they must live as long as the page.
//
// Hover picture buttons, text buttons and hover texts build nothing while
// the tracker is not installed (no registration on the kit's stack).

// Grid_Last_Cell_Rect: (x1, y1)-(x2, y2) and the active value.
void Grid_Add_Picture_Button(int area, double x, double y, double height, double width, int vmode,
                             int hmode, const char* picture, const char* inactive_picture,
                             int transparent, int value, int* target, int active);
// Return the active int's value.
int Grid_Add_Picture_Radio(int area, double x, double y, int own_value, int* bound,
                           const char* selected, const char* not_selected,
                           const char* selected_inactive, const char* not_selected_inactive,
                           int* active);
int Grid_Add_Picture_Check(int area, double x, double y, int* state, const char* on,
                           const char* off, const char* on_inactive, const char* off_inactive,
                           int* active);

// The ready-made buttons of load dialogs, in the kit's current area.
// Width of the text cell, or the (negative) area handle without an area.
int Grid_Add_Delete_Loads_Button(int x, int y, const char* hover_text, int value, int* target,
                                 int* active);
// caption: "Lagergrößen importieren aus " when null, cut to 99 characters;
// the logo of the desktop's programs when *active, else "KX-". Active only
// while the internal-force selection tool is installed. Width used (75
// without an area).
int Grid_Add_Component_Import_Button(int x, int y, const char* caption, int value, int* target,
                                     int* active);
// text: the file kind ("Lastkollektive importieren aus" when null), cut to
// fit the label. Width used (54 without an area).
int Grid_Add_File_Import_Button(int x, int y, const char* text, int value, int* target,
                                int* active);
void Grid_Add_Explorer_Button(int x, int y, int value, int* target, int* active);

void Grid_Add_Hover_Picture_Button(int area, double x, double y, double height, double width,
                                   int vmode, int hmode, const char* picture,
                                   const char* inactive_picture, const char* hover_picture,
                                   const char* hover_inactive_picture, int transparent, int value,
                                   int* target, int active);
// Height 18; the frame spans width - 1 pixels, the registered rectangle one
// pixel less. The further int is not used.
void Grid_Add_Text_Button(int area, double x, double y, double width, int vmode, int hmode,
                          int label_colour, int frame_colour, int unused, const char* label,
                          int value, int* target, int active);
void Grid_Add_Picture_Text_Button(int area, double x, double y, double width, int vmode, int hmode,
                                  const char* label, int value, int* target, int active);

// A hint box for the last cell built: lines end at a newline or after 99
// characters, five lines at most. placement 0: above the cell, else below;
// horizontal mode 3: the box ends at the cell's centre, else it starts there.
void Grid_Set_Hover_Text(const char* text, int placement, int horizontal_mode);
