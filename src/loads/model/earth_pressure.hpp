#pragma once
// Earth-pressure data of a host that computes earth pressure: one record
// with three lists of items and a companion record, two small option
// records, their life cycle and their storage in the versioned data stream
// (common/data_stream.hpp).  This module computes nothing from them.
//
// Every element carries "ext", an int the host's callbacks own; wherever an
// operation finds no callback for it, ext becomes 0.  The host attaches
// data of its own through a table of callbacks (five kinds, five each);
// the table belongs to the host and must outlive every record using it.

#include <cstdint>
#include <cstdio>

struct Earth_Pressure_Item_1 {
  double a, b, c;   // -1.0 each
  double d;         // 45.0
  int32_t e;        // 0
  double f, g, h, i, j, k;
  int32_t l, m;     // 0
  int32_t n;        // 1
  double o, p;
  int32_t q;        // -1
  int32_t ext;
};

struct Earth_Pressure_Item_2 {
  double a, b, c;
  double d;         // 25.0
  double e;
  int32_t ext;
};

struct Earth_Pressure_Item_3 {
  double a;         // 0.0
  double b;         // 30.0
  double c;         // 20.0
  double d;         // 10.0
  double e;         // 0.0
  double f;         // -1.0
  double g, h;      // 2/3
  double i;         // 99.0
  double j;         // 0.0
  int32_t k;        // 0
  double l;         // 0.0
  double m;         // -1.0
  double n;         // 0.5
  double o;         // -1.0
  int32_t p;        // 1
  int32_t ext;
};

struct Earth_Pressure_Extra {
  double a;               // 0.0
  double b;               // 10.0
  double c;               // 0.0
  double d, e, f, g;      // -1.0 each
  int32_t ext;
};

// Callbacks of one kind of element: init, read, write and free receive the
// element, copy the new element and its source.  A read or write callback
// reads or writes through the current data stream; nonzero is a failure.
struct Earth_Pressure_Hook_Set {
  int (*init)(void* element);
  int (*copy)(void* element, const void* source);
  int (*read)(void* element);
  int (*write)(void* element);
  int (*free)(void* element);
};

// 25 slots: item 1, item 2, item 3, data record, extra.
struct Earth_Pressure_Hooks {
  Earth_Pressure_Hook_Set item1, item2, item3, data, extra;
};

struct Earth_Pressure_Data {
  int32_t kind;                      // 0
  int32_t count1;
  Earth_Pressure_Item_1* items1;     // owned (counted memory)
  int32_t value1;                    // 0
  double value2;                     // 0.0
  double value3;                     // 19.0
  int32_t count2;
  Earth_Pressure_Item_2* items2;     // owned
  int32_t count3;
  Earth_Pressure_Item_3* items3;     // owned
  double value4, value5;             // 0.0
  double value6;                     // 100.0
  int32_t value7;                    // 0
  double value8;                     // 1.0: share of the active pressure
  int32_t value9;                    // 1
  double value10, value11;           // 1.0
  double value12;                    // -1.0
  double value13;                    // 0.0
  double value14;                    // 0.0, never stored
  double value15;                    // 0.0
  double value16;                    // 1.0
  double value17;                    // 30.0
  int32_t value18, value19;          // 0
  int32_t value20;                   // 2
  int32_t value21;                   // 1
  int32_t ext;
  const Earth_Pressure_Hooks* hooks; // not owned; may be null
};

struct Compaction_Option {  // key "ERDDR_VERDICHTUNG"
  int32_t a;  // 0
  double b;   // 1.0
  int32_t c;  // 1
  double d;   // 25.0
  double e;   // 2.0
  double f;   // 40.0
};

struct Redistribution_Option {  // key "ERDDR_UMLAGERUNG"
  int32_t a;  // 0
  double b;   // 0.5
};

inline constexpr double kEarth_Pressure_Data_Version = 1.27;
// Item counts a stream may announce; a count beyond ends the reading.
inline constexpr int kEarth_Pressure_Max_Items = 10000;

void Clear_Earth_Pressure_Hooks(Earth_Pressure_Hooks* hooks);

// Allocates the three lists (zero-filled; none for a count of 0 or less),
// gives every item and the record their defaults, calls the init callbacks
// of the items and then of the record, and keeps the table.
void Init_Earth_Pressure_Data(Earth_Pressure_Data* record, int count1, int count2, int count3,
                              const Earth_Pressure_Hooks* hooks);
// dst must hold an initialised record (its contents are freed first).
void Copy_Earth_Pressure_Data(Earth_Pressure_Data* dst, const Earth_Pressure_Data* src);
// Calls the free callbacks, frees the lists; counts become 0.  Null: nothing.
void Free_Earth_Pressure_Data(Earth_Pressure_Data* record);

void Init_EP_Item_1(Earth_Pressure_Item_1* item, const Earth_Pressure_Hooks* hooks);
void Init_EP_Item_2(Earth_Pressure_Item_2* item, const Earth_Pressure_Hooks* hooks);
void Init_EP_Item_3(Earth_Pressure_Item_3* item, const Earth_Pressure_Hooks* hooks);
void Copy_EP_Item_3(Earth_Pressure_Item_3* dst, const Earth_Pressure_Item_3* src,
                    const Earth_Pressure_Hooks* hooks);
void Free_EP_Item_3(Earth_Pressure_Item_3* item, const Earth_Pressure_Hooks* hooks);
void Init_EP_Extra(Earth_Pressure_Extra* extra, const Earth_Pressure_Hooks* hooks);
void Copy_EP_Extra(Earth_Pressure_Extra* dst, const Earth_Pressure_Extra* src,
                   const Earth_Pressure_Hooks* hooks);
int Free_EP_Extra(Earth_Pressure_Extra* extra, const Earth_Pressure_Hooks* hooks);

// 0 when read, 1 otherwise.  A version that cannot be read, of -1 or newer
// than 1.27 changes nothing; a later failure keeps what was read so far.
// A null extra is read into a scratch record.
int Read_Earth_Pressure_Data(FILE* stream, Earth_Pressure_Data* record,
                             Earth_Pressure_Extra* extra, const Earth_Pressure_Hooks* hooks);
// 0 when written, 1 on a write error.  A null extra writes the defaults.
int Write_Earth_Pressure_Data(FILE* stream, const Earth_Pressure_Data* record,
                              const Earth_Pressure_Extra* extra);

// The option records in the current data stream (after Write_Data_Version
// or Read_Data_Version): 0 on success, 1 on failure.
void Init_Compaction_Option(Compaction_Option* option);
void Copy_Compaction_Option(Compaction_Option* dst, const Compaction_Option* src);
int Read_Compaction_Option(Compaction_Option* option);
int Write_Compaction_Option(const Compaction_Option* option);
void Init_Redistribution_Option(Redistribution_Option* option);
void Copy_Redistribution_Option(Redistribution_Option* dst, const Redistribution_Option* src);
int Read_Redistribution_Option(Redistribution_Option* option);
int Write_Redistribution_Option(const Redistribution_Option* option);
// The family's two further members; they do nothing.
int Read_Earth_Pressure_Option_Extra();
int Write_Earth_Pressure_Option_Extra();
