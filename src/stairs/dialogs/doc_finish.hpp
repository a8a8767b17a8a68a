#pragma once
// Ready services of the result document that the staircase does not call:
// a two-choice finish sheet, the default filling of a document head frame
// and the material texts such a frame can carry.

struct Document_Head_Frame;
struct Material_Set;

// The sheet "BEARBEITUNG BEENDEN": 1 save and finish, 0 finish without
// saving, -1 break.  It opens where the user left it the last time.
int Show_Finish_Dialog();
// Forgets where the sheet was left (test support: a new program run).
void Reset_Finish_Dialog();

// No texts, no logo (-1), every length 0, no callbacks, the listing on.
Document_Head_Frame* Init_Document_Head_Frame(Document_Head_Frame* frame);

// Each text buffer (at least kMaterial_Text_Size bytes) is emptied and
// filled; a null buffer is skipped.  unused is not read.
inline constexpr int kMaterial_Text_Size = 100;
void Format_Material_Texts(int unused, const Material_Set* set, int two_steels, int alpha,
                           int safety, char* concrete, char* steel_1, char* steel_2,
                           char* safety_text, char* exposure);
