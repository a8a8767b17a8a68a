/*
 * Writes and reads the text form of export objects and of marked parameter objects, and looks up
 * values in them. An export object goes out as header, class word, parameter set, optional text
 * and optional class data, and the reader takes the parts in that same order. Class-specific data
 * is handled through a descriptor of function pointers, of which class 1 is the one defined here.
 * Marked parameter objects carry seven integers for filtering, and the last of these selects the
 * quantity table that maps quantity ids to positions among the stored doubles.
 */
#include "common/qxp_export.hpp"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text_blocks.hpp"
#include "host/desktop.h"

namespace {

// Class 1 ----------------------------------------------------------------------

void* Class1_Create(QXP_Export_Object*) {
  // The zeroed record has flags 0, so a new object writes just its flags line until values are
  // set.
  auto* data = static_cast<QXP_Class1_Data*>(MEM_CALLOC(1, sizeof(QXP_Class1_Data)));
  if (data) Init_QXP_Param_Set(&data->params);
  return data;
}

void Class1_Destroy(void* class_data, const QXP_Class_Descriptor*) {
  auto* data = static_cast<QXP_Class1_Data*>(class_data);
  if (data == nullptr) return;
  Free_QXP_Param_Set(&data->params);
  MEM_FREE(data);
}

// Bit 0 of the flags tells whether a parameter set follows in the stream, mirroring Class1_Write.
// If either part fails, the half-filled record is destroyed and null is returned.
void* Class1_Read(FILE* stream, QXP_Export_Object* object) {
  auto* data = static_cast<QXP_Class1_Data*>(Class1_Create(object));
  if (data == nullptr) return nullptr;
  if (std::fscanf(stream, " %d", &data->flags) != 1 ||
      ((data->flags & 1) && !Read_QXP_Param_Set(stream, 0, 0, 0, &data->params, 1))) {
    Class1_Destroy(data, nullptr);
    return nullptr;
  }
  return data;
}

int Class1_Write(FILE* stream, const void* class_data, const QXP_Class_Descriptor*) {
  const auto* data = static_cast<const QXP_Class1_Data*>(class_data);
  if (data == nullptr) return 0;
  if (std::fprintf(stream, "%d\n", data->flags) < 0) return 0;
  if (data->flags & 1) return Write_QXP_Param_Set(stream, &data->params);
  return 1;
}

const QXP_Class_Descriptor kClass1 = {1, Class1_Create, Class1_Destroy, Class1_Read, Class1_Write};

// A class is recognised by the address of its descriptor, not by class_id, so only objects whose
// cls points at kClass1 yield data.
QXP_Class1_Data* Class1_Of(const QXP_Export_Object* object) {
  if (object == nullptr || object->cls != &kClass1) return nullptr;
  return static_cast<QXP_Class1_Data*>(object->class_data);
}

// The zeroed block leaves cls, class_data and text null, which lets Free_QXP_Export_Object clean
// up an object at any stage of its construction.
QXP_Export_Object* Empty_Object() {
  auto* object = static_cast<QXP_Export_Object*>(MEM_CALLOC(1, sizeof(QXP_Export_Object)));
  if (object == nullptr) return nullptr;
  Init_QXP_Object_Header(&object->header);
  Init_QXP_Param_Set(&object->params);
  return object;
}

// Quantity tables -------------------------------------------------------------
// Unit byte 0x89 is the viewer font's per mille sign; 0xC1 and 0xD3 its
// index letters.

const QMTExport_Quantity kRST[13] = {
    {"ur", "mm", 12},     {"us", "mm", 13},     {"ut", "mm", 14},     {"vr", "\x89", 15},
    {"vs", "\x89", 16},   {"vt", "\x89", 17},   {"APr", "kN", 18},    {"APs", "kN", 19},
    {"APt", "kN", 20},    {"AMr", "kN/m", 21},  {"AMs", "kN/m", 22},  {"AMt", "kN/m", 23},
    {"kmod", "-", 24},
};
const QMTExport_Quantity kLMN[13] = {
    {"ul", "mm", 0},      {"um", "mm", 1},       {"un", "mm", 2},       {"vl", "\x89", 3},
    {"vm", "\x89", 4},    {"vn", "\x89", 5},     {"N", "kN", 6},        {"V\xC1", "kN", 7},
    {"V\xD3", "kN", 8},   {"T", "kN/m", 9},      {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11},
    {"kmod", "-", 24},
};

// A null object gives -1, a kind that has no quantity table.
int Kind_Of(const QMTExportParam_Obj* object) { return object ? object->marker[6] : -1; }

}  // namespace

