#pragma once
// Tree-view images of the table and tree-view library.
//
// A tree image is named by an int id. Ids 1..3 are the library's own
// pictures (below); a program's own multi-colour image gets an id from
// Register_TreeViewImage; 0 and unknown ids draw nothing.
//
// A multi-colour image is the record {number of colours, palette, 0,
// planes}. The palette holds one colour value per colour (a palette index
// or a desktop colour code as for pxFgc; -1 is transparent: that colour's
// pixels are left alone). The planes record holds one 1-bit plane per
// colour followed by the picture's width, height and bytes per row; a plane
// is laid out like a Raster: rows from the top, the most significant bit of
// a row's first byte its leftmost pixel. Each plane paints its 1 bits in its
// colour, plane 0 first, so a later plane wins where two overlap. A record
// without palette (null) paints every plane in the caller's colour.
//
// Neither record is copied: the caller keeps both alive (and may fill the
// palette after registering; it is read at every draw).

// Most colours (planes) of one image.
constexpr int TV_MAX_COLOURS = 16;

struct TreeView_Planes {
  const unsigned char* plane[TV_MAX_COLOURS];  // the first `colours` are used
  int width;
  int height;
  int bytes_per_row;  // at least (width + 7) / 8
};

struct TreeView_Image {
  int colours;         // 1..TV_MAX_COLOURS
  const int* palette;  // `colours` values, or null
  int reserved;        // 0
  const TreeView_Planes* planes;
};

// The library's own images:
//   1 folder       17 x 15  black, white, (128, 128, 64), (192, 160, 64), (224, 192, 64)
//   2 open folder  17 x 15  the folder's palette
//   3 document     11 x 15  black, white, (128, 128, 128)
// Their palette indices are looked up (Nearest_Color_Index) when drawn.
enum {
  TV_IMAGE_FOLDER = 1,
  TV_IMAGE_OPEN_FOLDER = 2,
  TV_IMAGE_DOCUMENT = 3,
};

// Ids handed out by Register_TreeViewImage start here.
constexpr int TV_FIRST_REGISTERED_IMAGE = 256;

// Registers a multi-colour image and returns its id (the same id again for
// a record registered before); 0 for a null or malformed record (colours
// outside 1..TV_MAX_COLOURS, no planes record, width or height below 1,
// bytes per row too small for the width).
int Register_TreeViewImage(const TreeView_Image* image);

// Draws image `image` centred on (x, y): its top-left pixel is at
// (x - width / 2, y - height / 2). `colour` paints the planes of a record
// without palette. Clipped to the view port; the drawing colour is kept.
// A registered record that has become malformed draws nothing.
void Draw_TreeViewImage(int image, int x, int y, int colour);
