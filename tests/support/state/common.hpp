#pragma once
// Module state of the common library a test may leave behind.

#include "common/messages.hpp"

namespace test_support {

// The sink of the message boxes as it was when the fixture was made.
struct Message_Boxes {
  Message_Boxes() : sink(Set_Message_Box_Sink(nullptr)) { Set_Message_Box_Sink(sink); }
  void Restore() { Set_Message_Box_Sink(sink); }
  Message_Box_Sink sink;
};

}  // namespace test_support
