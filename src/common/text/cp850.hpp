#pragma once
// Code page 850 text.
//
// Every text of the program is a string of code page 850 bytes at run time,
// while the sources are UTF-8.  The literal suffix _cp turns a UTF-8 string
// literal into its code page 850 bytes at compile time; a character that the
// code page does not have is a compile error:
//
//     Message_Error("Lesefehler !!!"_cp);
//     const char* box = "╬b"_cp;   // the bytes 0xCE 'b'
//
// Two mappings lead back to Unicode: plain code page 850 (console,
// transcripts, window title) and the viewer font, which is code page 850
// with some positions showing Greek letters and mathematical signs (0xBA α,
// 0xC0 γ, 0xC5 λ, 0xFA ³ ...) as dialogs and documents draw them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace cp850 {

// Unicode code point of every code page 850 byte.
inline constexpr std::array<char16_t, 256> kToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 850 byte of a code point, or -1 when the code page has none.
constexpr int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0x80; i < 256; ++i)
    if (kToUnicode[i] == cp) return i;
  return -1;
}

// One character of UTF-8 text: its code point and its length in bytes. A
// malformed or cut sequence is not ok and counts one byte.
struct Utf8Char {
  char32_t cp = 0;
  std::size_t len = 1;
  bool ok = false;
};

// The character that starts at byte i of text (i < text.size()).
constexpr Utf8Char DecodeUtf8(std::string_view text, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  Utf8Char u;
  if (c < 0x80) {
    u.cp = c;
  } else if ((c & 0xE0) == 0xC0) {
    u.cp = c & 0x1F, u.len = 2;
  } else if ((c & 0xF0) == 0xE0) {
    u.cp = c & 0x0F, u.len = 3;
  } else if ((c & 0xF8) == 0xF0) {
    u.cp = c & 0x07, u.len = 4;
  } else {
    return u;
  }
  if (i + u.len > text.size()) return Utf8Char{};
  for (std::size_t k = 1; k < u.len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) return Utf8Char{};
    u.cp = (u.cp << 6) | (cc & 0x3F);
  }
  u.ok = true;
  return u;
}

// Unicode code point that the viewer font shows for a byte.
char32_t ViewerGlyph(unsigned char byte);

// Plain code page 850 bytes to UTF-8.
std::string ToUtf8(std::string_view cp850_text);
// Code page 850 bytes to UTF-8 as the viewer font shows them.
std::string ViewerToUtf8(std::string_view cp850_text);
// UTF-8 to code page 850; characters without a byte become '?'.
std::string FromUtf8(std::string_view utf8_text);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&in)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = in[i];
  }
};

// Called only at compile time for a character code page 850 lacks: not
// being constexpr, it turns such a literal into a compile error.
void character_not_in_code_page_850();
void malformed_utf8_in_literal();

template <std::size_t N>
struct Encoded {
  char bytes[N]{};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Encoded<N> Encode(const Utf8Literal<N>& lit) {
  Encoded<N> out{};
  const std::string_view text(lit.text, N - 1);
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Char u = DecodeUtf8(text, i);
    if (!u.ok) malformed_utf8_in_literal();
    const int b = FromUnicode(u.cp);
    if (b < 0) character_not_in_code_page_850();
    out.bytes[out.size++] = static_cast<char>(b);
    i += u.len;
  }
  out.bytes[out.size] = '\0';
  return out;
}

template <Utf8Literal L>
inline constexpr Encoded<sizeof(L.text)> kEncoded = Encode(L);

}  // namespace detail

// Bytes and length of an encoded literal.
template <detail::Utf8Literal L>
constexpr std::string_view View() {
  return {detail::kEncoded<L>.bytes, detail::kEncoded<L>.size};
}

namespace detail {

// The characters of a literal, zero-terminated.
template <char... C>
inline constexpr Utf8Literal<sizeof...(C) + 1> kLiteral({C..., '\0'});

}  // namespace detail

}  // namespace cp850

// The suffixes take the literal as a pack of characters, the string literal
// operator template that g++ and clang both have as an extension.  The
// standard form with one class-type parameter crashes clang 14 as soon as it
// has to show such a literal in a note, as with std::string("..."_cp) + text.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif

// "Text"_cp: the code page 850 bytes of a UTF-8 literal, zero-terminated,
// in static storage.
template <typename C, C... Cs>
constexpr const char* operator""_cp() {
  static_assert(std::is_same_v<C, char>, "a plain string literal");
  return cp850::detail::kEncoded<cp850::detail::kLiteral<Cs...>>.bytes;
}

// "Text"_cpv: the same bytes as a string_view (the length counts bytes of
// code page 850, not of UTF-8).
template <typename C, C... Cs>
constexpr std::string_view operator""_cpv() {
  static_assert(std::is_same_v<C, char>, "a plain string literal");
  return cp850::View<cp850::detail::kLiteral<Cs...>>();
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
