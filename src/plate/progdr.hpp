#pragma once
// Digit formatting, the solver's diagnostic switch, the page header and small
// by-reference wrappers.  Character arguments are a buffer and its declared
// length (last arguments, by value).

#include <cstdint>

// Writes value as min(|w|, 5) digits into buffer (at most its length);
// w <= -2 blanks leading zeros (the last digit stays).
void Int_To_Digits(const std::int32_t* value, char* buffer, const std::int32_t* width,
                   int buffer_length);
// Always 0: the solver's diagnostic listing is never written.
void Solver_Debug_Flag(std::int32_t* flag);
std::int32_t Ref_Get_Argument(const std::int16_t* number, char* buffer, std::int16_t* length,
                              int buffer_length);
std::int32_t Ref_Trimmed_Length(const char* buffer, int buffer_length);
std::int32_t Ref_Get_Environment(const char* name, char* value, int name_length,
                                 int value_length);
void Ref_Get_Date(std::int16_t* year, std::int16_t* month, std::int16_t* day);
// Unit 0 is the error output, every other unit the standard output.
std::int32_t Ref_Flush_Unit(const std::int32_t* unit);
void Ref_Put_Chars(const char* source, char* target, const std::int32_t* position,
                   const std::int32_t* count, int source_length, int target_length);
void Print_Page_Header(const std::int32_t* unit, const std::int32_t* unit_system,
                       const std::int32_t* sheet, const std::int32_t* page,
                       std::int32_t* line_counter);
void Page_Header_Hook(const std::int32_t* unit, const std::int32_t* a, const std::int32_t* b,
                      const std::int32_t* c, const std::int32_t* count);
