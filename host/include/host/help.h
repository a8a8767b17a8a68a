#pragma once
// The help viewer of the window library.
//
// Help files are plain text in code page 850, one topic after the other:
//
//     # comment lines (only before the first topic)
//     @topic GLOBAL_HELP
//     @title Allgemeine Hilfe
//     First line of the text.
//     ...
//     @topic NEXT_TOPIC
//     ...
//
// "@topic NAME" starts a topic (NAME up to the end of the line, blanks
// around it dropped); an "@title" line right after it gives the heading
// shown above the text (default: the name). Every other line up to the next
// "@topic" is text; "@@" at the start of a text line stands for a single
// "@"; blank lines at the end of a topic are dropped; CR LF line ends are
// read like LF. "@picture N" on a line of its own shows picture N of
// HELP_MASK_PICTURE there. Topic names are matched without regard to case;
// a topic of a file appended later replaces one of the same name.
//
// Helpview shows a topic modally: in window mode a framed box with the
// heading and the text (font 0x1000), scrolled with the wheel, the arrow
// keys, Page up/down, Home and End; Esc, Enter or the OK button closes it.
// A topic that no file holds shows a page saying that there is no help for
// it. Headless, the topic goes to the transcript ("help TOPIC" or "help
// TOPIC unknown") and nothing waits.

#include "host/sheets.h"  // Raster

inline constexpr int HELP_MASK_PICTURES = 40;
// Pictures of the help pages. The program fills entries 1-4 and 8-37;
// entries 0 and 5-7 hold the library's own (0 question mark, 5 check mark,
// 6 cross, 7 arrow).
extern Raster HELP_MASK_PICTURE[HELP_MASK_PICTURES];

// Opens the help: forgets every topic and reads `file` inside `folder`
// (found without regard to case; names with ".." are refused). Returns the
// number of topics read (0 when the file is missing).
int Init_Helpview(const char* folder, const char* file);
// Adds a further help file: a path inside the folder of Init_Helpview, the
// private data folder or a resource folder (e.g. private folder +
// "\ZQL_046.hlp"), or a name relative to the help folder. Returns the
// number of topics read (0 when refused or missing).
int Append_Helpfile(const char* path);
// Shows a topic (see above).
void Helpview(const char* topic);

// Inside the layer and for tests: true when a topic is known; its heading
// and text (code page 850, lines joined with "\n") are copied when the
// pointers are given.
#include <string>
namespace host {
bool FindHelpTopic(const std::string& topic, std::string* heading, std::string* text);
}
