#pragma once
// Picture records of drawings, graphic block heads from a format, and the
// pixel size and type of a picture file from the desktop's
// picture-information tool.
//
// The document writers print through the fprintf entry of the window
// library's stdio table; they return 0, or -1 for a null document, a null
// file name or a failed write (what was written stays).

#include <cstdio>

// Writes one title part of a graphic head; non-zero on success.
using Grafic_Title_Fn = int (*)(FILE* stream, void* argument);

struct Grafic_Format {
  unsigned flags;  // written as "-999 flags" when not 0; 0x10000: the four further values
  Grafic_Title_Fn first_title;   // none: "0 0 0"
  Grafic_Title_Fn second_title;  // none: "0 0 0"
  int mode;
  double x1, x2, y1, y2;  // extents line
  double extra;           // after the extents for mode 3
  double further[4];      // before the extents with flag 0x10000
  void* writer_argument;  // handed to both title writers
};
extern const Grafic_Format Default_Grafic_Format;

// Flags: 0x10/0x20 write the resolution, 0x1 pair A, 0x2/0x4/0x8 pair B;
// 0x1000 embeds the file's bytes (the record names only its extension).
struct Picture_Format {
  unsigned flags;
  int resolution;
  double pair_a[2];
  double pair_b[2];
};
extern const Picture_Format Default_Picture_Format;

struct Picture_Info {
  char type_name[20];
  int width, height;
  int resolution;
  double size[2];
};
extern const Picture_Info Default_Picture_Info;

// "\n\n#SHOWGRAFIC\n", the title parts, mode, extents; a null format is
// the default one.
int Write_Grafic_Head(FILE* doc, const Grafic_Format* format);
// The end record and an empty line.
int Write_Grafic_End(FILE* doc);
// Record 75 at (x, y) in paper cm; a null format is the default one.
int Write_Picture_Record(FILE* doc, double x, double y, const char* file,
                         const Picture_Format* format);

// The information file of a picture: 1 on success, 0 otherwise.  A null
// info writes the defaults.
int Write_Picture_Info(FILE* stream, const Picture_Info* info);
// 1 when the whole file was read; info holds the defaults first.
int Read_Picture_Info(FILE* stream, Picture_Info* info);

// Name of the tool in the program folder (EXEC).
inline constexpr const char* kPicture_Info_Tool = "PicInfo.exe";
// Runs the tool on the file and reads what it wrote into a temporary file
// (removed in every case): 1, or 0 with info at its defaults (or partly
// read) when there is no tool or no complete information.
int Get_Picture_Info(const char* file, Picture_Info* info);
