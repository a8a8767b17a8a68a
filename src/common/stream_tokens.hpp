#pragma once
// White-space separated tokens of a text stream, as the option text forms
// store their values.  Every reader answers false at the end of the stream,
// for a token longer than kStream_Token_Max characters and for a token that
// does not convert completely.

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr std::size_t kStream_Token_Max = 1024;

bool Stream_Next_Token(std::FILE* stream, std::string& token);
// Passes one token without keeping it (any length).
bool Stream_Skip_Token(std::FILE* stream);
bool Stream_Read_Long(std::FILE* stream, long* value);
// The value must fit 32 bits.
bool Stream_Read_Int(std::FILE* stream, std::int32_t* value);
// A decimal number as the writers print it ("%lf", "%g"): a sign, digits
// with at most one point, an exponent; "nan", "inf", hexadecimal numbers and
// numbers beyond the range of a double are refused.
bool Stream_Read_Double(std::FILE* stream, double* value);
// The same test on a token already read; the value only when it passes.
bool Stream_Decimal_Number(const std::string& token, double* value);
