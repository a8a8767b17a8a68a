#pragma once
// The causes of failed file and system calls as the boxes say them.
//
// The program's texts are German; the C library's own texts of an errno
// are those of its locale (English here).  The causes a user meets at the
// program's files are said in German; any other by its number.

// The cause of `error` (an errno) in code page 850: a text of the program
// for the common causes, "Systemfehler Nr. <n>" for any other, "unbekannt"
// for none (0).  The text of another cause stays valid until the next
// call in the same thread.
const char* Error_Cause(int error);
