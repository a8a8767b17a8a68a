#pragma once
// The user's remark: its edit dialog, and wrapped text in a view area.

// Shows the remark dialog on a copy of the text (malloc'd, or null). On
// confirmation the given text is freed and the edited copy returned; on
// cancellation the given text itself comes back unchanged. The caller
// replaces its text by the result.
char* Edit_User_Comment(char* text, const char* title);

// The wrapped lines of the text (wrap width `width` in the raster font) as
// text items at x from *y on; *y advances by line_height a line, empty
// lines included.
void Add_Wrapped_Text(int area, int x, int width, int* y, const char* text, int font, int colour,
                      int line_height);
