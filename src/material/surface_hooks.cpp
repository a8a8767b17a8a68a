// Host hooks of the surface design options and the extended-options switch
// that the surface options share with the bar design options.
//
// This program runs on its own: there are no host material data to follow
// and no bookmarks or page references of an explanation sketch to set, so
// the hooks answer "none" and write nothing.

#include "material/surface_options.hpp"

namespace {
int g_extended_options = 0;
}  // namespace

int Get_Surface_Class_Limit(const Surface_Options_Record* /*record*/, double* /*density*/) {
  return -1;
}

int Set_Sketch_Bookmark(FILE* /*document*/, int /*kind*/) { return 1; }

int Write_Sketch_Page_Ref(FILE* /*document*/, int /*kind*/, int /*flag*/) { return 1; }

void Set_Extended_Options_Switch(int value) {
  g_extended_options = value;
}

int Get_Extended_Options_Switch() { return g_extended_options; }
