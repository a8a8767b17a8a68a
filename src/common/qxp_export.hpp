#pragma once
// Export blocks of the desktop's exchange files.
//
// A block starts with its keyword line ("\n#QXP_...\n"). Inside stand export
// objects and marked parameter objects:
//   export object   "\n", the object header, the class word "%d\n" (class id,
//                   plus 0x10000000 when the object has a text), the
//                   parameter set, [the text as a text block and
//                   "#QXP_OBJECT_EOC"], [the class data and, for a class id
//                   other than 0, "\n#QXP_OBJECT_EOD\n"]
//   marked object   "\n<QXP\n", seven marker fields joined by "|", "\n", the
//                   parameter set
// Results are 1 for success and 0 for failure; objects are null on failure.

#include <cstdio>

#include "common/ptrarr.hpp"
#include "common/qxp_params.hpp"

inline constexpr int kQXP_Text_Bit = 0x10000000;

struct QXP_Export_Object;

// The operations of one class of object data.
struct QXP_Class_Descriptor {
  int class_id;
  void* (*create)(QXP_Export_Object* object);
  void (*destroy)(void* class_data, const QXP_Class_Descriptor* descriptor);
  void* (*read)(FILE* stream, QXP_Export_Object* object);
  int (*write)(FILE* stream, const void* class_data, const QXP_Class_Descriptor* descriptor);
};

// Class data of the built-in class 1: the set is written when bit 0 is set.
struct QXP_Class1_Data {
  int flags;
  QXP_Param_Set params;
};

struct QXP_Export_Object {
  QXP_Object_Header header;
  QXP_Param_Set params;
  const QXP_Class_Descriptor* cls;  // null: no class data of a known class
  void* class_data;                 // owned through cls
  char* text;                       // owned, or null
};

// What the class-record accessors hand out and take in.
struct QXP_Class1_Values {
  int ints[5];
  double doubles[8];
  const char* text;  // borrowed
};

struct QMTExport_Quantity {
  const char* name;
  const char* unit;
  int id;
};

struct Quantity_Table_Record {
  int version;  // 2
  int count;
  const QMTExport_Quantity* entries;
};

extern const Quantity_Table_Record Quantity_Table_RST;
extern const Quantity_Table_Record Quantity_Table_LMN;

// A marked parameter object. Marker field 0 is the type, 2 the ID, 6 the
// kind of result values (1, 3: table RST; 0, 2: table LMN); all -1 unset.
struct QMTExportParam_Obj {
  int marker[7];
  QXP_Param_Set params;
  int extra[3];
  const Quantity_Table_Record* table;  // replaces the kind's table when set
};

// The search key of Find_QMTExportParam_Obj.
struct QMTExportParam_Key {
  int id;
  int type;
};

const QXP_Class_Descriptor* QXP_Class1_Descriptor();

// Blocks: 1 "#QXP_HEADER", 2 "#QXP_EINWNCHW", 3 "#QXP_OBJECTS",
// 4 "#QXP_PARAM", any other number "#QXP_??????".
const char* QXP_Block_Key_Name(int k);
int Write_QXP_Block_Key(FILE* stream, int k);
int Seek_QXP_Block_Key(FILE* stream, int k, int from_start);

// Export objects. Class 1 gets the built-in descriptor (and new class data
// when none is given); any other class keeps the given data unowned.
QXP_Export_Object* New_QXP_Export_Object(int type, int id, int sub_id, const char* name,
                                         int class_id, void* class_data);
void Free_QXP_Export_Object(QXP_Export_Object* object);
int Write_QXP_Export_Object(FILE* stream, const QXP_Export_Object* object);
QXP_Export_Object* Read_QXP_Export_Object(FILE* stream);
int Set_QXP_Object_Text(QXP_Export_Object* object, const char* text);
const char* QXP_Object_Text(const QXP_Export_Object* object);

// The header object (type 2, id 1, "QMTExportObject_Header") with the
// current object's numbers and names.
QXP_Export_Object* Make_QMTExport_Header();
int Write_QMTExport_Header(FILE* stream, const QXP_Export_Object* object);
QXP_Export_Object* Read_QMTExport_Header(FILE* stream);
// The end object (type 1, sub-id -1, "End_Of_QMTExportBlock").
int Write_QMTExport_End(FILE* stream, int id);

int QXP_Object_Int(const QXP_Export_Object* object, int type, int i);
double QXP_Object_Double(const QXP_Export_Object* object, int type, int i);
const char* QXP_Object_String(const QXP_Export_Object* object, int type, int i);
int QXP_Object_Int2(const QXP_Export_Object* object);
// frame: origin (3) and three axis vectors (3 x 3).
int Get_QXP_Object_Frame(const QXP_Export_Object* object, double frame[12], int mode,
                         int transpose);
int Get_QXP_Object_Class_Data(const QXP_Export_Object* object, QXP_Class1_Values* record);
int Set_QXP_Object_Class_Data(QXP_Export_Object* object, const QXP_Class1_Values* record);

// Marked parameter objects.
QMTExportParam_Obj* New_QMTExportParam_Obj();
void Reset_QMTExportParam_Obj(QMTExportParam_Obj* object);
void Init_QMTExportParam_Obj(QMTExportParam_Obj* object);
void Delete_QMTExportParam_Obj(QMTExportParam_Obj* object);
int Resize_QMTExportParam_Obj(QMTExportParam_Obj* object, int n_int, int n_double, int n_string);
int Free_QMTExportParam_Obj_Params(QMTExportParam_Obj* object);
int QMTExportParam_Obj_Int(const QMTExportParam_Obj* object, int i);
double QMTExportParam_Obj_Double(const QMTExportParam_Obj* object, int i);
const char* QMTExportParam_Obj_String(const QMTExportParam_Obj* object, int i);

int Write_QXP_Marker_Key(FILE* stream);
int Write_QXP_Marker(FILE* stream, const int marker[7]);
// The marker line: numbers each followed by "|" or, early, a newline.
int Read_QXP_Marker(FILE* stream, int marker[7]);
int Seek_QXP_Marker_Key(FILE* stream, int from_start);
int QXP_Marker_Field(const int* marker, int i);
int QXP_Marker_Matches(const int* marker, const int* filter);
int Write_QMTExportParam_Obj(FILE* stream, const QMTExportParam_Obj* object);
// The next marked object from the position whose marker matches the filter
// (null: any).
int Read_QMTExportParam_Obj(FILE* stream, const int* filter, QMTExportParam_Obj* object);
// The first object of the list with marker type key->type and ID key->id.
QMTExportParam_Obj* Find_QMTExportParam_Obj(const QMTExportParam_Key* key,
                                            const PtrArr* container);
QMTExportParam_Obj* Find_QMTExportParam_Obj_By(int type, int id, const PtrArr* container);

const Quantity_Table_Record* QMTExport_Quantity_Table(int kind);
const Quantity_Table_Record* QMTExportParam_Obj_Quantity_Table(const QMTExportParam_Obj* object);
int Quantity_Index(const Quantity_Table_Record* table, int id);
const QMTExport_Quantity* Quantity_Entry(const Quantity_Table_Record* table, int id);
// values[i]: the set's double at the table index of ids[i] (0.0 when the
// table lacks it), or double i without ids.
int Get_QMTExportParam_Values(const QMTExportParam_Obj* object, const int* ids, int n,
                              double* values);
double QMTExportParam_Obj_Kmod(const QMTExportParam_Obj* object);
int QMTExportParam_Obj_First_Int(const QMTExportParam_Obj* object);