// The position of an entry in its table is also the index of its value among the object's doubles,
// so entries must not be reordered. Id 18 sits at position 6 of the RST table, and id 24 at
// position 12 of both tables.
const Quantity_Table_Record Quantity_Table_RST = {2, 13, kRST};
const Quantity_Table_Record Quantity_Table_LMN = {2, 13, kLMN};

const QXP_Class_Descriptor* QXP_Class1_Descriptor() { return &kClass1; }

// Blocks ------------------------------------------------------------------------

const char* QXP_Block_Key_Name(int k) {
  switch (k) {
    case 1: return "#QXP_HEADER";
    case 2: return "#QXP_EINWNCHW";
    case 3: return "#QXP_OBJECTS";
    case 4: return "#QXP_PARAM";
    default: return "#QXP_??????";
  }
}

int Write_QXP_Block_Key(FILE* stream, int k) {
  if (stream == nullptr) return 0;
  // The leading newline puts the key on a line of its own even when the preceding output did not
  // end its line.
  return std::fprintf(stream, "\n%s\n", QXP_Block_Key_Name(k)) < 0 ? 0 : 1;
}

int Seek_QXP_Block_Key(FILE* stream, int k, int from_start) {
  return Seek_Keyword_Line(stream, QXP_Block_Key_Name(k), from_start);
}

// Export objects ------------------------------------------------------------------

QXP_Export_Object* New_QXP_Export_Object(int type, int id, int sub_id, const char* name,
                                         int class_id, void* class_data) {
  QXP_Export_Object* object = Empty_Object();
  if (object == nullptr) return nullptr;
  // Until this succeeds class_data is not attached, so after a null result the caller still owns
  // what it passed in.
  if (!Set_QXP_Object_Header(type, id, sub_id, name, &object->header)) {
    Free_QXP_Export_Object(object);
    return nullptr;
  }
  if (class_id == 1) {
    object->cls = &kClass1;
    // From here the object owns the record and Class1_Destroy will release it, so a record passed
    // in must be a QXP_Class1_Data allocated to match MEM_FREE.
    object->class_data = class_data ? class_data : kClass1.create(object);
    if (object->class_data == nullptr) {
      Free_QXP_Export_Object(object);
      return nullptr;
    }
  } else {
    // Without a descriptor the pointer is merely kept: Free_QXP_Export_Object does not release it
    // and Write_QXP_Export_Object does not write it.
    object->class_data = class_data;
  }
  return object;
}

void Free_QXP_Export_Object(QXP_Export_Object* object) {
  if (object == nullptr) return;
  // The descriptor's destroy function has to run while the object still exists, as both the data
  // pointer and the descriptor are read from it.
  if (object->cls && object->cls->destroy) object->cls->destroy(object->class_data, object->cls);
  Free_QXP_Object_Header(&object->header);
  Free_QXP_Param_Set(&object->params);
  MEM_FREE(object->text);
  MEM_FREE(object);
}

