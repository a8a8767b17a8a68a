#pragma once
// The consistency checks of all proofs against the load tables and the
// proof objects.  The findings are lines of a scrollable view area: bold
// for inadmissible states, normal for unusual ones, a green status line per
// group that found nothing and pale hints; nothing is repaired.

// The check sheet "Überpüfung des aktuellen Zustandes".
void Check_Proofs_Sheet();
// The four groups into the caller's view area from *y on, then the warning
// on the collective limit; the number of findings.
int Check_Proofs_Into_Area(int area, int* y);
// The groups in the order the sheet runs them; each advances *y and
// returns its number of findings (status and hint lines do not count).
int Check_Proof_States(int area, int* y);
int Check_Extremal_Rules(int area, int* y);
int Check_Load_Collectives(int area, int* y);
int Check_Proof_Objects(int area, int* y);
