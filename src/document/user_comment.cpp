/*
 * Prints the user's remark as a wrapped paragraph block, either beside a symbol or across a wider
 * line. Both forms drop a blank remark before touching the stream, set the same flags and share
 * one helper for the text. That helper stores the wrap width in module state, from which the line
 * loop reads it back.
 */
#include "document/user_comment.hpp"

#include <cstring>
#include <string>

#include "common/text.hpp"
#include "common/word_wrap.hpp"
#include "document/para.hpp"
#include "host/graphics.h"
#include "host/layout.h"

namespace {

bool Has_Remark(const char* text) {
  return text != nullptr && text[0] != '\0' && std::strcmp(text, " ") != 0 &&
         std::strcmp(text, "\n") != 0;
}

void Start_Flags(FILE* stream) {
  UVD_setFlags(stream, 0x1000000);
  UVD_setFlags(stream, 0x8000000);
  UVD_setFlags(stream, 0x200);
}

// One paragraph block of the wrapped text in the document's raster font.
void Print_Remark_Block(FILE* stream, const char* text, int width) {
  // Width and font go first, because Print_Wrapped_Text takes both from module state. The width
  // stays set afterwards.
  Set_Wrap_Width(width);
  Pop_RFont(0x1000);
  Reset_Para_Format();
  Print_Wrapped_Text(stream, text);
  Set_Para_End_Flag();
  End_Para_Text(stream);
  Push_RFont();
}

}  // namespace

void Print_Wrapped_Text(FILE* stream, const char* text) {
  for (const std::string& piece : Wrap_Text(text, Get_Wrap_Width())) {
    if (piece.empty())
      Print_Para_Text(stream, " \n");
    else
      Print_Para_Text(stream, "%s", (piece + "\n").c_str());
  }
}

void Write_User_Comment(FILE* stream, const char* text) {
  if (stream == nullptr || !Has_Remark(text)) return;
  Start_Flags(stream);
  // Kept before the symbol is drawn and restored after it, so that the text starts level with the
  // symbol instead of below it.
  UVD_storeYPosition(stream, 1);
  File_Printf(stream, "#SHOWGRAFIC\n");
  File_Printf(stream, "0 0 0\n");
  File_Printf(stream, "0 0 0\n");
  File_Printf(stream, "-1\n");
  File_Printf(stream, "0.0 1.2 1.2 0.0\n");
  File_Printf(stream, "27 0.0 0.0 %%FONT%%\\UserCommentLogo.ocm\n");
  File_Printf(stream, "-1\n");
  UVD_pushMargins(stream);
  UVD_setMarginsCM(stream, 1, 1.4f, 0.0f);
  UVD_restoreYPosition(stream, 1);
  Print_Remark_Block(stream, text, 600);
  UVD_popMargins(stream, 0x100000);
  UVD_setYPositionCM(stream, 4, 0.0f);
  UVD_setFlags(stream, 0x2000000);
}

void Write_User_Comment_Plain(FILE* stream, const char* text) {
  if (stream == nullptr || !Has_Remark(text)) return;
  Start_Flags(stream);
  Print_Remark_Block(stream, text, 675);
  UVD_setFlags(stream, 0x2000000);
}
