// Check lines, comparison signs and inline rules.

#include "document/checks.hpp"

#include <cstring>
#include <string>
#include <utility>

#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/textblocks.hpp"

namespace {

// Compares two numbers at a given number of decimals, words the result as text, and writes rules
// and coloured areas as inline marks. The sign shown and the verdict on a wanted operator are
// found separately, but both round the difference a - b, so they follow the same precision.
// Compare_Text returns this shared buffer, so its result lasts only until the next call;
// Compare_Op_Text writes to the caller's buffer instead.
char g_compare[208];

double Clamp01(double y) { return y < 0.0 ? 0.0 : (y > 1.0 ? 1.0 : y); }

// Colours from 65 up fall back to 0. Shading adds 3840, so a shaded colour 5 gives 3845.
int Colour_Code(int shaded, int colour) {
  int code = colour < 65 ? colour : 0;
  if (shaded) code += 0xF00;
  return code;
}

// The value -9 is a marker for "less, but within tolerance" and needs a character of its own;
// other signs already are characters.
char Sign_Char(int sign) { return sign == -9 ? '\xF7' : static_cast<char>(sign); }

// "%.nf c %.nf" of a, the sign and b.
std::string Comparison_(double a, char sign, double b, int n, const char* unit) {
  char format[64];
  char text[160];
  if (unit)
    snprintf(format, sizeof format, "%%.%df %s %%c %%.%df %s", n, "%s", n, "%s");
  else
    snprintf(format, sizeof format, "%%.%df %%c %%.%df", n, n);
  if (unit)
    snprintf(text, sizeof text, format, a, unit, sign, b, unit);
  else
    snprintf(text, sizeof text, format, a, sign, b);
  return text;
}

}  // namespace

int Relation_Sign_Tol(double a, double b, int n, double tol) {
  double d = a - b;
  double ad = d < 0 ? -d : d;
  if (Round_Decimals(ad, n) == 0.0) return '=';
  if (Round_Decimals(d, n) > 0.0) return '>';
  // Reached only when a is smaller, so the tolerance never softens an excess. With n = 2 and tol =
  // 0.05, 1.00 against 1.03 gives -9 and against 1.10 gives '<'.
  if (Round_Decimals(ad - tol, n) <= 0.0) return -9;
  return '<';
}

int Relation_Sign(double a, double b, int n) {
  double d = a - b;
  double ad = d < 0 ? -d : d;
  if (Round_Decimals(ad, n) == 0.0) return '=';
  if (Round_Decimals(d, n) > 0.0) return '>';
  return '<';
}

const char* Compare_Text(double a, double b, int n, double tol, int mode, const char* name,
                         const char* unit) {
  std::string text = Comparison_(a, Sign_Char(Relation_Sign_Tol(a, b, n, tol)), b, n, unit);
  if (name) {
    double d = Round_Decimals(a - b, n);
    bool less = d < 0.0, greater = d > 0.0;
    bool append = false;
    double value = a;
    // Modes 2 and 3 name the larger value, mode 4 and the default the smaller, each in just one
    // direction of the comparison: a = 1, b = 2 in mode 3 appends 2, while mode 2 appends nothing.
    // Equal values never add a tail.
    switch (mode) {
      case 2: append = greater; value = a; break;
      case 3: append = less; value = b; break;
      case 4: append = greater; value = b; break;
      default: append = less; value = a; break;
    }
    if (append) {
      char tail[160];
      snprintf(tail, sizeof tail, "  \x88 %s = %.*f %s", name, n, value, unit ? unit : "");
      text += tail;
    }
  }
  snprintf(g_compare, sizeof g_compare, "%s", text.c_str());
  return g_compare;
}

int Relation_Holds(double a, const char* op, double b, int n) {
  if (!op) return 0;
  double d = Round_Decimals(a - b, n);
  if (!std::strcmp(op, "<=") || !std::strcmp(op, "=<")) return d <= 0.0;
  if (!std::strcmp(op, ">=") || !std::strcmp(op, "=>")) return d >= 0.0;
  if (!std::strcmp(op, "<")) return d < 0.0;
  if (!std::strcmp(op, ">")) return d > 0.0;
  // An unknown operator is neither true nor false: Write_Check_Line counts it as failed, while
  // Compare_Op_Text adds no tail for it.
  return -1;
}

char* Compare_Op_Text(const char* name, double a, const char* op, double b, int n, char* out) {
  if (!out) return out;
  std::string text = Comparison_(a, Sign_Char(Relation_Sign(a, b, n)), b, n, nullptr);
  int holds = Relation_Holds(a, op, b, n);
  if (holds == 0) {
    char tail[160];
    snprintf(tail, sizeof tail, "  \x88  %s = %.*f", name ? name : "", n, b);
    text += tail;
  }
  // The caller's buffer must hold 256 bytes.
  snprintf(out, 256, "%s", text.c_str());
  return out;
}

int Write_Check_Line(FILE* doc, const char* prefix, double a, const char* op, double b, int n,
                     const char* middle, const char* ok_text, const char* fail_text) {
  std::string comparison = Comparison_(a, Sign_Char(Relation_Sign(a, b, n)), b, n, nullptr);
  bool holds = Relation_Holds(a, op, b, n) == 1;
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  const char* emphasis = holds ? "" : "\xCE" "b";
  const char* last = holds ? (ok_text ? ok_text : "") : (fail_text ? fail_text : "");
  char line[kTextMax + 1];
  snprintf(line, sizeof line, "%s %s%s\xCEr %s %s%s", prefix ? prefix : "", emphasis,
           comparison.c_str(), middle ? middle : "", emphasis, last);
  // The failure text decides only how the line is written; the return value reports the check
  // either way.
  if (!holds && fail_text && doc)
    Write_UVD_Marked_Text(doc, line, 0);
  else
    Write_UVD_Text(doc, "%s", line);
  return holds ? 1 : 0;
}

void Write_Rule(FILE* doc, double x1, double x2, double y1, double y2) {
  File_Printf(doc, " \xCE{\xCEL 0 %f %f %f %f } ", x1, x2, Clamp01(y1), Clamp01(y2));
}

void Write_Line_Rule(FILE* doc, double y) {
  double v = Clamp01(y);
  File_Printf(doc, " \xCE{\xCEL 0 -1 -1 %f %f }", v, v);
}

void Write_Double_Rule(FILE* doc, double y) {
  double v = Clamp01(y);
  File_Printf(doc, " \xCE{\xCEL 0 -1 -1 %f %f } ", v - 0.1, v - 0.1);
  File_Printf(doc, " \xCE{\xCEL 0 -1 -1 %f %f } ", v + 0.1, v + 0.1);
}

void Write_Colour_Area(FILE* doc, int shaded, int colour, double x1, double x2, double y1,
                       double y2) {
  double a = Clamp01(y1), b = Clamp01(y2);
  // The heights may come in either order; the smaller is written first.
  if (b < a) std::swap(a, b);
  File_Printf(doc, " \xCE{\xCER %d %f %f %f %f } ", Colour_Code(shaded, colour), x1, x2, a, b);
}

void Write_Colour_Line(FILE* doc, int shaded, int colour) {
  File_Printf(doc, " \xCE{\xCER %d -1 -1 -1 -1} ", Colour_Code(shaded, colour));
}
