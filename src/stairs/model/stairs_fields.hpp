#pragma once
// The fields of the staircase input, listed once.
//
// The table holds the file's lines in their order, each with its values:
// the record field a value belongs to, the file version that brought it and
// its value in older files, its range and, for a choice, the values it is
// held to.  The writer and the reader of the input file (stairs_file.cpp)
// and the range check of the record (stairs_ranges.cpp) all walk it, so
// that a record, its file form and its ranges cannot disagree.
//
// A new field of the file: a new entry where its line holds it, with
// Since(version, default) when it comes with a new version of the file; a
// new line starts with Line().  A new range: Range(check, {...}) on the
// field's entry.  A value the calculation does not read: Not_Calculated()
// (or Through_Selection(), see Stairs_Recalc), else the driver calculates
// anew whenever it changes, however little.  Rules between fields (the steps' plan length n a, what
// the geometry derives, the consoles of a connection) stay code in
// Stairs_Record_In_Range.

#include <cstdint>
#include <span>
#include <string>

#include "stairs/model/stairs_ranges.hpp"

struct Stairs_Record;

// What a change of an input value does to the results of the last
// calculation: the driver keeps them for a request whose input compares
// equal (Stairs_Same_Calculation_Input).
enum class Stairs_Recalc : unsigned char {
  kExact,      // any change calls for a new calculation
  kSelection,  // it acts through the check selection, which the driver compares whole
  kNone,       // the calculation does not read it (what is printed, whether the input is checked)
};

struct Stairs_Input_Field {
  enum Kind : unsigned char {
    kLine,    // a new line of the file begins
    kBlocks,  // the design parameters and the name of the national annex
    kInt,
    kDbl,
  };
  Kind kind = kLine;
  // The value of a kInt or kDbl; both null for a place the file keeps
  // without a field (written as 0, skipped when read).
  int32_t Stairs_Record::*int_field = nullptr;
  double Stairs_Record::*dbl_field = nullptr;
  int since = 0;          // the file version that brought the value
  double before = 0;      // the field's value when an older file lacks it
  bool wide_gap = false;  // written after two blanks instead of one
  // The range a read or entered value must lie in; name null for none.
  // The record's check takes the ranges by ascending check, fields of the
  // same check in the order of the table (the form's order: the first value
  // out of range named is the first the user meets).
  Stairs_Value_Range range{};
  int check = 0;
  // A choice: a value outside [choice_low, choice_high] is held to it.
  int choice_low = 0, choice_high = -1;
  Stairs_Recalc recalc = Stairs_Recalc::kExact;

  constexpr bool Value() const { return kind == kInt || kind == kDbl; }
  constexpr bool Placeholder() const { return Value() && !int_field && !dbl_field; }
  constexpr bool Ranged() const { return range.name != nullptr; }
  constexpr bool Choice() const { return choice_low <= choice_high; }

  constexpr Stairs_Input_Field Since(int version, double value) const {
    Stairs_Input_Field f = *this;
    f.since = version;
    f.before = value;
    return f;
  }
  constexpr Stairs_Input_Field Range(int order, const Stairs_Value_Range& r) const {
    Stairs_Input_Field f = *this;
    f.check = order;
    f.range = r;
    return f;
  }
  constexpr Stairs_Input_Field Held(int low, int high) const {
    Stairs_Input_Field f = *this;
    f.choice_low = low;
    f.choice_high = high;
    return f;
  }
  constexpr Stairs_Input_Field Recalc(Stairs_Recalc how) const {
    Stairs_Input_Field f = *this;
    f.recalc = how;
    return f;
  }
  constexpr Stairs_Input_Field Through_Selection() const {
    return Recalc(Stairs_Recalc::kSelection);
  }
  constexpr Stairs_Input_Field Not_Calculated() const { return Recalc(Stairs_Recalc::kNone); }
  constexpr Stairs_Input_Field Wide_Gap() const {
    Stairs_Input_Field f = *this;
    f.wide_gap = true;
    return f;
  }
};

// The table in the order of the file (the version line before it is not
// part of it).
std::span<const Stairs_Input_Field> Stairs_Input_Fields();

// The fields with a range, in the order the record's check takes them.
std::span<const Stairs_Input_Field* const> Stairs_Ranged_Fields();

// The bytes of every field of the table that the calculation reads (kExact)
// appended to `bytes`, in the table's order: two records hold the same
// input for a calculation when they append the same bytes.  The design
// parameters at the Blocks() mark are not part of it, nor is the check
// selection (the calculation's basis adds both).
void Stairs_Append_Calculation_Input(const Stairs_Record& record, std::string* bytes);
bool Stairs_Same_Calculation_Input(const Stairs_Record& a, const Stairs_Record& b);

// Every double of the table and of the design parameters as the input file
// keeps it (Stored_Input_Value): what the forms and dialogs take is
// designed as the saved input is.
void Stairs_Take_File_Precision(Stairs_Record* record);

// How many values the line that begins at fields[line] (a kLine) holds in a
// file of the version; 0 when that version has no such line.
int Stairs_Input_Line_Count(std::span<const Stairs_Input_Field> fields, std::size_t line,
                            int version);
