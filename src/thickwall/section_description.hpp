#pragma once
// Imported sections described in a result document: a thin-walled section
// with a picture of its walls and the tables of its points and wall lines
// (first form), or with its dimensions, a picture from its outline and its
// section values (second form); a thick-walled section by the table of its
// section values.  Written in the document format of the result-document
// writer; texts code page 850 with the document's inline markup.
//
// Flags: 0x1 the second form for thin-walled sections, 0x2 the shear-centre
// line and further values (second form), 0x4 no heading, 0x8 dimensions in
// mm (second form).

#include <cstdio>

struct QImport_Section;

// Paper frame of the first form for a section of width w and height h (cm):
// the margin m with (w + m)(h + m) = 1.5 w h, the paper size W x H (cm) and
// the left margin of the tables beside the picture.
struct QImport_Frame {
  double m, w, h;  // margin and the framed width and height w + m, h + m
  double W, H;
  double margin;
};
QImport_Frame QImport_Picture_Frame(double w, double h);

void Write_Marked_QImport_Sections(std::FILE* stream, int flags);
void Write_Marked_QImport_Sections_Plain(std::FILE* stream);
void Describe_QImport_Section(std::FILE* stream, const QImport_Section* record);
void Describe_QImport_Section_Flags(std::FILE* stream, const QImport_Section* record, int flags);
void Write_QImport_Thin_Description(std::FILE* stream, const QImport_Section* record, int flags);
void Write_QImport_Model_Description(std::FILE* stream, const QImport_Section* record, int flags);
void Write_QImport_Thick_Description(std::FILE* stream, const QImport_Section* record);
// A labelled arrow from (x0, z0) towards (x1, z1), half as long as the
// nearest distance to the frame allows; scale maps to paper, size is the
// section length per paper unit.
void Write_Axis_Arrow(std::FILE* stream, double x0, double z0, double x1, double z1, const char* label,
                      double x_lo, double x_hi, double z_lo, double z_hi, double scale, double size);
void Set_QImport_Picture_Factor(int value);
