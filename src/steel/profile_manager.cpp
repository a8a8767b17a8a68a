/*
 * Starts the external profile manager and fetches the profile name it leaves in a file. The
 * setters keep default, filter and timeout in module state, where the next waiting start picks
 * them up. Start_Profile_Manager chooses the program by the cached installation check, follows it
 * by its window title and reads the answer once that window has gone. Enable_Profile_Manager_2 has
 * to run beforehand for version 2.0 to be chosen.
 */
#include "steel/profile_manager.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "thickwall/dwqb_model.hpp"

namespace {

int g_manager_2_switch = 0;
// -1 means not looked up yet; the first lookup replaces it with 0 or 1.
int g_manager_2_available = -1;
int g_model_viewer_available = -1;
std::string g_default;
bool g_has_default = false;
std::string g_filter;
bool g_has_filter = false;
char g_answer[101];
long long g_timeout_ms = 30LL * 60 * 1000;

constexpr char kTitle2[] = "QMT - Profilmanager 2.0";
constexpr char kTitle1[] = "QMT - Profilmanager";

// Gives an empty string when there is no folder, which callers test for. Trailing separators are
// dropped first, so bin// and PROFILE become bin/PROFILE.
std::string Below(const char* folder, const char* name) {
  if (!folder || !*folder) return "";
  std::string path = folder;
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path + "/" + name;
}

std::string Cut(std::string text, std::size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

}  // namespace

void Enable_Profile_Manager_2() {
  g_manager_2_switch = 1;
  Set_DWQB_Force_Thick_Walled(1);
}

int Check_Profile_Manager_2() {
  const std::string path = Below(QMTGetEnv("EXEC"), "Tarvik.exe");
  // This looks for the program on each call and refreshes the cache that
  // Is_Profile_Manager_2_Available reuses.
  g_manager_2_available = !path.empty() && QMTFindExecutable(path.c_str()) ? 1 : 0;
  return g_manager_2_available;
}

int Is_Profile_Manager_2_Available() {
  if (!g_manager_2_switch) return 0;
  if (g_manager_2_available < 0) Check_Profile_Manager_2();
  return g_manager_2_available;
}

int Is_Model_Viewer_Installed() {
  if (g_model_viewer_available < 0) {
    const std::string path = Below(QMTGetEnv("EXEC"), "SELMIT/SELMVIEW");
    g_model_viewer_available = !path.empty() && QMTFindExecutable(path.c_str()) ? 1 : 0;
  }
  return g_model_viewer_available;
}

int Set_Profile_Manager_Default(const char* name) {
  // The flag tells null from an empty name: null drops the argument, while an empty name still
  // sends a bare DEFAULT= item.
  g_has_default = name != nullptr;
  g_default = name ? name : "";
  for (char& c : g_default)
    if (c == ' ') c = '~';
  return static_cast<int>(g_default.size());
}

void Set_Profile_Manager_Filter(const char* text) {
  g_has_filter = text != nullptr;
  g_filter = text ? text : "";
}

long long Set_Profile_Manager_Timeout(long long ms) {
  const long long old = g_timeout_ms;
  g_timeout_ms = ms;
  return old;
}

const char* Start_Profile_Manager(int wait) {
  const char* exec = QMTGetEnv("EXEC");
  if (!exec || !*exec) return nullptr;
  const bool manager_2 = Is_Profile_Manager_2_Available() == 1;
  const char* title = manager_2 ? kTitle2 : kTitle1;
  if (FindQMTWindow(title, static_cast<int>(std::strlen(title)))) {
    Init_Message();
    Fill_Message("Der Profilmanager ist bereits aktiv."_cp);
    Fill_Message("Bitte schließen Sie das Fenster"_cp);
    Fill_Message("und versuchen es erneut."_cp);
    Draw_Message();
    return nullptr;
  }
  if (!wait) {
    const std::string path = Cut(Below(exec, "PROFILE"), 259);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    QMTSpawnv(1, path.c_str(), argv);
    return nullptr;
  }

  // Each argument is one vector item beginning with its keyword.
  const std::string path = Cut(Below(exec, manager_2 ? "Tarvik" : "PROFILE"), 259);
  // The limits include the keyword: DEFAULT= takes 8 characters and leaves 90 for the name,
  // FILTER= takes 7 and leaves 264.
  const std::string def = Cut("DEFAULT=" + g_default, 98);
  const std::string filter = Cut("FILTER=" + g_filter, 271);
  // Holds up to four items plus the terminating null that the zero initialisation supplies. The
  // strings above must outlive the spawn call, because argv points into them.
  char* argv[5] = {};
  int argc = 0;
  argv[argc++] = const_cast<char*>(path.c_str());
  argv[argc++] = const_cast<char*>("TRANSFER");
  if (manager_2 && g_has_default) argv[argc++] = const_cast<char*>(def.c_str());
  if (manager_2 && g_has_filter) argv[argc++] = const_cast<char*>(filter.c_str());

  // An answer left by an earlier run is never taken for this one's.
  const std::string answer = Below(QMTGetEnv("TEMP"), "PROFIL");
  if (!answer.empty()) std::remove(answer.c_str());
  if (QMTSpawnv(1, path.c_str(), argv) < 0) return nullptr;

  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // The saved area reaches 10 pixels beyond the box on the right and at the bottom; the restore
  // after the wait must use the same corners.
  Save_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
  Draw_Prop_Sheet_Box(cx - 120, cy - 45, cx + 120, cy + 45);
  pxFgc(Nearest_Color_Index(192, 192, 192));
  pxRect(cx - 118, cy - 43, cx + 118, cy + 43);
  pxFgc(BLACK_CI);
  Pop_RFont(0x1000);
  pxText(cx - 25, cy - 5, "Warte auf Antwort"_cp, 17);
  pxText(cx - 25, cy + 13, "des Profilmanagers"_cp, 18);
  Push_RFont();

  const int title_len = static_cast<int>(std::strlen(title));
  // Allows 30 x 100 ms, about 3 seconds, for the window to appear. Without this the next loop
  // would take a window not yet open for one already closed.
  for (int i = 0; i < 30 && !FindQMTWindow(title, title_len); ++i) QMTSleep(100);
  const auto start = std::chrono::steady_clock::now();
  bool timed_out = false;
  for (int frame = 0; FindQMTWindow(title, title_len); frame = (frame + 1) % 18) {
    const auto waited = std::chrono::steady_clock::now() - start;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() >= g_timeout_ms) {
      timed_out = true;
      break;
    }
    pxDrawPartialTransparentDIB("Anima1.bmp", 63 * frame, 0, 63 * frame + 62, 62, cx - 100, cy - 30, cx - 38,
                                cy + 32, 201, -1, -1, -1, -1);
    pxFlsh();
    QMTSleep(60);
  }
  Restore_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
  // After a timeout the manager is left running and its answer stays unread.
  if (timed_out || answer.empty()) return nullptr;
  std::FILE* f = std::fopen(answer.c_str(), "r");
  if (!f) return nullptr;
  g_answer[0] = '\0';
  // Takes the first line, at most 100 characters. When nothing can be read the buffer is emptied,
  // so an empty file yields an empty string and not null.
  if (!std::fgets(g_answer, sizeof g_answer, f)) g_answer[0] = '\0';
  std::fclose(f);
  std::remove(answer.c_str());
  const std::size_t len = std::strlen(g_answer);
  if (len > 0 && g_answer[len - 1] == '\n') g_answer[len - 1] = '\0';
  Trim_Whitespace(g_answer, 3);
  return g_answer;
}
