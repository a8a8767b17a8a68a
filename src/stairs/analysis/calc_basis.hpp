#pragma once
// What the results of a staircase calculation are computed from, gathered
// in one place: the calculation driver keeps its results only while the
// basis of a request is the basis of its last calculation, and the save
// takes the session's document only while the basis is the one it was
// designed from.  Whatever a calculation comes to read belongs here.

#include <string>
#include <string_view>

#include "stairs/analysis/calc_context.hpp"

struct Stairs_Record;

// The checks that the record's input calls for.
Stairs_Check_Selection Compute_Stairs_Check_Selection(const Stairs_Record* record);

// The basis of a calculation of the record as it stands, as bytes (equal
// bytes, equal results):
//   - every input field the calculation reads, as the field table flags it
//     (the design code among them), each by its bytes: no tolerance;
//   - the check selection that follows from them;
//   - the design parameters of the design code: every field of its option
//     groups and the member kind;
//   - for a Eurocode design the active national annex by its values (its
//     name, its head and every block but the wind and snow tables) and why
//     its file could not be read;
//   - the data files the calculation reads beside the position: the partial
//     factors file _BOP.EIN as it is now, or as the calculation read it
//     (the driver reads it once and designs with the bytes its basis holds).
// The annex set is read when it is activated (at the start and when the
// annex sheet reads it again), the position text once per run; neither is
// read by the calculation itself.
std::string Stairs_Calc_Basis(const Stairs_Record& record);
// The same with the partial factors file as a reading of it gave it
// (Safety_Factor_File_Bytes): the calculation reads the file once, for its
// basis and its design alike.
std::string Stairs_Calc_Basis(const Stairs_Record& record, std::string_view factor_file);
// The reading of the partial factors file that a basis holds (its last
// part, so that what a design read of the file can be told from what it
// read of the rest); "" for a basis that is too short to hold one.
std::string_view Stairs_Calc_Basis_Factor_File(std::string_view basis);
