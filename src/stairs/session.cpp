// The staircase session of proof type 46. Until the staircase editor is in
// place it says so and keeps the main sheet until "Ende" is pressed.
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "stairs/startup.hpp"

int Run_Stairs_Session(int /*process_number*/) {
  Init_Message();
  Fill_Message("Die Bearbeitung der Treppe ist in diesem Ausbaustand noch nicht verfügbar."_cp);
  Fill_Message("Das Programm wird mit \"Ende\" verlassen.");
  Draw_Message();
  for (;;) {
    const int code = Edit_Prop_Sheet();
    if (code == 8) return 0;
    if (code == 7) Helpview("GLOBAL_ZQL_046");
  }
}
