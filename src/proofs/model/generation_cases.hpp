#pragma once
// The cases of a generation run and the tests that reject them.  A case is
// which member of each alternative group acts, whether each acting load
// case acts favourably (state 1) or unfavourably (2), and which
// imperfections are applied with which sign; it lives in the work fields
// of the proof load tables: the case state of a load case (0 off, 1, 2, or
// negative when an enclosing alternative folder is off), the on/off state
// of a folder (its parent field during a run), the applied state (1 not, 2
// applied) and sign of an imperfection.

struct Proof_Action_Entry;

// Groups numbered above this act as additive load cases.
inline constexpr int kMax_Generation_Groups = 250;

// first = 1: sets up the first case and returns 1; first = 0: the next
// case and 1, or 0 when every case has been visited.  Load cases count
// fastest, then the members of the groups, then the imperfections (the
// latter only for a nonlinear proof type of the generation proof).
int Next_Generation_Case(int first);
// The same counter without its load-case part: the next choice of group
// members and imperfections, with every acting load case in state 1 as
// the full counter leaves them when its load-case part carries.  The
// generation visits the load-case states of each choice itself.
int Next_Generation_Configuration(int first);

// The filters: 1 when the current case passes, 0 when it is rejected.
// F1: the number of applied imperfections.
int Generation_Filter_Imperfections();
// F2: the members of each grouping act alike.
int Generation_Filter_Groupings();
// F2'(a): the same in a secondary combination of action a.
int Generation_Filter_Groupings_Secondary(const Proof_Action_Entry* action);
// F3: the effect modes.
int Generation_Filter_Effect_Modes();
// F4(a): no other non-permanent action acts unfavourably.
int Generation_Filter_Secondary(const Proof_Action_Entry* action);
// F5(a): with the leading-unfavourable switch, a load case of the leading
// action acts unfavourably.
int Generation_Filter_Leading(const Proof_Action_Entry* action);

// True when the proof type of the generation proof is nonlinear.
bool Generation_Is_Nonlinear();
