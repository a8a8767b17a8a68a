#pragma once
// The desktop's profile managers: the switch for profile manager 2.0 (whose
// profile table replaces the catalogue file), the installation checks and the
// call that starts a manager and reads the profile the user picked.

// Puts the library into profile-manager-2.0 operation (also forces the
// thick-walled method for every section).  Stays on.
void Enable_Profile_Manager_2();
// 1 when the manager 2.0 ("Tarvik") exists in the EXEC folder; cached.
int Check_Profile_Manager_2();
// 0 while the switch is off, otherwise the cached installation check.
int Is_Profile_Manager_2_Available();
// 1 when the model viewer of the cross-section program (SELMIT/SELMVIEW
// below EXEC) exists; cached.
int Is_Model_Viewer_Installed();
// Default profile handed to the manager 2.0 (blanks become '~'); returns its
// length, 0 for null (which clears it).
int Set_Profile_Manager_Default(const char* name);
// Filter handed to the manager 2.0; null clears it.
void Set_Profile_Manager_Filter(const char* text);
// Starts a manager.  wait 0: the older manager without waiting, null.
// Otherwise waits (wait box) until the manager ends and returns the picked
// profile name from TEMP/PROFIL (valid until the next call), or null when
// nothing was picked, the start failed, a manager already runs or the wait
// timed out.
const char* Start_Profile_Manager(int wait);
// Longest wait for the manager, real time in milliseconds (30 minutes by
// default); returns the previous setting.
long long Set_Profile_Manager_Timeout(long long ms);