int Write_QXP_Export_Object(FILE* stream, const QXP_Export_Object* object) {
  if (stream == nullptr || object == nullptr) return 0;
  bool ok = std::fputc('\n', stream) != EOF;
  // Each write stands to the left of && ok, so the later parts are still attempted after an error
  // and the result reports whether all of them succeeded.
  ok = Write_QXP_Object_Header(stream, &object->header) && ok;
  // One integer carries both the class id and the text bit. Class 1 without text is written as 1,
  // and an object with neither class nor text as 0.
  int word = object->cls ? object->cls->class_id : 0;
  if (object->text) word |= kQXP_Text_Bit;
  ok = std::fprintf(stream, "%d\n", word) >= 0 && ok;
  ok = Write_QXP_Param_Set(stream, &object->params) && ok;
  if (object->text) {
    ok = Write_Text_Block(stream, object->text) == 0 && ok;
    ok = std::fprintf(stream, "#QXP_OBJECT_EOC\n") >= 0 && ok;
  }
  if (object->cls) {
    if (object->cls->write) ok = object->cls->write(stream, object->class_data, object->cls) && ok;
    // The end marker lets a reader skip class data it does not understand, so it is written for
    // each non-zero class id.
    if (object->cls->class_id != 0)
      ok = std::fprintf(stream, "\n%s\n", "#QXP_OBJECT_EOD") >= 0 && ok;
  }
  return ok ? 1 : 0;
}

QXP_Export_Object* Read_QXP_Export_Object(FILE* stream) {
  if (stream == nullptr) return nullptr;
  QXP_Export_Object* object = Empty_Object();
  if (object == nullptr) return nullptr;
  int word = 0;
  // The short-circuit keeps the reading order: header, then class word, then parameter set. A
  // failure in any of them discards the whole object.
  if (!Read_QXP_Object_Header(stream, &object->header) || std::fscanf(stream, " %d", &word) != 1 ||
      !Read_QXP_Param_Set(stream, 0, 0, 0, &object->params, 1)) {
    Free_QXP_Export_Object(object);
    return nullptr;
  }
  if (word & kQXP_Text_Bit) {
    // The bit is removed so that the tests below compare the bare class id.
    word &= ~kQXP_Text_Bit;
    object->text = Read_Text_Block(stream);
    // An empty text is written as an empty block: it is a text all the same.
    if (object->text == nullptr) object->text = MEM_STRDUP("");
    Seek_Keyword_Line(stream, "#QXP_OBJECT_EOC", 0);
  }
  if (word == 1) {
    object->cls = &kClass1;
    // A null result here does not reject the object; it is returned with its header and
    // parameters, and Get_QXP_Object_Class_Data then reports 0 for it.
    object->class_data = kClass1.read(stream, object);
    Seek_Keyword_Line(stream, "#QXP_OBJECT_EOD", 0);
  } else if (word != 0) {
    // For an unknown class the data is skipped up to its end marker, leaving the stream ready for
    // the next object. The object is returned with cls null.
    Seek_Keyword_Line(stream, "#QXP_OBJECT_EOD", 0);
  }
  return object;
}

int Set_QXP_Object_Text(QXP_Export_Object* object, const char* text) {
  if (object == nullptr) return 0;
  // The old text is released before the copy is made, so if the copy fails the object is left with
  // no text.
  MEM_FREE(object->text);
  object->text = nullptr;
  // Null and empty text both just remove the text and count as success, so the text bit will not
  // be written.
  if (text == nullptr || text[0] == '\0') return 1;
  object->text = MEM_STRDUP(text);
  return object->text ? 1 : 0;
}

const char* QXP_Object_Text(const QXP_Export_Object* object) {
  return object ? object->text : nullptr;
}

QXP_Export_Object* Make_QMTExport_Header() {
  QXP_Export_Object* object = New_QXP_Export_Object(2, 1, 0, "QMTExportObject_Header", 0, nullptr);
  if (object == nullptr) return nullptr;
  const int ints[3] = {1, CurOb_Application_Number(), CurOb_Object_Id()};
  const char* strings[6] = {CurOb_Filername(),    CurOb_Basicname(),     CurOb_Suffixname(),
                            CurOb_Programname(), CurOb_Programstring(), CurOb_Versionstring()};
  // These counts, 3 integers and 6 strings, are the layout that Read_QMTExport_Header sets after
  // reading.
  if (!Set_QXP_Param_Values(&object->params, ints, nullptr, 3, nullptr, nullptr, nullptr, 0,
                            nullptr, strings, nullptr, 6, nullptr)) {
    Free_QXP_Export_Object(object);
    return nullptr;
  }
  return object;
}

