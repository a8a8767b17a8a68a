#pragma once
// Module state of the host layer a test may leave behind. Needs the inner
// headers of the host layer (host/src) on the include path.

#include "config.hpp"
#include "events.hpp"
#include "host/input.h"
#include "host/sheets.h"

namespace test_support {

// The source of events: the script or the user read from the start again.
struct Host_Events {
  void Restore() { host::ResetEventSource(); }
};
// The configuration taken from the environment again, and the event source.
struct Host_Config {
  void Restore() {
    host::ReloadConfig();
    host::ResetEventSource();
  }
};
// The default configuration (not the environment's), and the event source.
struct Host_Default_Config {
  void Restore() {
    host::SetConfig(host::Config{});
    host::ResetEventSource();
  }
};
// The property sheets closed.
struct Prop_Sheets {
  void Restore() { Exit_Prop_Sheets(); }
};
// The mouse buttons up.
struct Mouse_Buttons {
  void Restore() { M_LEFT = M_RIGHT = M_SCROLL = 0; }
};

}  // namespace test_support
