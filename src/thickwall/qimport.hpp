#pragma once
// Sections imported from the cross-section program SELMIT.
//
// The store: one list of imported sections for the run, each holding the
// complete exchange file that the converter returned as its text; the list
// is saved to and loaded from the conversion file (work-file prefix,
// optional position number, extension ".TVS").
//
// The exchange: the geometry of a section, or the text of an earlier import,
// is written to the exchange file (work-file prefix + "XPRT.TMP"), the
// converter is started on it and waited for, and the file it leaves is read
// back into a record.
//
// The content: single values, the wall-line model, the outline polygons and
// the picture preview read from a record's text.  Each model is kept for one
// record at a time, identified by the record's serial number.
//
// Texts are code page 850; « and » are the bytes 0xAE and 0xAF.  All state is
// module-global and single-threaded.

#include <cstdint>

inline constexpr int kQImportNameLength = 24;

struct QImport_Section {
  std::int32_t kind;         // first number of the OBJECT line; 1 thin-walled, 0 empty
  std::int32_t text_length;  // bytes of text including its zero byte; 0 without text
  std::int32_t use_count;
  std::int32_t print_mark;
  char name[kQImportNameLength + 1];  // 24 characters (blank-padded), empty in an empty record
  char* text;                         // owned; null when empty
  QImport_Section* prev;
  QImport_Section* next;
  std::uint32_t serial;  // renewed whenever the record's text changes
};

// ---------------------------------------------------------------------------
// Store and conversion file.

QImport_Section* New_QImport_Section();
void Delete_QImport_Section(QImport_Section* record);
QImport_Section* Copy_QImport_Section(const QImport_Section* record);
void Remove_Unused_QImport_Sections();
QImport_Section* Add_QImport_Use(QImport_Section* record, int n);
// 0 when kind, text_length, name and text are equal, else 1.
int Compare_QImport_Sections(const QImport_Section* a, const QImport_Section* b);
// The first other equal record takes over the use count and the record is
// deleted; the record itself when there is none.
QImport_Section* Merge_QImport_Section(QImport_Section* record);
int Get_QImport_Kind(const QImport_Section* record);
const char* Get_QImport_Name(const QImport_Section* record);
int Count_QImport_Sections();
int Get_QImport_Position(const QImport_Section* record);  // from 1; 0 when not listed
QImport_Section* Get_QImport_Section(int n);               // from 1
void Clear_QImport_Print_Marks();
void Mark_QImport_For_Print(QImport_Section* record);
// Renames the record (24 characters, cut or blank-padded) and overwrites the
// name field after the OBJECT line of its text; 1 when the text changed.
int Rename_QImport_Section(QImport_Section* record, const char* name);
const char* Set_Conversion_Extension(const char* text);
// n >= 0 is appended to the prefix; -1 for none.  The file is replaced only
// once the new one is completely written; an empty list removes it.
void Write_Conversion_File(int n);
// Replaces the list by the records of the file, up to a damaged block.
void Read_Conversion_File(int n);
// The conversion file's name for n (static buffer), null when too long.
const char* Conversion_File_Name(int n);

// ---------------------------------------------------------------------------
// Exchange file and converter.

struct QImport_Writer {
  const char* name;  // null: the desktop's current object, else "QImport"
  std::int32_t object_number;
  std::int32_t node_count;
  std::int32_t line_count;
  int (*node)(int index, std::int32_t* number, double* y, double* z, void* user);
  int (*line)(int index, std::int32_t* number, std::int32_t* node_a, std::int32_t* node_e,
              double* thickness, void* user);
  void* user;
};

struct QImport_Model_Node {
  std::int32_t number;
  double y, z;
};

struct QImport_Model_Line {
  std::int32_t number;
  std::int32_t node_a, node_e;
  std::int32_t kind;
  double t_a, t_e, rise, cut_a, cut_e;
  double round_a_left, round_a_right, round_e_left, round_e_right;
};

struct QImport_Values {
  std::int32_t count;
  double values[10];
};

struct QImport_Model_Writer {
  const char* name;
  std::int32_t object_number;
  std::int32_t node_count;
  std::int32_t line_count;
  int (*node)(int index, QImport_Model_Node* out, void* user);
  int (*line)(int index, QImport_Model_Line* out, void* user);
  int (*values)(QImport_Values* out, void* user);  // null: no values line
  void* user;
};

struct QImport_Model {
  const char* name;
  std::int32_t object_number;
  std::int32_t node_count;
  std::int32_t line_count;
  const QImport_Model_Node* nodes;
  const QImport_Model_Line* lines;
  const QImport_Values* values;  // null: none
};

void Enable_SELMIT_Import();
int Is_SELMIT_Installed();
int Check_SELMIT_Installation();
const char* Set_Exchange_File_Name(const char* text);
const char* Set_Calling_Program_Name(const char* text);
// The exchange file's name (static buffer), null when too long.
const char* Exchange_File_Name();
QImport_Section* Write_QImport_File(const QImport_Writer* writer);
QImport_Section* Write_QImport_Model_File(const QImport_Model_Writer* writer);
QImport_Section* Export_QImport_Model(const QImport_Model* model);
void Read_QImport_File(QImport_Section* record);
// mode: the kinds the converter accepts (bit 0 thin-walled, bit 1
// thick-walled).  The record with the result, the given record when the
// converter left no file, null when SELMIT is not available.
QImport_Section* Run_SELMIT_Converter(int mode, QImport_Section* record);
// Forgets the tested installation state (tests).
void Reset_SELMIT_State();

// ---------------------------------------------------------------------------
// Content of a record's text.

int Get_QImport_Value(const QImport_Section* record, const char* key, double* out);
int Find_QImport_Line(const QImport_Section* record, const char* keyword, std::int32_t* out);
// A copy of the line at the cursor without its line end (valid until the
// next call), null at the end.
const char* Next_QImport_Line();
int Build_QImport_Line_Model(const QImport_Section* record);
int Get_QImport_Line_Sides(const QImport_Section* record, int i);
int Get_QImport_Line_Side_Normal(const QImport_Section* record, int i, int side, int unused,
                                 double out[3]);
int Get_QImport_Line_Side_Point(const QImport_Section* record, int i, int side, int unused,
                                std::int32_t* count, double point[3], double direction[3]);
int Build_QImport_Polygons(const QImport_Section* record);
int Get_QImport_Polygon_Vertex_Count(const QImport_Section* record, int p);
int Get_QImport_Polygon_Edge_Normal(const QImport_Section* record, int p, int j, int unused,
                                    double out[3]);
int Get_QImport_Polygon_Vertex(const QImport_Section* record, int p, int j, int unused,
                               std::int32_t* kind, double point[3], double direction[3]);
void Draw_QImport_Picture(const QImport_Section* record, int x1, int y1, int x2, int y2,
                          int margin, int kind_filter);
// Frees the kept models (also called when their record is deleted or changed).
void Drop_QImport_Models(std::uint32_t serial);