// A null object means that a header is built from the current program data, written and freed
// again; otherwise the caller's object is written and stays the caller's.
int Write_QMTExport_Header(FILE* stream, const QXP_Export_Object* object) {
  if (object) return Write_QXP_Export_Object(stream, object);
  QXP_Export_Object* made = Make_QMTExport_Header();
  int ok = made ? Write_QXP_Export_Object(stream, made) : 0;
  Free_QXP_Export_Object(made);
  return ok;
}

QXP_Export_Object* Read_QMTExport_Header(FILE* stream) {
  QXP_Export_Object* object = Read_QXP_Export_Object(stream);
  if (object == nullptr) return nullptr;
  // Only type 2 counts as a header. Resizing to 3 integers, no doubles and 6 strings gives callers
  // the same layout whatever counts the stream held.
  if (object->header.type != 2 || !Resize_QXP_Param_Set(&object->params, 3, 0, 6)) {
    Free_QXP_Export_Object(object);
    return nullptr;
  }
  return object;
}

int Write_QMTExport_End(FILE* stream, int id) {
  // The end object is built on the first call and kept for later ones, which is why its id is set
  // again before each write.
  static QXP_Export_Object* end = nullptr;
  if (end == nullptr) end = New_QXP_Export_Object(1, id, -1, "End_Of_QMTExportBlock", 0, nullptr);
  if (end == nullptr) return 0;
  end->header.id = id;
  return Write_QXP_Export_Object(stream, end);
}

// Yields 0 unless the type matches and class data is present, yet the value itself comes from the
// object's own parameter set, not from the class data.
int QXP_Object_Int(const QXP_Export_Object* object, int type, int i) {
  if (object == nullptr || object->class_data == nullptr || object->header.type != type) return 0;
  return QXP_Param_Int(&object->params, i);
}

double QXP_Object_Double(const QXP_Export_Object* object, int type, int i) {
  if (object == nullptr || object->class_data == nullptr || object->header.type != type) return 0.0;
  return QXP_Param_Double(&object->params, i);
}

const char* QXP_Object_String(const QXP_Export_Object* object, int type, int i) {
  if (object == nullptr || object->class_data == nullptr || object->header.type != type) return "";
  return QXP_Param_String(&object->params, i);
}

int QXP_Object_Int2(const QXP_Export_Object* object) {
  if (object == nullptr || (object->header.type != 3 && object->header.type != 4)) return 0;
  return QXP_Param_Int(&object->params, 2);
}

