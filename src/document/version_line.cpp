// The program's version line.  Kept in a file of its own: it reads the
// version file through the national-annex services, which only the
// programs that print a version line link.

#include <cstdio>

#include "annex/designation.hpp"
#include "document/textblocks.hpp"

void Write_UVD_Version_Line(FILE* doc, const char* program) {
  if (!doc) return;
  char name[100];
  snprintf(name, sizeof name, "%s", program ? program : "");
  Write_UVD_Version_Text(doc, name, Read_Program_Version(name));
}
