#pragma once
// Profiles drawn on the screen: a table profile by name, an outline model or
// a round bar, filled at one uniform scale that fits the screen rectangle,
// optionally framed by rulers that show model coordinates.
//
// The picture maps a model point (y, z) to X = origin_x + (ref_y - y) scale,
// Y = origin_y + (z - ref_z) scale (truncated): y grows to the left, z
// downwards.  Module state: the colours, the ruler switch and the mapping of
// the last drawing, which the ruler callbacks read.  Single-threaded.

struct Outline_Model;
struct Profile_Table_Record;

// 0x40000000 for a colour: the default (nearest to RGB 129 157 186, 0 0 0,
// 237 228 203 and 168 137 57 respectively).
inline constexpr int kProfileDefaultColour = 0x40000000;

void Draw_Profile(const char* name, int x0, int y0, int x1, int y1);
// 0 for a null model, else the result of _Draw_Outline_Model.
int Draw_Outline_Model(Outline_Model* model, int x0, int y0, int x1, int y1);
// Converts and draws: the model's line count, or the conversion's result
// when nothing is drawn.  The profile record is left empty.
int _Draw_Outline_Model(Outline_Model* model, int x0, int y0, int x1, int y1);
void Draw_Round_Bar(const Profile_Table_Record* record, int x0, int y0, int x1, int y1);
void Set_Profile_Draw_Colours(int fill, int line, int rulers, int ruler_1, int ruler_2);
// The current colours and ruler switch (any pointer may be null).
void Get_Profile_Draw_Colours(int* fill, int* line, int* rulers, int* ruler_1, int* ruler_2);

// The mapping of the last drawing, handed to the rulers.
int Ruler_Model_To_Screen_X(float y);
int Ruler_Model_To_Screen_Y(float z);
double Ruler_Screen_To_Model_X(int x);
double Ruler_Screen_To_Model_Y(int y);