// The frame holds an origin in elements 0 to 2 and three axis vectors in 3 to 11. It starts as
// zero origin and unit axes, and types other than 3 and 4 return 1 with those defaults, so a
// result of 1 does not prove that a frame was stored. Type 4 keeps its twelve numbers from double
// 0 on; type 3 has the origin at 1 to 3, the axes at 4 to 12 and an angle in radians at 13.
int Get_QXP_Object_Frame(const QXP_Export_Object* object, double frame[12], int mode,
                         int transpose) {
  if (frame == nullptr) return 0;
  static constexpr double kDefault[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(frame, kDefault, sizeof kDefault);
  if (object == nullptr) return 0;
  const QXP_Param_Set* p = &object->params;
  if (object->header.type == 3) {
    for (int k = 0; k < 3; ++k) frame[k] = QXP_Param_Double(p, 1 + k);
    double angle = QXP_Param_Double(p, 13);
    // Tiny angles are ignored so that the axes keep their exact values instead of picking up
    // rounding from the sine and cosine.
    bool turned = std::fabs(angle) > 1e-10;
    double c = std::cos(angle), s = std::sin(angle);
    // Mode 2 ignores the stored axes and turns the unit axes by the angle, mode 1 turns the stored
    // axes, and other modes return the stored axes unturned.
    if (mode != 2) {
      for (int k = 0; k < 9; ++k) frame[3 + k] = QXP_Param_Double(p, 4 + k);
      if (mode == 1 && turned)
        for (int a = 0; a < 3; ++a) {
          double* v = frame + 3 + 3 * a;
          // Both components are copied first because the second assignment still needs the old y.
          // A quarter turn takes (0, 1, 0) to (0, 0, 1), the same vector that mode 2 sets
          // directly.
          double y = v[1], z = v[2];
          v[1] = c * y - s * z;
          v[2] = s * y + c * z;
        }
    } else if (turned) {
      frame[6] = 0, frame[7] = c, frame[8] = s;
      frame[9] = 0, frame[10] = -s, frame[11] = c;
    }
  } else if (object->header.type == 4) {
    for (int k = 0; k < 12; ++k) frame[k] = QXP_Param_Double(p, k);
  }
  if (transpose == 1) {
    // Swapping the three off-diagonal pairs transposes the 3 by 3 axis block in place; the origin
    // is left alone.
    double* a = frame + 3;
    std::swap(a[1], a[3]);
    std::swap(a[2], a[6]);
    std::swap(a[5], a[7]);
  }
  return 1;
}

int Get_QXP_Object_Class_Data(const QXP_Export_Object* object, QXP_Class1_Values* record) {
  // Clearing the record first gives the caller defined values on every path. The result 1 tells
  // only that class data exists: the record stays at its defaults unless the object is of type 3
  // with flag bit 0 set.
  if (record) *record = QXP_Class1_Values{};
  if (object == nullptr || object->class_data == nullptr) return 0;
  const QXP_Class1_Data* data = Class1_Of(object);
  if (record && data && object->header.type == 3 && (data->flags & 1)) {
    for (int i = 0; i < 5; ++i) record->ints[i] = QXP_Param_Int(&data->params, i);
    for (int i = 0; i < 8; ++i) record->doubles[i] = QXP_Param_Double(&data->params, i);
    record->text = QXP_Param_String(&data->params, 0);
  }
  return 1;
}

int Set_QXP_Object_Class_Data(QXP_Export_Object* object, const QXP_Class1_Values* record) {
  QXP_Class1_Data* data = Class1_Of(object);
  // Class1_Of returns null for a null object, so the header is read only when the object exists.
  if (data == nullptr || object->header.type != 3) return 0;
  static constexpr QXP_Class1_Values kZero{};
  const QXP_Class1_Values* values = record ? record : &kZero;
  // A null record clears bit 0 and overwrites the values with the defaults; Class1_Write then
  // leaves the parameter set out.
  if (record)
    data->flags |= 1;
  else
    data->flags &= ~1;
  const char* strings[1] = {values->text};
  return Set_QXP_Param_Values(&data->params, values->ints, nullptr, 5, nullptr, values->doubles,
                              nullptr, 8, nullptr, strings, nullptr, 1, nullptr);
}

// Marked parameter objects ------------------------------------------------------

void Init_QMTExportParam_Obj(QMTExportParam_Obj* object) {
  if (object == nullptr) return;
  // In a marker -1 stands for unset, and in a filter it matches anything, so a freshly initialised
  // marker used as a filter accepts every object.
  for (int& m : object->marker) m = -1;
  Init_QXP_Param_Set(&object->params);
}

void Reset_QMTExportParam_Obj(QMTExportParam_Obj* object) {
  if (object == nullptr) return;
  Init_QMTExportParam_Obj(object);
  for (int& e : object->extra) e = 0;
  object->table = nullptr;
}

QMTExportParam_Obj* New_QMTExportParam_Obj() {
  auto* object = static_cast<QMTExportParam_Obj*>(MEM_CALLOC(1, sizeof(QMTExportParam_Obj)));
  // Reset accepts null, so a failed allocation passes straight through as a null result.
  Reset_QMTExportParam_Obj(object);
  return object;
}

void Delete_QMTExportParam_Obj(QMTExportParam_Obj* object) {
  if (object == nullptr) return;
  // The table pointer is not released, because it is borrowed, for instance from one of the
  // constant quantity tables.
  Free_QXP_Param_Set(&object->params);
  MEM_FREE(object);
}

int Resize_QMTExportParam_Obj(QMTExportParam_Obj* object, int n_int, int n_double, int n_string) {
  return object ? Resize_QXP_Param_Set(&object->params, n_int, n_double, n_string) : 0;
}

int Free_QMTExportParam_Obj_Params(QMTExportParam_Obj* object) {
  return object ? Free_QXP_Param_Set(&object->params) : 0;
}

int QMTExportParam_Obj_Int(const QMTExportParam_Obj* object, int i) {
  return object ? QXP_Param_Int(&object->params, i) : 0;
}

double QMTExportParam_Obj_Double(const QMTExportParam_Obj* object, int i) {
  return object ? QXP_Param_Double(&object->params, i) : 0.0;
}

const char* QMTExportParam_Obj_String(const QMTExportParam_Obj* object, int i) {
  return object ? QXP_Param_String(&object->params, i) : "";
}

int Write_QXP_Marker_Key(FILE* stream) {
  if (stream == nullptr) return 0;
  return std::fprintf(stream, "\n%s\n", "<QXP") < 0 ? 0 : 1;
}

// Writes the seven fields on one line separated by bars, for example 4|0|17|0|0|0|2, which is the
// form Read_QXP_Marker takes apart.
int Write_QXP_Marker(FILE* stream, const int marker[7]) {
  if (stream == nullptr || marker == nullptr) return 0;
  bool ok = true;
  for (int i = 0; i < 7; ++i) ok = std::fprintf(stream, "%s%d", i ? "|" : "", marker[i]) >= 0 && ok;
  return (std::fputc('\n', stream) != EOF && ok) ? 1 : 0;
}

// Fields are preset to -1 and a line may end early: 4|0|17 gives 4, 0, 17 and four times -1. A
// character other than a bar or newline makes the marker invalid, except after the seventh field,
// where the rest of the line is skipped.
int Read_QXP_Marker(FILE* stream, int marker[7]) {
  if (marker == nullptr) return 0;
  for (int i = 0; i < 7; ++i) marker[i] = -1;
  if (stream == nullptr) return 0;
  for (int i = 0; i < 7; ++i) {
    int value;
    char after;
    if (std::fscanf(stream, "%d%c", &value, &after) != 2) return 0;
    marker[i] = value;
    if (after == '\n') return 1;
    if (after != '|') {
      if (i < 6) return 0;
      Skip_Rest_Of_Line(stream);
      return 1;
    }
  }
  // Reached when a bar follows the seventh field; further fields are ignored.
  Skip_Rest_Of_Line(stream);
  return 1;
}

int Seek_QXP_Marker_Key(FILE* stream, int from_start) {
  return Seek_Keyword_Line(stream, "<QXP", from_start);
}

int QXP_Marker_Field(const int* marker, int i) {
  if (marker == nullptr || i < 0 || i > 6) return 0;
  return marker[i];
}

// Fields set to -1 in the filter are passed over and the others must be equal. A filter with 4 in
// field 0, 17 in field 2 and -1 elsewhere accepts any marker that has those two values.
int QXP_Marker_Matches(const int* marker, const int* filter) {
  if (marker == nullptr) return 0;
  if (filter == nullptr) return 1;
  for (int i = 0; i < 7; ++i)
    if (filter[i] != -1 && filter[i] != marker[i]) return 0;
  return 1;
}

int Write_QMTExportParam_Obj(FILE* stream, const QMTExportParam_Obj* object) {
  if (stream == nullptr || object == nullptr) return 0;
  bool ok = Write_QXP_Marker_Key(stream);
  ok = Write_QXP_Marker(stream, object->marker) && ok;
  ok = Write_QXP_Param_Set(stream, &object->params) && ok;
  return ok ? 1 : 0;
}

int Read_QMTExportParam_Obj(FILE* stream, const int* filter, QMTExportParam_Obj* object) {
  if (stream == nullptr || object == nullptr) return 0;
  // The search runs forward from the current position, so repeated calls with one filter step
  // through the matching objects. The object's marker serves as the read buffer and therefore
  // changes even when a candidate is rejected or the search fails.
  for (;;) {
    if (!Seek_QXP_Marker_Key(stream, 0)) return 0;
    if (!Read_QXP_Marker(stream, object->marker)) return 0;
    if (filter == nullptr || QXP_Marker_Matches(object->marker, filter)) break;
  }
  // The old parameters are given up only once a match is found, so an unsuccessful search leaves
  // them in place.
  Free_QXP_Param_Set(&object->params);
  return Read_QXP_Param_Set(stream, 0, 0, 0, &object->params, 1);
}

// Compares marker fields 0 and 2 and returns the first match in container order. Null items are
// skipped, and a null container counts as empty.
QMTExportParam_Obj* Find_QMTExportParam_Obj_By(int type, int id, const PtrArr* container) {
  for (int i = 0; i < PtrArr_Count(container); ++i) {
    auto* object = static_cast<QMTExportParam_Obj*>(PtrArr_Get(container, i));
    if (object && object->marker[0] == type && object->marker[2] == id) return object;
  }
  return nullptr;
}

QMTExportParam_Obj* Find_QMTExportParam_Obj(const QMTExportParam_Key* key,
                                            const PtrArr* container) {
  if (key == nullptr) return nullptr;
  QMTExportParam_Obj* found = Find_QMTExportParam_Obj_By(key->type, key->id, container);
  if (found == nullptr)
    Trace_Printf("Find_QMTExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key->type, key->id);
  return found;
}

const Quantity_Table_Record* QMTExport_Quantity_Table(int kind) {
  switch (kind) {
    case 1:
    case 3: return &Quantity_Table_RST;
    case 0:
    case 2: return &Quantity_Table_LMN;
    default: return nullptr;
  }
}

const Quantity_Table_Record* QMTExportParam_Obj_Quantity_Table(const QMTExportParam_Obj* object) {
  return QMTExport_Quantity_Table(Kind_Of(object));
}

// Returns the position in the table, which callers also use as the index of the double value, or
// -1 for an unknown id or a missing table.
int Quantity_Index(const Quantity_Table_Record* table, int id) {
  if (table == nullptr || table->entries == nullptr) return -1;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].id == id) return i;
  return -1;
}

