#pragma once
// Writes a whole file so that a failure or a crash never leaves a cut-short
// file where a good one stood, nor does a power cut: the bytes go to a
// temporary file beside the target, every write, the sync to the disk and
// the close are checked, the temporary file is then renamed over the target
// and the folder synced. Raises -4 on any failure before the rename (the
// target is then untouched).
#include <string>

void WriteFileReplacing(const std::string& path, const std::string& bytes);
