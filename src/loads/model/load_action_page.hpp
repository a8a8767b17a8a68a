#pragma once
// The property page of an action in the editor sheet and the classification
// text of an action.

// The classification of an action by the display code of the load model,
// its type and sub-classification; "????????" for a combination that has
// none. One static buffer, valid until the next call.
const char* Action_Class_Text(int type, int sub_classification);
