/*
 * Opens a table file in the modal viewer, through the replaceable entry when one is set; otherwise
 * a failed read returns 1 before any sheet opens.
 */
#include "common/host_calls.hpp"

namespace {
Host_Call_Table g_host = {};
}  // namespace

Host_Call_Table Set_Host_Call_Table(const Host_Call_Table& table) {
  Host_Call_Table old = g_host;
  g_host = table;
  return old;
}

int Host_Show_Table(FILE* file, const char* title, UVD_Table_Param* params) {
  if (g_host.show_table) return g_host.show_table(file, title, params);
  UVD_Table* table = readUVDTableFromFILE(file);
  if (table == nullptr) return 1;
  UVDTablePropSheet(title, 0, table, params);
  deleteUVDTable(table);
  return 0;
}
