#pragma once
// What the X server of the window tests shows, as a user would see it (not
// the program's framebuffer): the screen's pixels read back from the server
// over a connection of the test's own. Needs libX11 on the test's links.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

namespace test_support {

class X_Display_Image {
 public:
  X_Display_Image() : display_(XOpenDisplay(nullptr)) {}
  ~X_Display_Image() {
    if (display_) XCloseDisplay(display_);
  }
  X_Display_Image(const X_Display_Image&) = delete;
  X_Display_Image& operator=(const X_Display_Image&) = delete;

  bool Open() const { return display_ != nullptr; }

  // The screen position of the first mapped top-level window of the size
  // given; false when there is none.
  bool Find_Window(int width, int height, int* x, int* y) const {
    if (!display_) return false;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(display_, children[i], &a)) continue;
      if (a.map_state != IsViewable || a.width != width || a.height != height) continue;
      Window child = 0;
      found = XTranslateCoordinates(display_, children[i], root, 0, 0, x, y, &child) != 0;
    }
    if (children) XFree(children);
    return found;
  }

  // The RGB of the screen's rectangle (x, y, width, height), row by row;
  // empty when it cannot be read.
  std::vector<std::uint32_t> Pixels(int x, int y, int width, int height) const {
    std::vector<std::uint32_t> p;
    if (!display_) return p;
    XSync(display_, False);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y,
                              static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        p.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu);
    XDestroyImage(image);
    return p;
  }

 private:
  Display* display_;
};

}  // namespace test_support
