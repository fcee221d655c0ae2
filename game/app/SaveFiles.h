#pragma once
// The game's own folders, and the autosave's copies under names the player
// types.
#include <string>

// Makes "DATA", "DATA\tmp" and "SAVE" in the current folder; a folder
// already there is no failure, any other failure is logged and left.
void MakeGameFolders();

// Whether a typed name can form "SAVE\save_<name>.zdb": 1 to 64 bytes of
// code page 932 text without a control byte, "\", "/" or ".". A double-byte
// character is taken whole, so a trail byte 0x5C (as in 表) is no backslash.
bool IsSaveNameValid(const std::string& name);

// Copies "SAVE\continue.zdb" to "SAVE\save_<name>.zdb", replacing the target
// only once the copy is whole. 1 on success; 0 for a refused name, a missing
// autosave or a failed write, and then no file is made or changed.
int CopyContinueToSave(const std::string& name);
