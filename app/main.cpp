// The staircase program. Until its start-up and session are in place it
// shows a demonstration screen of the host layer and waits for Esc.
#include "common/text/cp850.hpp"
#include "host/winlib.h"

#include <cstdio>
#include <cstring>

namespace {

void DrawDemonstration() {
  pxBgc(MENUE_CI);
  pxCls();
  pxFgc(BLACK_CI);
  pxRect(20, 20, NPIXEL_X - 21, 60);
  pxFgc(WHITE_CI);
  const char* title = "Treppenbemessung - Demonstration der Bildschirmschicht"_cp;
  pxBTxt(20, 20, NPIXEL_X - 21, 60, title, static_cast<int>(std::strlen(title)), 210);

  const struct {
    int code;
    const char* text;
  } fonts[] = {
      {0x1000, "Schrift 0x1000: Größe der Stufen, Länge 2,50 m, ± 5 %"_cp},
      {0x1002, "Schrift 0x1002: klein, ÄÖÜ äöü ß µ"_cp},
      {0x1004, "Schrift 0x1004: groß"_cp},
      {0, "Schrift 0: fest 0123456789"_cp},
      {0x1000, "Betrachterschrift: ║ └ ¥ · ² ¾ ‗ ë"_cp},
  };
  int y = 100;
  for (const auto& f : fonts) {
    Pop_RFont(f.code);
    pxFgc(BLACK_CI);
    pxText(30, y, f.text, static_cast<int>(std::strlen(f.text)));
    y += RFONT_HEIGHT + 10;
    Push_RFont();
  }

  for (int i = 0; i < 16; ++i) {
    pxFgc(i);
    pxRect(30 + i * 40, 300, 30 + i * 40 + 35, 335);
  }
  int ramp = 0;
  for (int i = 0; i < 32; ++i) {
    ramp = Nearest_RGB_Color(i * 8, 128, 255 - i * 8);
    pxFgc(ramp);
    pxRect(30 + i * 20, 350, 30 + i * 20 + 19, 380);
  }
  pxFgc(BLACK_CI);
  for (int i = 0; i <= 10; ++i) pxLine(30, 400 + i * 2, 30 + i * 60, 600);
  pxSULn(0xAAAAAAAAu);
  pxLine(700, 400, 980, 400);
  pxLine(700, 400, 700, 600);
  pxSLn(0);

  Pop_RFont(0x1000);
  const char* hint = "Esc beendet."_cp;
  pxText(30, NPIXEL_Y - 30, hint, static_cast<int>(std::strlen(hint)));
  Push_RFont();
  pxFlsh();
}

}  // namespace

int main() {
  if (Init_Grafik_Mode() != 0) return 0;
  Init_RFont();
  DrawDemonstration();
  while (getkey() != KEY_ESC) {
  }
  Exit_Grafik_Mode();
  return 0;
}
