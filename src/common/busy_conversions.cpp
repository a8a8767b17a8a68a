/*
 * Runs a busy symbol on a second thread, shows a picture sheet and converts umlauts and
 * apostrophes in short texts. Start_Busy_Animation raises g_run and launches Animate, which draws
 * over a saved piece of the screen until Stop_Busy_Animation lowers the flag and joins the thread.
 * The umlaut conversions search one shared table, kUmlauts, in the direction they need.
 */
#include "common/busy_conversions.hpp"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"

namespace {

// Atomic because Animate polls it on its own thread while the caller's thread clears it.
std::atomic<bool> g_run{false};
std::thread g_thread;
int g_x = 0, g_y = 0;

constexpr int kSize = 84;

// When no save size can be had, the thread ends without drawing; it stays joinable until
// Stop_Busy_Animation is called.
void Animate(int x, int y) {
  const int x2 = x + kSize - 1, y2 = y + kSize - 1;
  const int size = pxQSvR(x, y, x2, y2);
  std::vector<unsigned char> saved(size > 0 ? static_cast<std::size_t>(size) : 0u);
  if (saved.empty()) return;
  pxSvRc(x, y, x2, y2, saved.data());
  for (int frame = 0; g_run.load(); frame = (frame + 1) % 12) {
    const int held = pxBuff(-1);
    // The frame is drawn transparent, so the background goes back first; otherwise the previous
    // frame would show through.
    pxStRc(x, y, x2, y2, saved.data());
    // Frames lie 85 pixels apart in the bitmap, 84 of picture and one between: frame 2 covers
    // columns 171 to 254.
    pxDrawPartialTransparentDIB("Anima2.bmp", 1 + 85 * frame, 1, kSize, kSize, x, y, x2, y2, 0, 0,
                                255, 255, 0);
    pxBuff(held);
    pxFlsh();
    // The second test spares a stopped animation the last pause; a stop during the pause is
    // noticed only after it.
    if (g_run.load()) QMTSleep(100);
  }
  pxStRc(x, y, x2, y2, saved.data());
  pxFlsh();
}

struct Umlaut {
  unsigned char ansi, cp850;
  const char* entity;
};
constexpr Umlaut kUmlauts[7] = {
    {0xC4, 0x8E, "&Auml;"}, {0xE4, 0x84, "&auml;"}, {0xD6, 0x99, "&Ouml;"}, {0xF6, 0x94, "&ouml;"},
    {0xDC, 0x9A, "&Uuml;"}, {0xFC, 0x81, "&uuml;"}, {0xDF, 0xE1, "&szlig;"},
};

// Byte-wise mapping into a 512-byte buffer, at most 511 bytes.
template <class Map>
const char* Map_Bytes(char* buffer, const char* text, Map map) {
  std::size_t n = 0;
  if (text)
    for (; text[n] && n < 511; ++n) buffer[n] = static_cast<char>(map(static_cast<unsigned char>(text[n])));
  buffer[n] = '\0';
  return buffer;
}

}  // namespace

int Start_Busy_Animation(int x, int y) {
  // A thread that has ended by itself is still joinable, and assigning to a joinable std::thread
  // would terminate the program.
  if (g_run.load() || g_thread.joinable()) return -1;
  if (x < 0 || y < 0) {
    x = NPIXEL_X / 2 - 41;
    y = NPIXEL_Y / 2 - 41;
  }
  g_x = x, g_y = y;
  // Raised before the thread exists, or Animate could find it false and leave its loop at once.
  g_run.store(true);
  try {
    g_thread = std::thread(Animate, x, y);
  } catch (...) {
    g_run.store(false);
    return -1;
  }
  return 0;
}

void Stop_Busy_Animation() {
  g_run.store(false);
  if (g_thread.joinable()) g_thread.join();
}

void Busy_Animation_Position(int* x, int* y) {
  if (x) *x = g_x;
  if (y) *y = g_y;
}

void Show_Picture(const char* title, const char* bitmap, int w, int h) {
  const int held = pxBuff(-1);
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  const int left = cx - (w + 4) / 2, top = cy - (h + 66) / 2;
  Define_Prop_Sheet(left, top, left + w + 3, top + h + 65, 1, 1, title, 1, 1);
  if (bitmap) pxDrawDIB(bitmap, left + 2, top + 32, left + w + 1, top + h + 31, 0, 0);
  const int ok = Add_Single_Button_to_PS(cx - 18, top + h + 37, 1, 1, nullptr, &PS_OK_RASTER, 0);
  Change_Action_State_PS(ok, 0);
  Reset_Button_Frame(ok);
  Move_Mouse_Cursor_to_Button_of_PS(ok, 10, 5);
  Activate_Prop_Sheet();
  pxBuff(held);
  Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
}

const char* To_Cp850_Umlauts(const char* text) {
  static char buffer[512];
  return Map_Bytes(buffer, text, [](unsigned char c) {
    for (const Umlaut& u : kUmlauts)
      if (c == u.ansi) return u.cp850;
    return c;
  });
}

const char* From_Cp850_Umlauts(const char* text) {
  static char buffer[512];
  return Map_Bytes(buffer, text, [](unsigned char c) {
    for (const Umlaut& u : kUmlauts)
      if (c == u.cp850) return u.ansi;
    return c;
  });
}

const char* Umlauts_To_HTML(const char* text) {
  static char buffer[512];
  std::size_t n = 0;
  buffer[0] = '\0';
  if (!text) return buffer;
  // From n = 503 the longest entity, seven characters, ends at 510, which leaves room for the
  // terminator.
  for (const char* p = text; *p && n <= 503; ++p) {
    const char* entity = nullptr;
    for (const Umlaut& u : kUmlauts)
      if (static_cast<unsigned char>(*p) == u.cp850) entity = u.entity;
    if (entity) {
      const std::size_t len = std::strlen(entity);
      if (n + len > sizeof buffer - 1) break;
      std::memcpy(buffer + n, entity, len);
      n += len;
    } else {
      buffer[n++] = *p;
    }
  }
  buffer[n] = '\0';
  return buffer;
}

const char* Mask_Apostrophes(const char* text) {
  static char buffer[512];
  return Map_Bytes(buffer, text, [](unsigned char c) { return c == 0x27 ? 0xB4 : c; });
}

int Check_File_Name(const char* name, int show) {
  if (!name || !*name) return 1;
  const char* reason = nullptr;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
    reason = "Eine Datei darf weder '.' noch '..' heißen!"_cp;
  else if (std::strpbrk(name, "\\/:*?\"<>|"))
    reason = "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp;
  if (!reason) return 1;
  if (show) Show_Message_Box_Line(reason);
  return 0;
}
