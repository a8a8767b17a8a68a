#pragma once
// The table editor: a list of fixed-size row records shown as an editable
// table inside a view area (its owner area). The caller's row-draw callback
// adds the cells of one row as ordinary items bound to the row record; the
// table adds the row backgrounds, the delete and duplicate buttons, row
// numbers, the append button, a menu button above each column (sort, fill
// with a linear series) and continues in-place editing with Up and Down.
//
// The slot index 0..54 is the table handle; every operation ignores a
// handle outside that range or not in use (getters give 0 or null).
// Content coordinates are those of the owner area.

inline constexpr int kTable_Count = 55;

// Row controls of Table_Set_Row_Button.
enum Table_Row_Control : int {
  TABLE_DELETE = 1,
  TABLE_DUPLICATE = 2,
  TABLE_APPEND = 3,  // relative to the row below the last row
  TABLE_ROW_NUMBER = 4,
};

// Column flags.
inline constexpr int kTable_Sortable = 1;
inline constexpr int kTable_Fillable = 2;

// mode 1 while building: adds the cells of the row at (x1, row y).
using Table_Row_Draw = void (*)(int mode, int owner, int x1, int row_y, void* record);

int Table_Create(int owner, int first_row_y, int x1, int x2, int row_height, int row_size,
                 Table_Row_Draw draw);
void Table_Set_Row_Button(int table, int which, int dx, int dy);
// At or above n rows the duplicate and append buttons are not offered (0: no limit).
void Table_Set_Row_Limit(int table, int n);
// format: printf format of the column's values (at most 35 characters;
// null: "%14.8f"); offset: byte offset of the column's double in a row.
void Table_Add_Column(int table, int x, int y, int third, int flags, const char* format,
                      int offset);
void Table_Set_Template_Row(int table, const void* record);
void Table_Append_Row(int table, const void* record);
void Table_Clear_Rows(int table);
void* Table_First_Row(int table);
void* Table_Next_Row(int table);
int Table_Row_Count(int table);
// 1-based position of the record, 0 when it is not a row of the table.
int Table_Row_Number(int table, const void* record);
void Table_Move(int table, int first_row_y, int x1);
// Adds the table's items; call between clearing and finishing the area.
void Table_Build(int table);
// 0 no click over the table, 1 handled without a change of the row list,
// 2 a row was deleted, duplicated or appended (rebuild the area; after a
// delete the owner area's items are already cleared).
int Table_Handle_Event(int table);
void Table_Free(int table);
void Table_Free_Owner(int owner);

// The column menu's actions on the table and column it was opened for.
void Table_Sort_Ascending();
void Table_Sort_Descending();
void Table_Fill_Column_Dialog();
// The fill of mode 1 (all rows) or 2 (rows first..last) without the dialog.
void Table_Fill_Column(int table, int column, int mode, double first, double last, double start,
                       double increment);
// Sort by column (0-based) without the menu: ascending unless descending != 0.
void Table_Sort_Column(int table, int column, int descending);
