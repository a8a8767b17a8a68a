#pragma once
// The software screen that every drawing call paints into, and what the
// drawing side and the event sources share about it.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// One pixel per entry, 0x00RRGGBB, rows top to bottom.
struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Held by every drawing call; the busy animation draws from a second thread.
std::recursive_mutex& DrawLock();

// The screen (allocated by Init_Grafik_Mode from the configured size).
Framebuffer& Screen();

// Allocates the screen w x h (black), sets NPIXEL_X and NPIXEL_Y, and resets
// the drawing state: view port = whole screen, default palette, colours,
// line and fill styles, raster operation, buffer mode and the saved
// rectangles (the raster fonts are Init_RFont's).
void AllocateScreen(int w, int h);

// True while pxBuff(-1) holds back presenting.
bool PresentationSuspended();

// Shows the screen now where there is something to show it on (window mode
// uploads the framebuffer; headless does nothing). Implemented by the event
// sources; the drawing side calls it from pxFlsh and when buffer mode ends.
void PresentScreen();

// The screen updates the window has made since it opened: presents that
// changed what it shows (0 headless).
long ScreenUpdates();
// The presents asked for since the window opened, changed screen or not.
long ScreenPresentsAsked();

// Writes the screen as a PNG file, put in place when complete (OutputFile);
// false on failure.
bool WriteScreenPng(const std::string& path);

}  // namespace host
