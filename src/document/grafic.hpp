#pragma once
// Graphic blocks of result documents and the drawing state.
//
// A drawing is opened with a rectangle in drawing units, an x and a y scale
// (paper cm per drawing unit) and a rotation; every record carries paper
// centimetres.  The caller ends the block with the end record " -1".

#include <cstdio>

#include "common/colour.hpp"  // Lighten_RGB

struct UVD_Grafic_State {
  FILE* document;
  FILE* kept_document;
  double x_scale, y_scale;
  double smaller_scale, larger_scale;
  double standard_size;
  double rotation;
  double text_angle;
  double saved_rotation, saved_text_angle;
  int x_direction;  // 1 right, 3 left
  int y_direction;  // 0 up, 2 down
  int y_downward;
  double mirror_sum;
  double angle_sign;
  int dimension_end_flags;
  int stagger_toggle;
  int colour[3];
  double colour_percent;
  int colour2[3];
  double colour2_percent;
  int colour_number;
  int extended_codes;
  int fill_patterns;
  double extents[4];  // min x, min y, max x, max y (drawing units)
  int format_version;
  char sheet_name[16];
  // The second vector file (vector plot file).
  FILE* vp_stream;
  double vp_scale;
  int vp_pen, vp_line_type, vp_filling, vp_font;
  int vp_saved_pen, vp_saved_line_type, vp_saved_filling, vp_saved_font;
  int vp_point, vp_entity;
  int vp_colours;
};

extern UVD_Grafic_State Grafic_State;

struct Grafic_Title_Block {
  char line[6][80];
};

void Open_UVD_Grafic(FILE* doc, double x1, double y1, double x2, double y2, double x_scale,
                     double y_scale, double rotation, const Grafic_Title_Block* titles);
void Open_UVD_Grafic_Uniform(FILE* doc, double x1, double y1, double x2, double y2,
                             double scale, double rotation, const Grafic_Title_Block* titles);
void Open_UVD_Grafic_Plain(FILE* doc, double x1, double y1, double x2, double y2,
                           double x_scale, double y_scale);

void Set_Plot_Text_Angle(double angle);
double Get_Plot_Text_Angle();
void Plot_Group_Begin();
void Plot_Group_End();
void Set_Plot_Extended_Codes(int on);
int Get_Plot_Extended_Codes();
void Set_Plot_Fill_Patterns(int on);
void Plot_Fill_Pattern(int n);
void Plot_Code_61();
void Plot_Code_59();
void Plot_Code_60();
void Plot_Code_62_Fill(int colour, int pattern);
void Plot_Colour_Packed(int packed);
void Plot_Colour_RGB(int r, int g, int b);
void Set_Plot_Colour_Lightening(double percent);
void Plot_Colour2_Packed(int packed);
void Plot_Colour2_RGB(int r, int g, int b);
void Set_Plot_Colour2_Lightening(double percent);
int Lighter_Colour_Index(int packed, double percent);
int Darker_Colour_Index(int packed, double percent);
int Pack_RGB(int r, int g, int b);
void Unpack_RGB(int packed, int* r, int* g, int* b);
void Plot_Line_Type(int n);
// cos and sin of Grafic_State.rotation.
void Rotation_Cos_Sin(double* c, double* s);
void World_To_Paper(double x, double y, double* px, double* py);
void Paper_To_World_Length(double length, double* wx, double* wy);
void Reset_Drawn_Extents();
void Get_Drawn_Extents(double* min_x, double* min_y, double* max_x, double* max_y);
void Set_UVD_Format_Version(int version);
int Get_UVD_Format_Version();
void Switch_Plot_Document(FILE* stream);
void Restore_Plot_Document();
int Select_Standard_Scale(double paper_width, double paper_height, double width,
                          double height);
// The first standard scale denominator (5, 10, 25, 50, 75, 100, 125, ...,
// 1500, the scales Select_Standard_Scale chooses from) greater than the
// one given: 50 after 25 or after 43; 0 after 1500.
int Next_Standard_Scale(int denominator);

// Back to the start values of the program (test support).
void Reset_Grafic_State();