const QMTExport_Quantity* Quantity_Entry(const Quantity_Table_Record* table, int id) {
  int i = Quantity_Index(table, id);
  return i < 0 ? nullptr : &table->entries[i];
}

int Get_QMTExportParam_Values(const QMTExportParam_Obj* object, const int* ids, int n,
                              double* values) {
  auto zero = [&] {
    if (values)
      for (int i = 0; i < n; ++i) values[i] = 0.0;
  };
  if (object == nullptr || values == nullptr) {
    zero();
    return 0;
  }
  // A table set on the object itself takes precedence over the one derived from its kind.
  const Quantity_Table_Record* table = object->table ? object->table
                                                     : QMTExportParam_Obj_Quantity_Table(object);
  // A table is needed only to translate ids; with ids null the first n doubles are copied in
  // stored order.
  if (table == nullptr && ids != nullptr) {
    zero();
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    if (ids == nullptr) {
      values[i] = QXP_Param_Double(&object->params, i);
      continue;
    }
    // An id missing from the table yields 0.0 without failing the call. With the LMN table, ids 8
    // and 24 read doubles 8 and 12.
    int at = Quantity_Index(table, ids[i]);
    values[i] = at < 0 ? 0.0 : QXP_Param_Double(&object->params, at);
  }
  return 1;
}

double QMTExportParam_Obj_Kmod(const QMTExportParam_Obj* object) {
  int kind = Kind_Of(object);
  // Index 12 is the kmod position in both tables, so no lookup is needed. Kinds 0 and 1 give 0.0,
  // as does a null object, whose kind is -1.
  return (kind == 2 || kind == 3) ? QXP_Param_Double(&object->params, 12) : 0.0;
}

int QMTExportParam_Obj_First_Int(const QMTExportParam_Obj* object) {
  int kind = Kind_Of(object);
  return (kind == 2 || kind == 3) ? QXP_Param_Int(&object->params, 0) : 0;
}
