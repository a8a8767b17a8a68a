// Graphics mode: the screen, and the event source that goes with the mode.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "host/input.h"
#include "screen.hpp"

int Init_Grafik_Mode(void) {
  const host::Config& c = host::GetConfig();
  // Snapshots, the transcript and rendered documents go there: a folder
  // that takes nothing ends the run at once, saying why.
  std::string why;
  if (!host::OutputFolderUsable(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(nullptr);
    std::exit(host::kOutputFolderExit);
  }
  host::RemoveAbandonedOutputs();
  host::AllocateScreen(c.width, c.height);
  if (host::IsHeadless()) {
    host::internal::StartTranscript();
    host::internal::OpenEventSource();
    return 0;
  }
  if (!host::internal::OpenEventSource()) return 1;
  host::PresentScreen();
  return 0;
}

void Exit_Grafik_Mode(void) {
  if (!host::IsHeadless()) host::internal::CloseEventSource();
}
