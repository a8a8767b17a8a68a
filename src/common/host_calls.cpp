#include "common/host_calls.hpp"

#include <cstdlib>

namespace {
Host_Call_Table g_host = {};

int Plain_Copy(const char* source, const char* target) {
  FILE* in = std::fopen(source, "rb");
  if (in == nullptr) return 0;
  FILE* out = std::fopen(target, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return 0;
  }
  char buffer[8192];
  bool ok = true;
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    if (std::fwrite(buffer, 1, n, out) != n) {
      ok = false;
      break;
    }
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  return ok ? 1 : 0;
}
}  // namespace

Host_Call_Table Set_Host_Call_Table(const Host_Call_Table& table) {
  Host_Call_Table old = g_host;
  g_host = table;
  return old;
}

const char* Host_Get_Env(const char* name) {
  return g_host.get_env ? g_host.get_env(name) : std::getenv(name);
}

int Host_Copy_File(const char* source, const char* target, int flag) {
  return g_host.copy_file ? g_host.copy_file(source, target, flag) : Plain_Copy(source, target);
}

int Host_Show_Table(FILE* file, const char* title, UVD_Table_Param* params) {
  if (g_host.show_table) return g_host.show_table(file, title, params);
  UVD_Table* table = readUVDTableFromFILE(file);
  if (table == nullptr) return 1;
  UVDTablePropSheet(title, 0, table, params);
  deleteUVDTable(table);
  return 0;
}

void Host_Set_Stdio_Table(const void* table) {
  if (g_host.set_stdio_table) g_host.set_stdio_table(table);
}

void Host_Set_Sometimes_Func(void (*callback)()) {
  if (g_host.set_sometimes_func) g_host.set_sometimes_func(callback);
}

void Host_Signal_Sheet_Open(const char* type_text) {
  if (g_host.signal_sheet_open) g_host.signal_sheet_open(type_text);
}

int Host_Signal_Sheet_Poll() { return g_host.signal_sheet_poll ? g_host.signal_sheet_poll() : 0; }

bool Host_Signal_Sheet_Available() { return g_host.signal_sheet_poll != nullptr; }

void Host_Signal_Sheet_Close() {
  if (g_host.signal_sheet_close) g_host.signal_sheet_close();
}
